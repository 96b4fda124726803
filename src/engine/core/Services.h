#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {

// Game-wide records and services (vehicle settings, the car catalogue, the ad
// service...) that live as long as one game instance, one of each type.
// Behaviours reach them through their engine, so every test gets its own.
//
// Two ways in, because a record read from a data file and a service made on
// first use fail differently when nobody provided them:
// - require<T>() for records that something must have loaded first (the car
//   catalogue, the tuning table). A missing one is a wiring mistake: it stops
//   an asserting build, and a release build logs it once and carries on with a
//   default-made record so a player's game keeps running.
// - getOrCreate<T>() for services that are rightly made the first time they
//   are used (the screen-capture queue, the sound system, the clip library).
class Services {
 public:
  explicit Services(Log& log) : log_(log) {}
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  template <class T>
  T& require() {
    if (T* found = find<T>()) return *found;
    const std::string name = readableTypeName<T>();
    RICKSHAW_ASSERT(false, ("the game record " + name + " is used before it was loaded").c_str());
    if (reportedMissing_.insert(std::type_index(typeid(T))).second)
      log_.error("The game record " + name + " was used before it was loaded; playing on with its defaults");
    return make<T>();
  }

  template <class T>
  T& getOrCreate() {
    if (T* found = find<T>()) return *found;
    return make<T>();
  }

  template <class T>
  T* find() const {
    // Sounds and canvases ask every frame; hashing a type_index hashes the
    // type's whole name, so found instances are kept by type_info address too.
    const std::type_info* type = &typeid(T);
    if (auto hit = foundByAddress_.find(type); hit != foundByAddress_.end()) return static_cast<T*>(hit->second);
    auto it = items_.find(std::type_index(*type));
    if (it == items_.end()) return nullptr;
    foundByAddress_.emplace(type, it->second.get());
    return static_cast<T*>(it->second.get());
  }
  // Replaces the instance (a record loaded from a data file, a test double of a device).
  template <class T>
  T& set(std::shared_ptr<T> instance) {
    T& ref = *instance;
    foundByAddress_.clear();
    items_[std::type_index(typeid(T))] = std::move(instance);
    return ref;
  }
  void clear() {
    foundByAddress_.clear();
    items_.clear();
  }

 private:
  template <class T>
  T& make() {
    auto made = std::make_shared<T>();
    T& ref = *made;
    foundByAddress_.clear();
    items_[std::type_index(typeid(T))] = std::move(made);
    return ref;
  }

  Log& log_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> items_;
  std::unordered_set<std::type_index> reportedMissing_;
  // What find() answered, until the next set, make or clear.
  mutable std::unordered_map<const std::type_info*, void*> foundByAddress_;
};

}  // namespace engine
