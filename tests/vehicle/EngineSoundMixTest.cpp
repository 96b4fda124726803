#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "TempDir.h"
#include "VehicleTestScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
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
    if (!engine.services().get<engine::AudioSystem>().openLoopback(kRate, log))
      GTEST_SKIP() << "OpenAL has no loopback device here";
  }
  // One game frame, and the sound of it.
  void frameAndListen(Kestro_CarControllerV3& car) {
    frames(1, kFrame);
    const auto chunk = engine.services().get<engine::AudioSystem>().render(static_cast<int>(kRate * kFrame));
    mix.insert(mix.end(), chunk.begin(), chunk.end());
    rpm.push_back(car.engineRPM);
  }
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

}  // namespace
