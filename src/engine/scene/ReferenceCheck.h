#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

class Behaviour;
class Scene;

// Collects the scene references behaviours declare they need
// (Behaviour::listRequiredReferences) and remembers the ones left unwired, as
// "<object>/<Behaviour>.<field> is not wired". Scenes wired by hand use it in
// their tests, so a forgotten reference fails there instead of silently in play.
class ReferenceCheck {
 public:
  template <class T>
  void require(std::string_view field, const Ref<T>& reference) {
    note(field, static_cast<bool>(reference));
  }
  template <class T>
  void require(std::string_view field, const T* pointer) {
    note(field, pointer != nullptr);
  }
  // Every entry of a list of references must be wired; an empty list is a miss too.
  template <class List>
  void requireEach(std::string_view field, const List& list) {
    if (list.empty()) note(field, false);
    std::size_t index = 0;
    for (const auto& entry : list) require(std::string(field) + "[" + std::to_string(index++) + "]", entry);
  }

  // The one entry a behaviour uses of a list kept per level or per choice
  // (the current level's finish line); missing when the list is too short.
  template <class List>
  void requireEntry(std::string_view field, const List& list, int index) {
    const std::string name = std::string(field) + "[" + std::to_string(index) + "]";
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
      note(name, false);
      return;
    }
    require(name, list[static_cast<std::size_t>(index)]);
  }

  // Asks one behaviour, naming the misses after its object and class.
  void check(const Behaviour& behaviour);
  // Asks every behaviour of the scene, active or not.
  void check(const Scene& scene);

  const std::vector<std::string>& misses() const { return misses_; }
  std::size_t checkedCount() const { return checked_; }

 private:
  void note(std::string_view field, bool wired);

  std::string owner_;
  std::vector<std::string> misses_;
  std::size_t checked_ = 0;
};

// The short class name of a behaviour ("GameController" for play::GameController).
std::string behaviourClassName(const Behaviour& behaviour);

}  // namespace engine
