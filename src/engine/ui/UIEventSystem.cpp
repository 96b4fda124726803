/*
 * Routes one pointer to the UI elements of a scene, frame by frame. process hit-tests the pointer,
 * walks up from the hit object to the nearest handler for each kind of event, and calls that
 * handler. Hover, press and drag state lives between frames in Targets, which pair a component
 * reference with a handler pointer, so a handler whose component is gone reads as none. A press
 * ends through release, which may click, or through cancelPress, which never does. clickObject
 * acts on a button or toggle directly and leaves the pointer state alone.
 */
#include "engine/ui/UIEventSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIToggle.h"

namespace engine {

// Climbs from the object to the root and takes the first component that handles the kind. Disabled
// behaviours and components about to be destroyed are passed over, so a handler above them can be
// found. acceptsPointer is not asked here: a handler that refuses is still returned, which is how
// it blocks those above it.
UIEventSystem::Target UIEventSystem::nearestHandler(SceneObject* from, UIPointerEvents kind) {
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->sceneObject().components()) {
      if (c->destroyPending()) continue;
      auto* handler = componentAs<UIPointerHandler>(c.get());
      if (!handler || !hasFlag(handler->handledEvents(), kind)) continue;
      if (auto* b = componentAs<const Behaviour>(c.get()); b && !b->enabled()) continue;
      return {Ref<Component>(c.get()), handler};
    }
  }
  return {};
}

SceneObject* UIEventSystem::hitTest(Vector2 screenPixels) const {
  return attached() ? engine::hitTest(scene(), screenPixels) : nullptr;
}

bool UIEventSystem::clickObject(SceneObject& object) {
  auto refuse = [&](const std::string& why) {
    log().warning("UI click on \"" + object.name() + "\" did nothing: " + why);
    return false;
  };
  if (object.destroyPending() || !object.activeInHierarchy()) return refuse("the object is not active");
  // A button decides the outcome alone: on an object with both, the toggle is not tried when the
  // button refuses.
  if (UIButton* button = object.getComponent<UIButton>()) {
    if (button->click()) return true;
    return refuse("the button is not interactable");
  }
  if (UIToggle* toggle = object.getComponent<UIToggle>()) {
    if (!toggle->isInteractableNow()) return refuse("the toggle is not interactable");
    toggle->toggle();
    return true;
  }
  return refuse("it has no button or toggle");
}

SceneObject* UIEventSystem::hoveredObject() const {
  Component* c = hover_.component.get();
  return c ? &c->sceneObject() : nullptr;
}

SceneObject* UIEventSystem::pressedObject() const {
  Component* c = press_.component.get();
  return c ? &c->sceneObject() : nullptr;
}

UIEventSystem* UIEventSystem::of(const Scene& scene) { return scene.findObjectOfType<UIEventSystem>(); }

void UIEventSystem::onFrame() {
  // With no pointer yet there is nothing to hover, press or scroll, so the
  // canvases are not walked at all: a headless run never pays for them.
  if (!input().pointerSeen()) return;
  // A second event system in the scene would click everything twice.
  if (of(scene()) != this) return;
  process();
}

void UIEventSystem::onDisabled() { cancelAll(); }

void UIEventSystem::cancelAll() {
  // No input is read here, so the event carries the last known positions and no movement.
  const PointerEvent event{lastPosition_, pressPosition_, {}, 0.0f, 0.0f};
  if (UIPointerHandler* h = hover_.get()) h->onPointerExit(event);
  hover_ = {};
  cancelPress(event);
}

