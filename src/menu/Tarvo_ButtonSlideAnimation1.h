#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UIRect.h"

namespace menu {

enum class SlideFrom { Left = 0, Right = 1, Top = 2, Buttom = 3 };

// Slides a button or label in from off screen to where the scene laid it out,
// in real time so slides still run on a paused game; optionally after another
// slide has ended, with one sliding sound shared by all slides.
class Tarvo_ButtonSlideAnimation1 : public engine::Behaviour {
 public:
  static constexpr float kOffscreen = 1500.0f;
  static constexpr float kSpeed = 4000.0f;  // canvas units per real second

  SlideFrom slideFrom = SlideFrom::Left;
  bool actWhenEnabled = true;
  bool playSound = true;
  bool actNow = false;
  bool endedAnimation = false;
  engine::Ref<Tarvo_ButtonSlideAnimation1> playWhenThisEnds;

  Tarvo_ButtonSlideAnimation1();
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override { playWhenThisEnds.remap(map); }

  void onCreated() override;
  void onEnabled() override;
  void onFrame() override;
  void SetOffset();
  void Animate();

  engine::Vector2 laidOutPosition() const { return originalPosition; }
  engine::AudioSource* slidingSound() const { return slidingAudioSource.get(); }

 private:
  void arrive();
  engine::Ref<engine::UIRect> getRect;
  engine::Vector2 originalPosition;
  engine::Ref<engine::AudioSource> slidingAudioSource;
};

}  // namespace menu
