#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "TempDir.h"
#include "VehicleTestScene.h"
#include "content/gameplay/GameplayScene.h"
#include "content/models/PersonModel.h"
#include "content/models/RickshawModel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/math/MathUtil.h"
#include "engine/store/ProgressStore.h"
#include "play/AutopilotSetting.h"
#include "progress/ProgressKeys.h"
#include "vehicle/CollisionDamage.h"
#include "vehicle/VehicleAudio.h"

namespace {

using vehicle::Kestro_CarControllerV3;

// Listens to a driven rickshaw through OpenAL's loopback device: the mix the
// player would hear, rendered frame by frame in step with the game.
class EngineSoundMix : public vehicle_testing::VehicleFixture {
 protected:
  static constexpr int kRate = 22050;
  static constexpr float kFrame = 0.02f;
  void SetUp() override {
    VehicleFixture::SetUp();
    if (!engine.services().getOrCreate<engine::AudioSystem>().openLoopback(kRate, log))
      GTEST_SKIP() << "OpenAL has no loopback device here";
  }
  // One game frame, and the sound of it.
  void listen() {
    frames(1, kFrame);
    const auto chunk = engine.services().getOrCreate<engine::AudioSystem>().render(static_cast<int>(kRate * kFrame));
    mix.insert(mix.end(), chunk.begin(), chunk.end());
  }
  void frameAndListen(Kestro_CarControllerV3& car) {
    listen();
    rpm.push_back(car.engineRPM);
  }
  std::size_t framesHeard() const { return mix.size() / static_cast<std::size_t>(kRate * kFrame); }
  // Zero crossings per second over frames [first, first + count).
  float crossingRate(std::size_t first, std::size_t count) const {
    const auto per = static_cast<std::size_t>(kRate * kFrame);
    const std::size_t a = first * per, b = std::min(mix.size(), (first + count) * per);
    int n = 0;
    for (std::size_t i = a + 1; i < b; ++i) n += (mix[i - 1] < 0.0f) != (mix[i] < 0.0f);
    return static_cast<float>(n) / (static_cast<float>(b - a) / kRate);
  }
  float loudness(std::size_t first, std::size_t count) const {
    const auto per = static_cast<std::size_t>(kRate * kFrame);
    double sum = 0.0;
    std::size_t n = 0;
    for (std::size_t i = first * per; i < std::min(mix.size(), (first + count) * per); ++i, ++n)
      sum += static_cast<double>(mix[i]) * static_cast<double>(mix[i]);
    return n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
  }