void UIEventSystem::process() {
  const Input& in = input();
  const Vector2 position = in.pointerPosition();
  SceneObject* hit = hitTest(position);
  PointerEvent event{position, pressPosition_, position - lastPosition_, 0.0f, time().unscaledDeltaTime()};

  // Hover follows the pointer, pressed or not.
  const Target hover = nearestHandler(hit, UIPointerEvents::Hover);
  // Handlers are compared, not hit objects: moving between two children of one button sends
  // neither exit nor enter.
  if (hover.get() != hover_.get()) {
    if (UIPointerHandler* old = hover_.get()) old->onPointerExit(event);
    hover_ = hover;
    if (UIPointerHandler* now = hover_.get()) now->onPointerEnter(event);
  }

  // pressStarted_ covers a press that no handler took, so its release is still followed.
  const bool pressActive = press_.component || drag_.component || dragCandidate_.component || pressStarted_;
  if (in.pointerPressed()) {
    // A new press while the old one still counts as active ends the old one first, without a
    // click.
    if (pressActive) cancelPress(event);
    pressStarted_ = true;
    pressPosition_ = position;
    event.pressPosition = position;
    // Movement made before the button went down is not part of the drag.
    event.delta = Vector2::zero();
    const Target press = nearestHandler(hit, UIPointerEvents::Press);
    const Target drag = nearestHandler(hit, UIPointerEvents::Drag);
    if (UIPointerHandler* h = press.get(); h && h->acceptsPointer()) {
      press_ = press;
      eligibleForClick_ = true;
      h->onPointerDown(event);
    }
    if (UIPointerHandler* h = drag.get(); h && h->acceptsPointer()) {
      if (drag.get() == press.get()) {
        // The pressed element is itself dragged (a slider): no threshold.
        drag_ = drag;
        dragging_ = true;
        h->onBeginDrag(event);
      } else {
        dragCandidate_ = drag;
      }
    }
  } else if (pressActive) {
    const Vector2 moved = position - lastPosition_;
    // With a threshold of 10, a press at (100, 100) becomes a drag at (106, 108), and begin.delta
    // is (6, 8).
    if (!dragging_ && dragCandidate_.get() && Vector2::distance(position, pressPosition_) >= dragThreshold) {
      // The press turns into a drag of what holds it: no click comes of it.
      if (UIPointerHandler* h = press_.get()) h->onPointerUp(event);
      press_ = {};
      eligibleForClick_ = false;
      drag_ = dragCandidate_;
      dragCandidate_ = {};
      dragging_ = true;
      PointerEvent begin = event;
      // Frames under the threshold sent no drag, so the first one carries the whole distance since
      // the press.
      begin.delta = position - pressPosition_;
      drag_.get()->onBeginDrag(begin);
      // The content catches up with the finger over the threshold too.
      drag_.get()->onDrag(begin);
    } else if (dragging_ && moved != Vector2::zero()) {
      if (UIPointerHandler* h = drag_.get()) h->onDrag(event);
    }
  }

  // Reads the members again, because pressActive was taken before this frame's press. That lets a
  // press and release in one frame reach release.
  if (in.pointerReleased() && (press_.component || drag_.component || pressStarted_)) {
    release(event, hit);
  } else if (!in.pointerHeld() && !in.pointerPressed() && pressStarted_) {
    // The release was never seen (the system was off or the input reset).
    cancelPress(event);
  }

  if (const float wheel = in.scrollDelta(); wheel != 0.0f) {
    const Target scroll = nearestHandler(hit, UIPointerEvents::Scroll);
    if (UIPointerHandler* h = scroll.get(); h && h->acceptsPointer()) {
      PointerEvent wheelEvent = event;
      wheelEvent.scrollDelta = wheel;
      h->onScroll(wheelEvent);
    }
  }
  // Updated last, since the delta and the moved check above need the previous frame's position.
  lastPosition_ = position;
}

// Copies the state and clears it before any callback runs. A callback that disables this system,
// and so enters cancelPress, then finds nothing left to end and sends no second up.
void UIEventSystem::release(const PointerEvent& event, SceneObject* hit) {
  const Target pressed = press_;
  const Target dragged = dragging_ ? drag_ : Target{};
  const bool click = eligibleForClick_;
  press_ = {};
  drag_ = {};
  dragCandidate_ = {};
  dragging_ = false;
  eligibleForClick_ = false;
  pressStarted_ = false;
  if (UIPointerHandler* h = pressed.get()) {
    h->onPointerUp(event);
    // Looked up after onPointerUp, so a handler disabled by that callback gets no click.
    const Target under = nearestHandler(hit, UIPointerEvents::Press);
    if (click && under.get() == h && h->acceptsPointer()) h->onPointerClick(event);
  }
  if (UIPointerHandler* h = dragged.get()) h->onEndDrag(event);
}

void UIEventSystem::cancelPress(const PointerEvent& event) {
  if (UIPointerHandler* h = press_.get()) h->onPointerUp(event);
  // A drag candidate that never crossed the threshold got no begin, so it gets no end either.
  if (UIPointerHandler* h = drag_.get(); h && dragging_) h->onEndDrag(event);
  press_ = {};
  drag_ = {};
  dragCandidate_ = {};
  dragging_ = false;
  eligibleForClick_ = false;
  pressStarted_ = false;
}

}  // namespace engine
