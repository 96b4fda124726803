#pragma once

namespace modes {

// A game-wide record (engine services): when on, waypoint chains are drawn,
// so a level maker can see where the loops run. The command line turns it on
// before the gameplay scene loads; a player never sees it.
struct GizmoView {
  bool shown = false;
};

}  // namespace modes
