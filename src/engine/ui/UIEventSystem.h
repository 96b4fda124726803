#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UIPointerHandler.h"

namespace engine {

class SceneObject;
class Component;

// Turns the pointer into UI events, one per scene (the builders add it with the
// first canvas). Each frame it reads engine::Input: the pointer position in
// window pixels, which is the canvases' screen space (see Canvas.h).
//
//  - Hover: the nearest hover handler at or above the top-most hit.
//  - Press: the nearest press handler at or above the top-most hit gets down;
//    on release it gets up, and a click when the release lands on the same
//    handler. A press that lands on a handler that refuses it (a button that
//    is not interactable) is swallowed there, and what lies below gets none.
//  - Drag: a press on an element that takes both presses and drags (a slider)
//    drags it at once. Any other press under a drag handler (a scroll view's
//    background, or a button in it) becomes a drag of that handler once the
//    pointer has moved dragThreshold pixels from where it went down; the
//    press then gives no click.
//  - Wheel: the nearest scroll handler at or above what is under the pointer.
// A press and release that arrive in the same frame count as a click.
class UIEventSystem : public Behaviour {
 public:
  UIEventSystem() = default;
  // A copy starts with no pointer history: hover and press belong to the original.
  UIEventSystem(const UIEventSystem& other) : Behaviour(other), dragThreshold(other.dragThreshold) {}
  ~UIEventSystem() override = default;

  float dragThreshold = 10.0f;

  // The top-most element under a screen point, or none.
  SceneObject* hitTest(Vector2 screenPixels) const;
  // Clicks an element as a script would: its button (or toggle) acts if it
  // could be clicked by the pointer now. False, with a warning naming the
  // object, when there is nothing there that can be clicked.
  bool clickObject(SceneObject& object);

  // The handlers the pointer is over and pressing, for tests and the drawer.
  SceneObject* hoveredObject() const;
  SceneObject* pressedObject() const;

  // One frame of pointer routing; the frame hook calls it.
  void process();
  void onFrame() override;
  void onDisabled() override;

  // The event system of a scene, or none.
  static UIEventSystem* of(const class Scene& scene);

  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }

 private:
  struct Target {
    Ref<Component> component;
    UIPointerHandler* handler = nullptr;  // valid while component is
    UIPointerHandler* get() const { return component ? handler : nullptr; }
  };
  static Target nearestHandler(SceneObject* from, UIPointerEvents kind);
  void release(const PointerEvent& event, SceneObject* hit);
  void cancelPress(const PointerEvent& event);
  void cancelAll();

  Target hover_;
  Target press_;
  Target drag_;
  Target dragCandidate_;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
  bool pressStarted_ = false;
  Vector2 pressPosition_;
  Vector2 lastPosition_;
};

}  // namespace engine
