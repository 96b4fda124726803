#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace engine {

class Component;

// dynamic_cast<T*> of a component, with the answer remembered per concrete
// type. A dynamic_cast that fails compares type names character by
// character, and the scene's lookups put the same few questions to the same
// few types every frame; for one concrete type the answer (no T, or a T at a
// fixed offset inside it) never changes.
template <class T>
T* componentAs(Component* component) {
  if (!component) return nullptr;
  constexpr std::ptrdiff_t kNotAT = PTRDIFF_MIN;
  // Per thread: tests may run engines side by side.
  thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
  auto* bytes = reinterpret_cast<char*>(component);
  auto [it, fresh] = offsets.try_emplace(&typeid(*component), kNotAT);
  if (fresh) {
    T* typed = dynamic_cast<T*>(component);
    if (typed) it->second = reinterpret_cast<char*>(const_cast<std::remove_const_t<T>*>(typed)) - bytes;
    return typed;
  }
  return it->second == kNotAT ? nullptr : reinterpret_cast<T*>(bytes + it->second);
}

template <class T>
const T* componentAs(const Component* component) {
  return componentAs<const T>(const_cast<Component*>(component));
}

}  // namespace engine
