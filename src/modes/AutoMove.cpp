/*
 * Turns its object about the y axis, scaling by frame time so that a full turn takes 36 seconds at
 * any frame rate.
 */
#include "modes/AutoMove.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace modes {

void AutoMove::onFrame() { transform().rotate({0.0f, kDegreesPerSecond * time().deltaTime(), 0.0f}); }

}  // namespace modes
