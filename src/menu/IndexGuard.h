#pragma once

#include <cstddef>
#include <string_view>

namespace engine {
class Log;
}

namespace menu {

// A stored or scene-given index picks an entry of a table; one outside the
// table would read past its end. Returns the index when it fits, otherwise 0
// with a warning that names what was asked for (the stored value itself is
// left as it is). An empty table gives -1: there is nothing to pick.
int checkedIndex(long long value, std::size_t tableSize, std::string_view what, engine::Log& log);

}  // namespace menu
