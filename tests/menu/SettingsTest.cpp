/*
 * Exercises the menu's sound, steering, link and advert controls, and the coins paid for sponsor
 * videos. Handlers are called directly, and their effects are read from the audio source, the
 * store, the vehicle settings, the ad service or the list of opened addresses. Videos and
 * interstitials take time, so those tests run the clock past the service's own durations before
 * checking the outcome.
 */
#include "MenuFixture.h"

#include "packages/ads/AdService.h"
#include "packages/vehicle/VehicleSettings.h"

namespace menu_testing {
namespace {

class SettingsTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    startMenu();
  }
};

TEST_F(SettingsTest, TheMusicToggleStopsAndRestartsTheMenuMusicWithItsIcon) {
  auto& m = menu();
  ASSERT_TRUE(m.mmAudi->isPlaying());
  EXPECT_EQ(m.soundtrack(), nullptr);  // no second tune the toggle would leave playing
  // Lets the tune get clearly past its start. Without this, the later check for time 0 could not
  // tell a restart from a resumed tune.
  runFor(0.5f);
  EXPECT_GT(m.mmAudi->playbackTime(), 0.4f);
  m.MusicOnOff();
  EXPECT_FALSE(m.mmAudi->isPlaying());
  EXPECT_EQ(m.music1->sprite, m.offmusic);
  m.MusicOnOff();
  EXPECT_TRUE(m.mmAudi->isPlaying());
  EXPECT_FLOAT_EQ(m.mmAudi->playbackTime(), 0.0f);  // from the start of the tune
  EXPECT_EQ(m.music1->sprite, m.onmusic);
  // The sound toggle only swaps its own icon.
  m.SoundOnOff();
  EXPECT_EQ(m.sound1->sprite, m.offsnd);
  EXPECT_TRUE(m.mmAudi->isPlaying());
  m.SoundOnOff();
  EXPECT_EQ(m.sound1->sprite, m.onSnd);
}

TEST_F(SettingsTest, MovingTheSlidersAppliesAndStoresTheVolumesAndANewMenuStartsFromThem) {
  auto& m = menu();
  m.musicbar->setValue(0.25f);
  EXPECT_FLOAT_EQ(m.mmAudi->volume, 0.25f);
  EXPECT_FLOAT_EQ(store().getFloat(keys::kMusicValue), 0.25f);
  m.soundbar->setValue(0.6f);
  EXPECT_FLOAT_EQ(store().getFloat(keys::kSoundValue), 0.6f);
  EXPECT_TRUE(log.contains("Soundis0.6"));
  // The new menu has to read its sliders and volume from the store. The reference m was taken
  // before reopening, so the checks below fetch menu() again.
  reopenMenu();
  EXPECT_FLOAT_EQ(menu().musicbar->value(), 0.25f);
  EXPECT_FLOAT_EQ(menu().soundbar->value(), 0.6f);
  EXPECT_FLOAT_EQ(menu().mmAudi->volume, 0.25f);
}

// The gain is the total for a case, not for one video: two completed runs of 100 give 200, and two
// of 500 give 1000. Calling a handler twice shows that the reward isn't limited to one payment.
TEST_F(SettingsTest, CoinVideosPayOnlyWhenCompletedAndEveryTime) {
  struct Case {
    void (menu::Tarvo_MainMenuHandler::*handler)(bool, const std::string&);
    bool completed;
    int times;
    int gain;
  } cases[] = {
      {&menu::Tarvo_MainMenuHandler::CompleteMethod, true, 2, 200},
      {&menu::Tarvo_MainMenuHandler::CompleteMethod_GetCash, true, 2, 1000},
      {&menu::Tarvo_MainMenuHandler::CompleteMethod, false, 1, 0},
      {&menu::Tarvo_MainMenuHandler::CompleteMethod_GetCash, false, 1, 0},
  };
  for (const auto& c : cases) {
    // Coins carry over from case to case, so each gain is measured against the balance just before
    // it.
    const int before = store().getInt(keys::kCurrency);
    for (int i = 0; i < c.times; ++i) (menu().*c.handler)(c.completed, "Peacock Media");
    EXPECT_EQ(store().getInt(keys::kCurrency) - before, c.gain);
  }
  // Each handler ran once unfinished, giving 2 lines, and twice completed, giving 4.
  EXPECT_EQ(log.count("Closed rewarded from: Peacock Media -> Completed False"), 2u);
  EXPECT_EQ(log.count("Closed rewarded from: Peacock Media -> Completed True"), 4u);
}

