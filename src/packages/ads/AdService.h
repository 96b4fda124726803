#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Scene;
class Log;
}  // namespace engine

namespace packages {

// The three ad networks the game asks for by position.
enum class AdNetwork { First = 0, Second = 1, Third = 2 };
enum class BannerPosition { TopLeft };
enum class BannerType { Banner, Rectangle };

// The advertising service. No ad network reaches a desktop, so it serves the
// game's own sponsor spots instead: a rewarded "sponsor video" is a full-screen
// overlay with a short countdown and a close button (closing early reports not
// completed, waiting it out reports completed with the network that "served"
// it, each video reports exactly once); an interstitial is a skippable overlay;
// banners are a strip at the named position. Countdowns run in real time, so
// a paused game still gets its reward.
class AdService {
 public:
  using RewardHandler = std::function<void(bool completed, const std::string& network)>;
  enum class Overlay { None, Interstitial, RewardedVideo };

  static constexpr float kRewardedVideoSeconds = 5.0f;
  static constexpr float kInterstitialSeconds = 3.0f;
  static constexpr std::array<std::string_view, 3> kNetworkNames{"Marigold Ads", "Peacock Media", "Monsoon Network"};

  static std::string_view networkName(AdNetwork network) { return kNetworkNames[static_cast<std::size_t>(network)]; }

  void initialize(engine::Log& log);
  bool initialized() const { return initialized_; }

  // Requests come from a behaviour of the scene the overlay should cover; the
  // service puts its presenter into that scene when it has none.
  void showBanner(engine::Scene& scene, BannerPosition position, BannerType type);
  void hideBanner(engine::Scene& scene);
  void showInterstitial(engine::Scene& scene, AdNetwork network);
  void showRewardedVideo(engine::Scene& scene, RewardHandler onClosed);

  bool bannerShown() const { return bannerShown_; }
  BannerPosition bannerPosition() const { return bannerPosition_; }
  BannerType bannerType() const { return bannerType_; }
  Overlay overlay() const { return overlay_; }
  float secondsLeft() const { return secondsLeft_; }
  const std::string& overlayNetwork() const { return overlayNetwork_; }

  // The overlay's own clock and close button (driven by its presenter).
  void advance(float realSeconds, engine::Log& log);
  void closeOverlay(engine::Log& log);
  // The scene under the overlay went away: an unfinished video reports not completed.
  void abandon(engine::Log& log);

  int rewardedVideosServed() const { return served_; }

 private:
  void finishVideo(bool completed, engine::Log& log);
  void ensurePresenter(engine::Scene& scene);

  bool initialized_ = false;
  bool bannerShown_ = false;
  BannerPosition bannerPosition_ = BannerPosition::TopLeft;
  BannerType bannerType_ = BannerType::Banner;
  Overlay overlay_ = Overlay::None;
  float secondsLeft_ = 0.0f;
  std::string overlayNetwork_;
  RewardHandler pending_;
  int served_ = 0;
};

}  // namespace packages