  float peak(std::size_t first, std::size_t count) const {
    const auto per = static_cast<std::size_t>(kRate * kFrame);
    float m = 0.0f;
    for (std::size_t i = first * per; i < std::min(mix.size(), (first + count) * per); ++i) m = std::max(m, std::fabs(mix[i]));
    return m;
  }
  // Power of one frequency over frames [first, first + count), per sample.
  float tone(float hz, std::size_t first, std::size_t count) const {
    const auto per = static_cast<std::size_t>(kRate * kFrame);
    const double w = 2.0 * static_cast<double>(engine::kPi) * static_cast<double>(hz) / kRate, c = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    std::size_t n = 0;
    for (std::size_t i = first * per; i < std::min(mix.size(), (first + count) * per); ++i, ++n) {
      const double s0 = static_cast<double>(mix[i]) + c * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    return n ? static_cast<float>((s1 * s1 + s2 * s2 - c * s1 * s2) / static_cast<double>(n * n)) : 0.0f;
  }
  void keep(const char* variable) const {
    if (const char* path = std::getenv(variable)) engine::writeWav(path, mix, kRate);
  }

  std::vector<float> mix;
  std::vector<float> rpm;
};

TEST_F(EngineSoundMix, EnginePitchRisesWithEngineSpeedInTheRenderedWav) {
  Kestro_CarControllerV3& car = rickshawOnGround(0);
  // The ears ride along just behind the rickshaw, where the camera would be.
  engine::SceneObject& ears = scene().createObject("Ears", &car.transform());
  ears.transform().setLocalPosition({0.0f, 1.5f, -4.0f});
  ears.addComponent<engine::AudioListener>();

  for (int i = 0; i < 50; ++i) frameAndListen(car);  // idling on the spot
  holdGas(1.0f);
  for (int i = 0; i < 50 * 6; ++i) frameAndListen(car);

  const testing_support::TempDir dir;
  const auto wav = dir.path() / "engine.wav";
  ASSERT_TRUE(engine::writeWav(wav, mix, kRate));
  EXPECT_GT(std::filesystem::file_size(wav), 44u + mix.size());
  // RICKSHAW_KEEP_WAV=/some/file.wav keeps the drive to listen to.
  if (const char* keep = std::getenv("RICKSHAW_KEEP_WAV"))
    std::filesystem::copy_file(wav, keep, std::filesystem::copy_options::overwrite_existing);

  // Idle: the second half of the standing second. Revving: the fastest
  // quarter-second window of the drive.
  const std::size_t window = 12;
  const std::size_t idleAt = 25;
  std::size_t revAt = 50;
  float best = 0.0f;
  for (std::size_t f = 50; f + window <= rpm.size(); ++f) {
    float sum = 0.0f;
    for (std::size_t k = 0; k < window; ++k) sum += rpm[f + k];
    if (sum > best) {
      best = sum;
      revAt = f;
    }
  }
  const float idleRpm = rpm[idleAt + window / 2], revRpm = rpm[revAt + window / 2];
  ASSERT_GT(revRpm, idleRpm + 2000.0f) << "the engine never revved up";
  ASSERT_GT(loudness(idleAt, window), 0.005f) << "the idling engine should be heard";
  ASSERT_GT(loudness(revAt, window), 0.005f) << "the revving engine should be heard";
  const float ratio = crossingRate(revAt, window) / crossingRate(idleAt, window);
  EXPECT_GT(ratio, 1.3f) << "idle " << idleRpm << " rpm, revving " << revRpm << " rpm";
  RecordProperty("crossingRatio", std::to_string(ratio));
  const auto* audio = car.sceneObject().getComponent<vehicle::VehicleAudio>();
  EXPECT_GT(audio->engineSoundHigh->pitch, car.minEngineSoundPitch);
}

// The whole drive a player hears from the chase camera: the dressed
// rickshaw idles, pulls away, brakes hard, then runs into a wall. Levels stay
// sane all the way (no clipping, never silent while the engine runs) and
// each moment is heard: the squeal under braking, the crash at the wall.
TEST_F(EngineSoundMix, ADriveIsHeardFromIdleThroughBrakingToTheCrash) {
  engine::Ref<Kestro_CarControllerV3> car;
  startScene([&car](engine::Scene& s) {
    flatGround(s);
    engine::SceneObject& root = vehicle::buildRickshaw(s, 0, {0.0f, 0.0f, 0.0f}, 0.0f);
    content::models::dressRickshaw(root, 0);
    content::models::seatDriver(root, 0);
    car = root.getComponent<Kestro_CarControllerV3>();
    engine::SceneObject& wall = s.createObject("Wall");
    wall.transform().setPosition({0.0f, 1.5f, 70.0f});
    wall.addComponent<engine::BoxCollider>(engine::Vector3::zero(), engine::Vector3{20.0f, 3.0f, 1.0f});
  });
  frames(1);
  ASSERT_TRUE(car);
  engine::SceneObject& ears = scene().createObject("Ears", &car->transform());
  ears.transform().setLocalPosition({0.0f, 2.0f, -5.0f});
  ears.addComponent<engine::AudioListener>();
  const auto* audio = car->sceneObject().getComponent<vehicle::VehicleAudio>();
  const auto* damage = car->sceneObject().getComponent<vehicle::CollisionDamage>();
  ASSERT_NE(audio, nullptr);
  ASSERT_NE(damage, nullptr);
  ASSERT_FALSE(damage->deformableMeshFilters.empty()) << "the dressed body dents";

  const std::size_t idle = 50, pull = 50 * 4, brake = 50 * 2;
  for (std::size_t i = 0; i < idle; ++i) frameAndListen(*car);
  holdGas(1.0f);
  float wind = 0.0f;
  for (std::size_t i = 0; i < pull; ++i) {
    frameAndListen(*car);
    wind = std::max(wind, audio->windSound->volume);
  }
  const float pullSpeed = car->speed;
  holdGas(-1.0f);
  float squeal = 0.0f;
  int rolling = 0, squealing = 0;
  for (std::size_t i = 0; i < brake && car->direction == 1; ++i) {
    frameAndListen(*car);
    squeal = std::max(squeal, audio->brakeSound->volume);
    if (car->speed > 5.0f) {
      ++rolling;
      squealing += audio->brakeSound->volume > 0.01f;
    }
  }
  const std::size_t braked = rpm.size();
  holdGas(1.0f);
  std::size_t crashAt = 0;
  for (std::size_t i = 0; i < 50 * 15 && crashAt == 0; ++i) {
    frameAndListen(*car);
    if (!car->repaired) crashAt = rpm.size() - 1;
  }
  holdGas(0.0f);
  for (int i = 0; i < 50; ++i) frameAndListen(*car);
  keep("RICKSHAW_KEEP_DRIVE_WAV");  // =/some/file.wav keeps the drive to listen to

  ASSERT_GT(pullSpeed, 20.0f) << "the rickshaw never got going";
  ASSERT_GT(crashAt, braked) << "never reached the wall; at z " << car->transform().position().z;
  EXPECT_LT(peak(0, rpm.size()), 0.98f) << "the mix clips";
  // Never silent while the engine runs (a quarter-second at a time).
  for (std::size_t f = 0; f + 12 <= rpm.size(); f += 12)
    EXPECT_GT(loudness(f, 12), 0.01f) << "silence at " << static_cast<float>(f) * kFrame << " s";
  EXPECT_GT(wind, 0.0f) << "wind rises with speed";
  // The squeal's tone stands out while braking, against the pull before it.
  EXPECT_GT(squeal, 0.01f);
  // All the way down, not only in the odd step where the brake lets go (the
  // anti-lock lets the brake off every other step, and the squeal with it).
  EXPECT_GE(squealing * 5, rolling * 2) << squealing << " of " << rolling << " braking frames squeal";
  EXPECT_GT(tone(2800.0f, idle + pull, braked - idle - pull), 2.0f * tone(2800.0f, idle + pull - 50, 50))
      << "the brakes are heard";
  // The crash lands well over the running engine.
  EXPECT_GT(loudness(crashAt, 12), 2.0f * loudness(idle, pull)) << "the crash is heard";
  EXPECT_GT(damage->deepestDent(), 0.01f);
  EXPECT_LE(damage->deepestDent(), car->maximumDamage + 1e-4f);
}

// The first level of the racing mode as the player hears it from the chase
// camera: countdown, race music, the player's rickshaw and the field around
// it, all in one mix. It never clips and never drops out.
TEST_F(EngineSoundMix, TheRaceStartHeardFromTheChaseCameraStaysCleanAndNeverSilent) {
  engine.store().setInt(progress::keys::kLevelNo, 0);
  engine.store().setInt(progress::keys::kVehNo, 0);
  engine.services().getOrCreate<play::AutopilotSetting>().enabled = true;
  addScene({"MainMenu"}, [](engine::Scene&) {});
  engine.scenes().startWith(addScene({"Gameplay", "Gameplay1", "GamePlay1"}, content::buildGameplayScene));
  std::vector<float> gridIdles;
  for (int i = 0; i < 50 * 20; ++i) {
    listen();
    if (i == 50)  // the countdown
      for (engine::SceneObject* root : scene().rootObjects())
        for (const auto* audio : root->getComponentsInChildren<vehicle::VehicleAudio>(true))
          if (audio->engineSoundIdle && audio->engineSoundIdle->isPlaying())
            gridIdles.push_back(audio->engineSoundIdle->playbackTime());
  }
  keep("RICKSHAW_KEEP_RACE_WAV");  // =/some/file.wav keeps the race start to listen to

  EXPECT_LT(peak(0, framesHeard()), 0.98f) << "the mix clips";
  for (std::size_t f = 0; f + 12 <= framesHeard(); f += 12)
    EXPECT_GT(loudness(f, 12), 0.01f) << "silence at " << static_cast<float>(f) * kFrame << " s";
  // Engines idling on the grid, started from the same point of the same
  // clip, would phase into one swooshing drone: each runs at a point of its own.
  ASSERT_GE(gridIdles.size(), 2u);
  for (std::size_t i = 0; i < gridIdles.size(); ++i)
    for (std::size_t j = i + 1; j < gridIdles.size(); ++j)
      EXPECT_GT(std::fabs(gridIdles[i] - gridIdles[j]), 0.005f) << "engines " << i << " and " << j << " run in step";
}

}  // namespace
