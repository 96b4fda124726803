/*
 * Runs the ad service inside an engine and checks that a rewarded video request is answered by one
 * report, whether the video ends, is closed, is refused or loses its scene. Tests start an ad in
 * the active scene, advance frames, and then read the reports collected by the handler, the
 * overlay state or the log. Two empty scenes are registered so that a test can leave the one its
 * video plays in.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "packages/ads/AdPresenter.h"
#include "packages/ads/AdService.h"
#include "engine/ui/UIImage.h"

namespace {

using packages::AdService;

class AdServiceTest : public ::testing::Test {
 protected:
  struct Report {
    bool completed;
    std::string network;
  };
  std::vector<Report> reports;
  engine::Log log;
  // The order of these members matters. The engine takes the log and ads is fetched from the
  // engine, so each must be declared after what it uses. Since members are destroyed in reverse,
  // reports and log outlive the engine.
  engine::Engine engine{log};
  AdService& ads = engine.services().getOrCreate<AdService>();

  void SetUp() override {
    engine.scenes().list().add({"One"}, [](engine::Scene&) {});
    engine.scenes().list().add({"Two"}, [](engine::Scene&) {});
    engine.scenes().startWith(0);
  }
  // Unloads while the fixture is still whole, so a video cut off by the unload can still write
  // into reports.
  void TearDown() override { engine.scenes().unloadAll(); }
  // The handler holds a pointer to the fixture, so it must not be called after the test object is
  // gone.
  AdService::RewardHandler record() {
    return [this](bool completed, const std::string& network) { reports.push_back({completed, network}); };
  }
  void run(float seconds) {
    // Fifty frames of 0.02 make a second. The added half rounds to the nearest frame, so a product
    // just under a whole number does not lose one: 0.1 seconds give 5 frames.
    for (int i = 0; i < static_cast<int>(seconds * 50.0f + 0.5f); ++i) engine.frame(0.02f);
  }
  engine::Scene& scene() { return *engine.scenes().activeScene(); }
  packages::AdPresenter* presenter() { return scene().findObjectOfType<packages::AdPresenter>(true); }
};

TEST_F(AdServiceTest, AVideoWatchedToTheEndReportsCompletedOnceWithItsNetwork) {
  ads.showRewardedVideo(scene(), record());
  // Stops five frames before the end; the ten frames that follow carry the video past it.
  run(AdService::kRewardedVideoSeconds - 0.1f);
  EXPECT_TRUE(reports.empty());
  run(0.2f);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].completed);
  EXPECT_EQ(reports[0].network, AdService::kNetworkNames[0]);
  // Neither more time nor a late close may add a second report.
  run(AdService::kRewardedVideoSeconds);
  presenter()->Close();
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(AdServiceTest, ClosingEarlyReportsNotCompletedAndNetworksTakeTurns) {
  ads.showRewardedVideo(scene(), record());
  run(1.0f);
  presenter()->Close();
  ads.showRewardedVideo(scene(), record());
  run(AdService::kRewardedVideoSeconds + 0.1f);
  ads.showRewardedVideo(scene(), record());
  run(AdService::kRewardedVideoSeconds + 0.1f);
  // The fourth request goes back to the first network. The video closed early also used up its
  // turn, which is why the second report names network 1.
  ads.showRewardedVideo(scene(), record());
  run(0.1f);
  presenter()->Close();
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_FALSE(reports[0].completed);
  EXPECT_TRUE(reports[1].completed);
  EXPECT_TRUE(reports[2].completed);
  EXPECT_FALSE(reports[3].completed);
  EXPECT_EQ(reports[1].network, AdService::kNetworkNames[1]);
  EXPECT_EQ(reports[2].network, AdService::kNetworkNames[2]);
  EXPECT_EQ(reports[3].network, AdService::kNetworkNames[0]);
}

TEST_F(AdServiceTest, ASecondRequestWhileOneShowsGetsItsOwnNotCompletedReport) {
  ads.showRewardedVideo(scene(), record());
  ads.showRewardedVideo(scene(), record());
  // The refusal arrives during the call, before any frame runs, so it comes first in the list and
  // the video that plays to its end comes second.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].completed);
  run(AdService::kRewardedVideoSeconds + 0.1f);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_TRUE(reports[1].completed);
}

TEST_F(AdServiceTest, LeavingTheSceneEndsAnUnfinishedVideoAsNotCompleted) {
  ads.showRewardedVideo(scene(), record());
  run(1.0f);
  // The video is one second in when its scene goes. Its handler must still be called, or the
  // requester would never learn the outcome.
  engine.scenes().loadScene("Two");
  run(0.1f);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].completed);
  EXPECT_EQ(ads.overlay(), AdService::Overlay::None);
}

TEST_F(AdServiceTest, CountdownsRunWhileThePlayIsPaused) {
  // At time scale zero scaled time stands still, so a countdown that used it would never end.
  engine.time().setTimeScale(0.0f);
  ads.showInterstitial(scene(), packages::AdNetwork::Second);
  run(AdService::kInterstitialSeconds + 0.1f);
  EXPECT_EQ(ads.overlay(), AdService::Overlay::None);
  ads.showRewardedVideo(scene(), record());
  run(AdService::kRewardedVideoSeconds + 0.1f);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].completed);
}

TEST_F(AdServiceTest, TheBannerStripShowsItsTypeAndTakesNoClicks) {
  ads.showBanner(scene(), packages::BannerPosition::TopLeft, packages::BannerType::Banner);
  run(0.1f);
  auto* strip = presenter()->bannerStrip();
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->activeInHierarchy());
  // With raycastTarget off, clicks pass through to what lies under the strip.
  EXPECT_FALSE(strip->getComponent<engine::UIImage>()->raycastTarget);
  // The type changes without hiding the banner first.
  ads.showBanner(scene(), packages::BannerPosition::TopLeft, packages::BannerType::Rectangle);
  EXPECT_EQ(ads.bannerType(), packages::BannerType::Rectangle);
  ads.hideBanner(scene());
  run(0.1f);
  EXPECT_FALSE(strip->activeInHierarchy());
  EXPECT_TRUE(log.contains("Banner shown: rectangle banner at the top left"));
}

}  // namespace
