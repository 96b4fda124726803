/*
 * Holds one overlay and one banner as plain state that the presenter reads. The show calls make
 * sure the scene has a presenter before they set that state, because the presenter is what drives
 * the countdown. From there advance counts the seconds down, and closeOverlay ends an overlay on
 * request or when an interstitial's time is up. A video ends through finishVideo, whether it ran
 * out, was closed or lost its scene, and that is where its waiting handler is called.
 */
#include "packages/ads/AdService.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "packages/ads/AdPresenter.h"

namespace packages {
namespace {

std::string describe(BannerType type) { return type == BannerType::Rectangle ? "rectangle banner" : "banner"; }

}  // namespace

void AdService::initialize(engine::Log& log) {
  if (initialized_) return;
  initialized_ = true;
  log.info("Ads ready: sponsor spots from " + std::string(kNetworkNames[0]) + ", " + std::string(kNetworkNames[1]) +
           " and " + std::string(kNetworkNames[2]));
}

void AdService::ensurePresenter(engine::Scene& scene) {
  if (scene.findObjectOfType<AdPresenter>(true)) return;
  scene.createObject(std::string(AdPresenter::kObjectName)).addComponent<AdPresenter>();
}

void AdService::showBanner(engine::Scene& scene, BannerPosition position, BannerType type) {
  ensurePresenter(scene);
  bannerShown_ = true;
  bannerPosition_ = position;
  bannerType_ = type;
  scene.engine().log().info("Banner shown: " + describe(type) + " at the top left");
}

void AdService::hideBanner(engine::Scene& scene) {
  if (!bannerShown_) return;
  bannerShown_ = false;
  scene.engine().log().info("Banner hidden");
}

void AdService::showInterstitial(engine::Scene& scene, AdNetwork network) {
  engine::Log& log = scene.engine().log();
  // An interstitial gives way to whatever overlay is showing, while a video closes an interstitial
  // and takes its place.
  if (overlay_ != Overlay::None) {
    log.info("Interstitial skipped: another sponsor spot is on screen");
    return;
  }
  ensurePresenter(scene);
  overlay_ = Overlay::Interstitial;
  secondsLeft_ = kInterstitialSeconds;
  overlayNetwork_ = std::string(networkName(network));
  log.info("Panel shown: Sponsor spot from " + overlayNetwork_);
}

void AdService::showRewardedVideo(engine::Scene& scene, RewardHandler onClosed) {
  engine::Log& log = scene.engine().log();
  if (overlay_ == Overlay::RewardedVideo) {
    // One video at a time; the second request still gets its one report.
    log.info("Sponsor video not started: another one is playing");
    // The network reported is that of the video already playing; pending_ is left alone, since it
    // belongs to that video's caller.
    if (onClosed) onClosed(false, overlayNetwork_);
    return;
  }
  if (overlay_ == Overlay::Interstitial) closeOverlay(log);
  ensurePresenter(scene);
  overlay_ = Overlay::RewardedVideo;
  secondsLeft_ = kRewardedVideoSeconds;
  // Networks take turns: served_ at 0, 1, 2 and 3 picks entries 0, 1, 2 and 0. Interstitials do
  // not move the turn on.
  overlayNetwork_ = std::string(kNetworkNames[static_cast<std::size_t>(served_) % kNetworkNames.size()]);
  ++served_;
  pending_ = std::move(onClosed);
  log.info("Panel shown: Sponsor video from " + overlayNetwork_);
}

void AdService::advance(float realSeconds, engine::Log& log) {
  if (overlay_ == Overlay::None) return;
  secondsLeft_ -= realSeconds;
  if (secondsLeft_ > 0.0f) return;
  secondsLeft_ = 0.0f;
  if (overlay_ == Overlay::RewardedVideo) finishVideo(true, log);
  else closeOverlay(log);
}

void AdService::closeOverlay(engine::Log& log) {
  // A close counts as completed only with no time left: with 0.1 s to go the handler still gets
  // false.
  if (overlay_ == Overlay::RewardedVideo) return finishVideo(secondsLeft_ <= 0.0f, log);
  if (overlay_ == Overlay::Interstitial) {
    overlay_ = Overlay::None;
    log.info("Sponsor spot closed");
  }
}

void AdService::abandon(engine::Log& log) {
  // An interstitial has no handler to tell, so clearing the state below is enough to end it.
  if (overlay_ == Overlay::RewardedVideo) finishVideo(false, log);
  overlay_ = Overlay::None;
  bannerShown_ = false;
}

void AdService::finishVideo(bool completed, engine::Log& log) {
  // Cleared before the handler runs, or a video requested from inside the handler would be turned
  // down as already playing.
  overlay_ = Overlay::None;
  log.info(completed ? "Sponsor video watched to the end" : "Sponsor video closed early");
  // Taken out first: the handler may ask for the next video at once.
  RewardHandler handler = std::move(pending_);
  pending_ = nullptr;
  if (handler) handler(completed, overlayNetwork_);
}

}  // namespace packages
