#pragma once

namespace engine {
class SceneObject;
}

namespace menu {

// A showroom copy stands still: nobody drives it and its engine is off.
// Clears the play controller's can-control flag and kills its engine.
void parkForShowroom(engine::SceneObject& copy);
// Switches the play controller itself off, once the copy is parked.
void disableDriving(engine::SceneObject& copy);

}  // namespace menu
