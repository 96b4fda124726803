/*
 * Slides a UI rect in from off screen to the position it had on creation, with a sound if wanted,
 * then runs a count-up label if one is found among its children. onCreated records the target and
 * moves the rect away, Animate finds or makes the sound source and sets actNow, and onFrame moves
 * the rect until arrive() settles it. endedAnimation marks the end and releases another slide that
 * names this one in playWhenThisEnds, so slides can be chained. Movement uses unscaled time, so
 * slowing or stopping game time does not hold it up.
 */
#include "menu/Tarvo_ButtonSlideAnimation1.h"

#include "engine/assets/ClipLibrary.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "packages/racingkit/CountUpLabel.h"
#include "packages/racingkit/GameProperties.h"

namespace menu {
namespace {

// Removes the sliding sound's object once its clip has played out.
class RemoveAfterRealSeconds : public engine::Behaviour {
 public:
  explicit RemoveAfterRealSeconds(float seconds) : left_(seconds) {}
  void onFrame() override {
    left_ -= time().unscaledDeltaTime();
    // The pending check keeps destroy from being asked for again while an earlier request is
    // outstanding.
    if (left_ <= 0.0f && !sceneObject().destroyPending()) scene().destroy(sceneObject());
  }

 private:
  float left_;
};

}  // namespace

Tarvo_ButtonSlideAnimation1::Tarvo_ButtonSlideAnimation1() {
  bindMethod("Animate", &Tarvo_ButtonSlideAnimation1::Animate);
  bindMethod("SetOffset", &Tarvo_ButtonSlideAnimation1::SetOffset);
}

void Tarvo_ButtonSlideAnimation1::onCreated() {
  getRect = sceneObject().getComponent<engine::UIRect>();
  // Has to be read before SetOffset moves the rect, or the off-screen spot would become the
  // target.
  if (getRect) originalPosition = getRect->anchoredPosition;
  SetOffset();
}

void Tarvo_ButtonSlideAnimation1::SetOffset() {
  engine::UIRect* rect = getRect.get();
  if (!rect) return;
  // Only the sliding axis is replaced: from a rest position of (40, 12), Left gives (-kOffscreen,
  // 12) and Top gives (40, kOffscreen).
  switch (slideFrom) {
    case SlideFrom::Left: rect->anchoredPosition = {-kOffscreen, originalPosition.y}; break;
    case SlideFrom::Right: rect->anchoredPosition = {kOffscreen, originalPosition.y}; break;
    case SlideFrom::Top: rect->anchoredPosition = {originalPosition.x, kOffscreen}; break;
    case SlideFrom::Buttom: rect->anchoredPosition = {originalPosition.x, -kOffscreen}; break;
  }
}

void Tarvo_ButtonSlideAnimation1::onEnabled() {
  if (!actWhenEnabled) return;
  SetOffset();
  endedAnimation = false;
  Animate();
}

void Tarvo_ButtonSlideAnimation1::Animate() {
  const auto& properties = requiredRecord<packages::GameProperties>();
  const std::string& clipName = properties.labelSlideClip;
  // The sound's object is named after the clip, so slides that start while it exists share it
  // instead of each making their own.
  engine::SceneObject* holder = scene().find(clipName);
  if (holder) {
    slidingAudioSource = holder->getComponent<engine::AudioSource>();
  } else {
    engine::SceneObject* cameraObject = scene().findWithTag("MainCamera");
    if (!cameraObject) cameraObject = scene().find("Main Camera");
    engine::SceneObject& made = scene().createObject(clipName, cameraObject ? &cameraObject->transform() : nullptr);
    auto& source = made.addComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.clip = service<engine::ClipLibrary>().get(clipName);
    source.volume = 1.0f;
    source.spatialBlend = 0.0f;
    source.minDistance = 0.0f;
    source.maxDistance = 0.0f;
    source.loop = false;
    source.ignoreListenerPause = true;
    source.ignoreListenerVolume = true;
    // Without a clip to measure, the configured length decides how long the object lives.
    made.addComponent<RemoveAfterRealSeconds>(source.clip ? source.clip->length() : properties.labelSlideClipSeconds);
    slidingAudioSource = &source;
  }
  actNow = true;
}

void Tarvo_ButtonSlideAnimation1::onFrame() {
  if (!actNow || endedAnimation) return;
  if (playWhenThisEnds && !playWhenThisEnds->endedAnimation) return;
  engine::UIRect* rect = getRect.get();
  // With nothing to move, the slide counts as ended at once, so that slides waiting on it are not
  // held up.
  if (!rect) {
    endedAnimation = true;
  } else {
    engine::AudioSource* sound = slidingAudioSource.get();
    if (sound && !sound->isPlaying() && playSound) {
      sound->play();
      // Cleared after the start, so later frames do not play the sound again once the clip runs
      // out.
      playSound = false;
    }
    rect->anchoredPosition =
        engine::Vector2::moveTowards(rect->anchoredPosition, originalPosition, kSpeed * time().unscaledDeltaTime());
    if (engine::Vector2::distance(rect->anchoredPosition, originalPosition) < 0.05f) arrive();
  }
  if (endedAnimation && !actWhenEnabled) setEnabled(false);
}

void Tarvo_ButtonSlideAnimation1::arrive() {
  if (engine::AudioSource* sound = slidingAudioSource.get(); sound && sound->isPlaying() && playSound) sound->stop();
  getRect->anchoredPosition = originalPosition;
  auto* counter = sceneObject().getComponentInChildren<packages::CountUpLabel>();
  if (!counter) {
    endedAnimation = true;
    return;
  }
  // onFrame comes back here on each frame until endedAnimation is set, so a count already running
  // must not be restarted.
  if (counter->isCounting()) return;
  // The callback holds a Ref and checks it, because the slide may be gone by the time the count
  // finishes.
  engine::Ref<Tarvo_ButtonSlideAnimation1> self(this);
  counter->onFinished = [self] {
    if (auto* slide = self.get()) slide->endedAnimation = true;
  };
  counter->startCount();
}

}  // namespace menu
