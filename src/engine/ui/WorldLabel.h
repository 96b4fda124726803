#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

// Text that floats over its object in the world and always faces the
// screen: a name tag, a rank badge. Drawn in the GUI pass where the active
// camera sees its point, on a rounded plate so it reads on any background.
// Hidden behind the camera and beyond `maxDistance`; far labels shrink a
// little and fade out before they go.
class WorldLabel : public Component {
 public:
  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }

  std::string text;
  Color color = Color::white();               // the text
  Color plateColor = Color::fromHex(0x2B2420);  // the rounded plate behind it
  bool bold = true;
  // Text height in pixels up close, on a view 720 pixels high (taller views
  // scale it up). When `heightInMetres` is above zero the label is sized in
  // the world instead and grows and shrinks like it.
  float pixelSize = 22.0f;
  float heightInMetres = 0.0f;
  Vector3 offset;           // metres from the object's position, world axes
  Vector2 screenOffset;     // pixels at full size (as pixelSize), y down, after projecting
  float maxDistance = 80.0f;  // metres from the camera
  bool visible = true;
};

}  // namespace engine
