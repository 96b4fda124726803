#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace engine {

// Game-wide records and services (vehicle settings, the car catalogue, the ad
// service...) that live as long as one game instance, one of each type.
// Behaviours reach them through their engine, so every test gets its own.
class Services {
 public:
  // The instance of T, made with its default constructor on first use.
  template <class T>
  T& get() {
    if (T* found = find<T>()) return *found;
    auto made = std::make_shared<T>();
    T& ref = *made;
    items_[std::type_index(typeid(T))] = std::move(made);
    return ref;
  }
  template <class T>
  T* find() const {
    auto it = items_.find(std::type_index(typeid(T)));
    return it == items_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  // Replaces the instance (a record loaded from a data file, a test double of a device).
  template <class T>
  T& set(std::shared_ptr<T> instance) {
    T& ref = *instance;
    items_[std::type_index(typeid(T))] = std::move(instance);
    return ref;
  }
  void clear() { items_.clear(); }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> items_;
};

}  // namespace engine
