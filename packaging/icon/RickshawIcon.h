#pragma once

#include "IconCanvas.h"

namespace icon {

// The game's icon: a yellow-and-green auto-rickshaw with a black canopy, seen
// from the side on a round sky badge, at `sizePixels` a side.
IconCanvas paintRickshawIcon(int sizePixels);

}  // namespace icon
