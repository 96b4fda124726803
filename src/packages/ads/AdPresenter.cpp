/*
 * Builds the banner and overlay once, then keeps them a mirror of AdService, which holds the
 * state. Each frame advances the service's countdown first and redraws from the result, so an
 * overlay that runs out is hidden in that same frame. The close button reaches Close by its bound
 * name, and destroying the presenter abandons what the service still has on show.
 */
#include "packages/ads/AdPresenter.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/UIBuilders.h"
#include "packages/ads/AdService.h"

namespace packages {

void AdPresenter::onCreated() {
  using engine::ui::Layout;
  engine::SceneObject& root = sceneObject();
  engine::ui::ensureEventSystem(scene());
  auto& canvas = root.addComponent<engine::Canvas>();
  canvas.sortOrder = kSortOrder;

  engine::SceneObject& strip = engine::ui::makePanel(root, "Banner", Layout::anchored({0.0f, 1.0f}, {320.0f, 50.0f}),
                                                     engine::Color::fromHex(0x2B2B2B));
  strip.getComponent<engine::UIImage>()->raycastTarget = false;
  bannerText_ = &engine::ui::makeText(strip, "Banner Text", Layout::fill(4.0f), "", 18.0f);
  banner_ = &strip;

  engine::SceneObject& panel =
      engine::ui::makePanel(root, "Sponsor Spot", Layout::fill(), engine::Color{0.05f, 0.05f, 0.08f, 0.96f});
  overlayText_ = &engine::ui::makeText(panel, "Sponsor Text", Layout::centered({900.0f, 200.0f}), "", 36.0f);
  engine::UIButton& button = engine::ui::makeButton(panel, "Close", Layout::anchored({1.0f, 1.0f}, {140.0f, 60.0f},
                                                                                     {-20.0f, -20.0f}),
                                                    "Close");
  button.onClick.addMethodCall(*this, "Close");
  close_ = &button.sceneObject();
  closeText_ = close_->getComponentInChildren<engine::UIText>(true);
  overlay_ = &panel;
  // Applies the service's state to the new panels now instead of leaving them as built until the
  // first onFrame.
  refresh();
}

void AdPresenter::onFrame() {
  service<AdService>().advance(time().unscaledDeltaTime(), log());
  refresh();
}

void AdPresenter::refresh() {
  const AdService& ads = service<AdService>();
  if (banner_) {
    banner_->setActive(ads.bannerShown());
    if (bannerText_)
      bannerText_->text = ads.bannerType() == BannerType::Rectangle ? "Sponsored - thanks for playing" : "Sponsored";
    // One strip serves both banner types, so its size follows the current type on each refresh, as
    // its text does.
    if (auto* rect = banner_->getComponent<engine::UIRect>())
      rect->sizeDelta = ads.bannerType() == BannerType::Rectangle ? engine::Vector2{300.0f, 250.0f}
                                                                  : engine::Vector2{320.0f, 50.0f};
  }
  if (!overlay_) return;
  const bool shown = ads.overlay() != AdService::Overlay::None;
  overlay_->setActive(shown);
  if (!shown) return;
  // Rounding up keeps the count at 1 until the time is really out: 4.2 s left reads 5, and 0.3 s
  // reads 1.
  const int seconds = static_cast<int>(std::ceil(ads.secondsLeft()));
  if (overlayText_) {
    overlayText_->text = ads.overlay() == AdService::Overlay::RewardedVideo
                             ? "Sponsor video from " + ads.overlayNetwork() + "\nReward in " + std::to_string(seconds) + " s"
                             : "A word from " + ads.overlayNetwork();
  }
  if (closeText_) closeText_->text = ads.overlay() == AdService::Overlay::RewardedVideo ? "Close" : "Skip";
}

void AdPresenter::onDestroyed() { service<AdService>().abandon(log()); }

void AdPresenter::Close() {
  service<AdService>().closeOverlay(log());
  // Redraws from the state after the close, as the video's handler may already have started
  // another one.
  refresh();
}

}  // namespace packages
