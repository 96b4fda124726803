#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UIToggleGroup.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

// Short ways to put UI together in scene builders. Layout values are canvas
// units, y up (see Canvas.h).
namespace engine::ui {

struct Layout {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 position;
  Vector2 size{100.0f, 100.0f};

  // Fills the parent, less a margin on every side.
  static Layout fill(float margin = 0.0f);
  // A fixed size at the parent's centre, moved by an offset.
  static Layout centered(Vector2 size, Vector2 offset = {});
  // A fixed size pinned to a point of the parent (0..1 each way, y up), its
  // pivot at the same point of itself: anchored({1, 1}, ...) sits in the
  // top-right corner, the offset moving it from there.
  static Layout anchored(Vector2 point, Vector2 size, Vector2 offset = {});
  // Stretches between two anchor points of the parent, inset by margins.
  static Layout stretch(Vector2 anchorMin, Vector2 anchorMax, float left = 0.0f, float right = 0.0f,
                        float top = 0.0f, float bottom = 0.0f);

  void applyTo(UIRect& rect) const;
};

// A canvas object at the scene's root; adds an "EventSystem" object to the
// scene first when it has none.
Canvas& makeCanvas(Scene& scene, std::string name, int sortOrder = 0);
UIEventSystem& ensureEventSystem(Scene& scene);

// An object with a UIRect under the parent; the base of everything below.
UIRect& makeRect(SceneObject& parent, std::string name, const Layout& layout);
// A plain rectangle to group elements; with a colour it also gets a
// background image (a plain rectangle, or the sprite when one is named).
SceneObject& makePanel(SceneObject& parent, std::string name, const Layout& layout);
SceneObject& makePanel(SceneObject& parent, std::string name, const Layout& layout, Color background,
                       std::string sprite = {});
UIText& makeText(SceneObject& parent, std::string name, const Layout& layout, std::string text,
                 float fontSize = 24.0f, Color color = Color::white(),
                 TextAlignment alignment = TextAlignment::MiddleCenter);
UIImage& makeImage(SceneObject& parent, std::string name, const Layout& layout, std::string sprite,
                   Color color = Color::white());
// A filled image (a bar or gauge) at a starting amount.
UIImage& makeFilledImage(SceneObject& parent, std::string name, const Layout& layout, std::string sprite,
                         FillMethod method, float amount, Color color = Color::white());
// An image that is a button, with a child text "Text" carrying the label
// (none when the label is empty) and the click listener, if given.
UIButton& makeButton(SceneObject& parent, std::string name, const Layout& layout, std::string label,
                     std::function<void()> onClick = {}, std::string sprite = {},
                     Color color = Color::white());
// A horizontal slider: children "Background", "Fill Area/Fill" and
// "Handle Slide Area/Handle", kept in step with the value.
UISlider& makeSlider(SceneObject& parent, std::string name, const Layout& layout, float min = 0.0f,
                     float max = 1.0f, float value = 0.0f);
// A toggle with children "Background/Checkmark" and "Label".
UIToggle& makeToggle(SceneObject& parent, std::string name, const Layout& layout, std::string label,
                     bool isOn = false);
// A scroll view with children "Viewport/Content"; the content is sized
// contentSize and pinned to the viewport's top-left corner, so children put
// under content() lay out from there.
UIScrollView& makeScrollView(SceneObject& parent, std::string name, const Layout& layout, Vector2 contentSize,
                             bool horizontal = true, bool vertical = false);

}  // namespace engine::ui
