#pragma once

#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIText.h"

namespace packages {

// Puts the ad service's banner and overlays on screen in one scene and runs
// their countdowns in real time. Its object carries a canvas above every
// other: the banner strip at the top left (it takes no clicks) and the
// full-screen overlay with its countdown and close button (it takes them all).
class AdPresenter : public engine::Behaviour {
 public:
  static constexpr std::string_view kObjectName = "Sponsor Overlay";
  static constexpr int kSortOrder = 100;

  AdPresenter() { bindMethod("Close", &AdPresenter::Close); }
  std::unique_ptr<engine::Component> clone() const override { return nullptr; }
  void onCreated() override;
  void onFrame() override;
  void onDestroyed() override;
  // The overlay's close (or skip) button.
  void Close();

  engine::SceneObject* bannerStrip() const { return banner_.get(); }
  engine::SceneObject* overlayPanel() const { return overlay_.get(); }
  engine::SceneObject* closeButton() const { return close_.get(); }

 private:
  void refresh();
  engine::Ref<engine::SceneObject> banner_;
  engine::Ref<engine::UIText> bannerText_;
  engine::Ref<engine::SceneObject> overlay_;
  engine::Ref<engine::UIText> overlayText_;
  engine::Ref<engine::SceneObject> close_;
  engine::Ref<engine::UIText> closeText_;
};

}  // namespace packages
