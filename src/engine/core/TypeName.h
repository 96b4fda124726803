#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// A readable name of a type ("packages::PlayerCarCatalog"), for messages that
// name what was missing.
std::string readableTypeName(const std::type_info& type);

template <class T>
std::string readableTypeName() {
  return readableTypeName(typeid(T));
}

}  // namespace engine