TEST_F(SettingsTest, TheCoinButtonsGoThroughTheSponsorVideo) {
  auto& m = menu();
  m.GetCash();
  // The extra tenth of a second carries play past the end of the video, so the reward has already
  // been paid when the balance is read.
  runFor(packages::AdService::kRewardedVideoSeconds + 0.1f);
  EXPECT_EQ(store().getInt(keys::kCurrency), 600);
  // One more frame lets the three coin labels catch up with the stored balance.
  frames(1);
  EXPECT_EQ(m.currency->text, "600");
  EXPECT_EQ(m.currency1->text, "600");
  EXPECT_EQ(m.currency2->text, "600");
  EXPECT_TRUE(log.contains("Coins: 600"));
}

TEST_F(SettingsTest, SteeringChoiceLivesInTheVehicleSettingsAndIsNotStored) {
  auto& m = menu();
  auto& settings = engine.services().getOrCreate<packages::VehicleSettings>();
  m.TiltBtn();
  EXPECT_EQ(settings.mobileController, packages::MobileController::Gyro);
  m.TouchBtns();
  EXPECT_EQ(settings.mobileController, packages::MobileController::TouchScreen);
  m.SelectControl(0);
  // The default of 9 tells a stored 0 from a missing key; with a default of 0 both would look the
  // same.
  EXPECT_EQ(store().getInt(keys::kControlModeNo, 9), 0);
}

TEST_F(SettingsTest, LinksOpenOnlyTheConfiguredWebAddresses) {
  auto& m = menu();
  const auto& links = engine.services().getOrCreate<packages::OutwardLinks>();
  m.Rateus();
  m.PrivacyPolicy();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], links.storePage);
  EXPECT_EQ(opened[1], links.privacyPolicy);
  // Checks membership in otherApps, not a particular order, so the test holds whichever entry each
  // press picks. The loop starts at 2 because the first two entries are the store page and the
  // privacy policy.
  for (int i = 0; i < 20; ++i) m.MoreApp();
  for (std::size_t i = 2; i < opened.size(); ++i)
    EXPECT_NE(std::find(links.otherApps.begin(), links.otherApps.end(), opened[i]), links.otherApps.end()) << opened[i];
  // A scene that was handed something else than a web address opens nothing.
  m.links = {"file:///etc/passwd"};
  const auto before = opened.size();
  // The only link on offer has a file scheme, so the press must add nothing to the opened list and
  // leave a warning.
  m.MoreApp();
  EXPECT_EQ(opened.size(), before);
  EXPECT_TRUE(log.contains("not a web address", engine::LogLevel::Warning));
}

TEST_F(SettingsTest, InterstitialButtonsAskTheirNetworks) {
  auto& m = menu();
  auto& ads = engine.services().getOrCreate<packages::AdService>();
  m.FirstNetworkAds();
  EXPECT_EQ(ads.overlayNetwork(), packages::AdService::networkName(packages::AdNetwork::First));
  // The first interstitial has to run out before the second is asked for, so that the network read
  // afterwards belongs to the second request.
  runFor(packages::AdService::kInterstitialSeconds + 0.1f);
  EXPECT_EQ(ads.overlay(), packages::AdService::Overlay::None);
  m.SecondNetworkAds();
  EXPECT_EQ(ads.overlayNetwork(), packages::AdService::networkName(packages::AdNetwork::Second));
}

}  // namespace
}  // namespace menu_testing
