/*
 * Bounds-checks a wide signed index against a table's size before narrowing it to int.
 */
#include "menu/IndexGuard.h"

#include <string>

#include "engine/core/Log.h"

namespace menu {

int checkedIndex(long long value, std::size_t tableSize, std::string_view what, engine::Log& log) {
  if (value >= 0 && static_cast<unsigned long long>(value) < tableSize) return static_cast<int>(value);
  // Handled apart from the case below, where tableSize - 1 would wrap around to a huge number.
  if (tableSize == 0) {
    log.warning(std::string(what) + " " + std::to_string(value) + " has no table to pick from");
    return -1;
  }
  log.warning(std::string(what) + " " + std::to_string(value) + " is outside 0.." + std::to_string(tableSize - 1) +
              "; using 0");
  return 0;
}

}  // namespace menu
