/*
 * Exercises the small components that dress a driving scene: sky and lights, screenshots, a beep,
 * camera buttons and the on-foot orbit camera. The tests build a scene with the component in it,
 * set its input through the store, a key, the drag or a direct call, run frames and read the
 * result off the scene objects or engine services. Stored numbers must be in place before the
 * scene starts, because the sky component takes its choice at start-up. The store and the services
 * belong to the engine and outlast a scene, so tests that start several scenes set them again
 * where it matters.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "EngineFixture.h"
#include "TempDir.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/TouchInput.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/store/ProgressStore.h"
#include "play/BeepSound.h"
#include "play/MouseOrbitImproved1.h"
#include "play/SkyBox.h"
#include "play/TakeScreenshot.h"
#include "play/cameraswitch.h"
#include "progress/ProgressKeys.h"

namespace {

using engine::Color;
namespace keys = progress::keys;

// A highway scene's dressing: four skies, two lights with scene intensities,
// the two control sets and a traffic set per environment, all off.
class SkyBoxTest : public testing_support::EngineFixture {
 protected:
  play::SkyBox* sky = nullptr;
  engine::Light* light1 = nullptr;
  engine::Light* light2 = nullptr;
  engine::SceneObject* autoControls = nullptr;
  engine::SceneObject* manualControls = nullptr;
  std::vector<engine::SceneObject*> traffic;
  std::shared_ptr<engine::SkyMaterial> skies[4];

  // Builds the scene afresh and runs one frame, in which the component makes its choices from the
  // store. It appends to traffic, so a test that calls it again clears that list first.
  void start() {
    startScene([this](engine::Scene& s) {
      light1 = &s.createObject("Sun").addComponent<engine::Light>();
      // The two lights get different values, so a light left alone can be told from one that was
      // overwritten or mixed up with the other.
      light1->intensity = 1.1f;
      light1->bounceIntensity = 0.9f;
      light2 = &s.createObject("Fill").addComponent<engine::Light>();
      light2->intensity = 0.4f;
      light2->bounceIntensity = 0.5f;
      autoControls = &s.createObject("Auto Controls");
      manualControls = &s.createObject("Manual Controls");
      autoControls->setActive(false);
      manualControls->setActive(false);
      sky = &s.createObject("SkyBox").addComponent<play::SkyBox>();
      const char* names[4] = {"day", "night", "desert", "snow"};
      for (int i = 0; i < 4; ++i) {
        // A separate material is made for each sky, so the later comparison can tell them apart by
        // identity.
        skies[i] = std::make_shared<engine::SkyMaterial>(*engine::SkyMaterial::preset(names[i]));
        auto& set = s.createObject(std::string("Traffic ") + names[i]);
        set.setActive(false);
        traffic.push_back(&set);
        sky->trafficmodes.emplace_back(&set);
      }
      sky->DayBox = skies[0];
      sky->NightBox = skies[1];
      sky->DestBox = skies[2];
      sky->SnowBox = skies[3];
      sky->Dirtection_light1 = light1;
      sky->Dirtection_light2 = light2;
      sky->sunny_color = Color::fromHex(0x8899AA);
      sky->Night_color = Color::fromHex(0x101830);
      sky->Dest_color = Color::fromHex(0xC09060);
      sky->Snow_color = Color::fromHex(0xD0E0F0);
      sky->sunny_Dirtection1 = Color::fromHex(0xFFF0D0);
      sky->Night_Dirtection1 = Color::fromHex(0x8090FF);
      sky->Dest_Dirtection1 = Color::fromHex(0xFFC080);
      sky->Snow_Dirtection1 = Color::fromHex(0xF0F8FF);
      sky->sunny_Dirtection2 = Color::fromHex(0xA0C0FF);
      sky->Night_Dirtection2 = Color::fromHex(0x304070);
      sky->Dest_Dirtection2 = Color::fromHex(0xFFE0B0);
      sky->Snow_Dirtection2 = Color::fromHex(0xC0D0E0);
      sky->autoControl = autoControls;
      sky->manualControl = manualControls;
    });
    frames(1);
  }
  engine::RenderSettings& settings() { return engine.services().getOrCreate<engine::RenderSettings>(); }
  // Gives -1 when no set is on, the index when one is, and 99 when there are more. With sets 1 and
  // 3 on, the first makes it 1 and the next turns that into 99, so a single comparison also proves
  // that the other sets are off.
  int trafficOn() const {
    int on = -1;
    for (std::size_t i = 0; i < traffic.size(); ++i)
      if (traffic[i]->activeSelf()) on = on == -1 ? static_cast<int>(i) : 99;
    return on;
  }
};

TEST_F(SkyBoxTest, EachEnvironmentGetsItsRowAndItsTrafficOnly) {
  struct Case {
    int environment;
    Color ambient, light1, light2;
    float intensity1, intensity2, bounce1, bounce2;
  };
  // Only the night dims the lights; the others keep the scene's 1.1 / 0.4.
  const Case cases[] = {
      {0, Color::fromHex(0x8899AA), Color::fromHex(0xFFF0D0), Color::fromHex(0xA0C0FF), 1.1f, 0.4f, 0.9f, 0.5f},
      {1, Color::fromHex(0x101830), Color::fromHex(0x8090FF), Color::fromHex(0x304070), 0.17f, 0.25f, 0.22f, 1.0f},
      {2, Color::fromHex(0xC09060), Color::fromHex(0xFFC080), Color::fromHex(0xFFE0B0), 1.1f, 0.4f, 0.9f, 0.5f},
      {3, Color::fromHex(0xD0E0F0), Color::fromHex(0xF0F8FF), Color::fromHex(0xC0D0E0), 1.1f, 0.4f, 0.9f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("environment " + std::to_string(c.environment));
    // The pointers from the round before belong to a replaced scene. Left in the list they would
    // also push the new sets to indices 4 to 7, and trafficOn would no longer match the
    // environment number.
    traffic.clear();
    engine.store().setInt(keys::kLevelNumber, c.environment);
    // The lights are made anew with the scene's own values, so the night's dimming in round 1
    // cannot leak into round 2.
    start();
    EXPECT_EQ(settings().skybox, skies[c.environment]);
    EXPECT_EQ(settings().ambientSkyColor, c.ambient);
    EXPECT_EQ(light1->color, c.light1);
    EXPECT_EQ(light2->color, c.light2);
    EXPECT_FLOAT_EQ(light1->intensity, c.intensity1);
    EXPECT_FLOAT_EQ(light2->intensity, c.intensity2);
    EXPECT_FLOAT_EQ(light1->bounceIntensity, c.bounce1);
    EXPECT_FLOAT_EQ(light2->bounceIntensity, c.bounce2);
    EXPECT_EQ(trafficOn(), c.environment);
  }
}

TEST_F(SkyBoxTest, AnUnknownEnvironmentChangesNothing) {
  engine.store().setInt(keys::kLevelNumber, 7);
  // Puts the shared settings into a known state before they are noted down for the comparison.
  settings().resetToDefaults();
  const auto before = settings().skybox;
  const Color ambient = settings().ambientSkyColor;
  start();
  EXPECT_EQ(settings().skybox, before);
  EXPECT_EQ(settings().ambientSkyColor, ambient);
  // The scene gives the light no colour, so white is what it was created with.
  EXPECT_EQ(light1->color, Color::white());
  EXPECT_FLOAT_EQ(light1->intensity, 1.1f);
  EXPECT_EQ(trafficOn(), -1);
  // These are the numbers just outside the valid 0 to 3 on both sides, passed directly and not
  // through the store.
  sky->ModSelect(-1);
  sky->ModSelect(4);
  EXPECT_EQ(trafficOn(), -1);
}

TEST_F(SkyBoxTest, TheControlChoicePicksTheControls) {
  start();  // "modeNo" absent reads 0
  EXPECT_TRUE(autoControls->activeSelf());
  EXPECT_FALSE(manualControls->activeSelf());

  traffic.clear();
  engine.store().setInt(keys::kControlModeNo, 1);
  start();
  EXPECT_FALSE(autoControls->activeSelf());
  EXPECT_TRUE(manualControls->activeSelf());

  traffic.clear();
  // A number that is neither 0 nor 1 picks neither set, and both stay off as the scene made them.
  engine.store().setInt(keys::kControlModeNo, 5);
  start();
  EXPECT_FALSE(autoControls->activeSelf());
  EXPECT_FALSE(manualControls->activeSelf());
}

class TakeScreenshotTest : public testing_support::EngineFixture {
 protected:
  testing_support::TempDir dir{"rickshaw-shots"};
  engine::ScreenCapture& capture() { return engine.services().getOrCreate<engine::ScreenCapture>(); }
  // The stream is a temporary that closes at the end of the statement, so the file is on disk when
  // this returns. The contents don't matter, as the tests go by names.
  void touch(const std::string& name) { std::ofstream(dir.path() / name) << "png"; }
  // The frame after the release lets the key be seen as up, so that a following call counts as a
  // new press.
  void pressF9() {
    engine.input().pressKey("f9");
    frames(1);
    engine.input().releaseKey("f9");
    frames(1);
  }
  // Takes the waiting captures off the queue and creates their files. Numbering looks at what is
  // on disk, so without the files a second press would find the first number still free.
  std::vector<std::string> pendingNames() {
    std::vector<std::string> names;
    for (const auto& p : capture().takePending()) {
      EXPECT_EQ(p.parent_path(), dir.path());
      names.push_back(p.filename().string());
      touch(p.filename().string());  // as the renderer would write it
    }
    return names;
  }
};

TEST_F(TakeScreenshotTest, NumbersCountOnPastFilesAlreadyThere) {
  struct Case {
    std::vector<std::string> existing;
    std::vector<std::string> expected;  // names of two presses in a row
  };
  // The last row holds near misses: no number, a leading zero and a capital letter. None of them
  // takes up number 1.
  const Case cases[] = {
      {{}, {"screenshot1.png", "screenshot2.png"}},
      {{"screenshot1.png", "screenshot2.png"}, {"screenshot3.png", "screenshot4.png"}},
      // A gap is filled first; then numbering jumps past the later file.
      {{"screenshot2.png"}, {"screenshot1.png", "screenshot3.png"}},
      {{"screenshot.png", "screenshot01.png", "Screenshot1.png"}, {"screenshot1.png", "screenshot2.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.existing));
    // The rows share one folder, so it is emptied before the files of the next row are laid out.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(entry.path());
    for (const auto& name : c.existing) touch(name);
    capture().setScreenAvailable(true);
    capture().setFolder(dir.path());
    startScene([](engine::Scene& s) { s.createObject("Screenshots").addComponent<play::TakeScreenshot>(); });
    std::vector<std::string> written;
    for (int i = 0; i < 2; ++i) {
      pressF9();
      for (auto& n : pendingNames()) written.push_back(n);
    }
    EXPECT_EQ(written, c.expected);
  }
}

TEST_F(TakeScreenshotTest, OnlyTheFrameF9WentDownCaptures) {
  capture().setScreenAvailable(true);
  capture().setFolder(dir.path());
  startScene([](engine::Scene& s) { s.createObject("Screenshots").addComponent<play::TakeScreenshot>(); });
  engine.input().pressKey("f9");
  frames(5);  // held: one picture
  EXPECT_EQ(pendingNames().size(), 1u);
  // F9 has not been released, so this also shows that a key still held does not take another
  // picture while a different one goes down.
  engine.input().pressKey("f8");
  frames(1);
  EXPECT_TRUE(pendingNames().empty());
}

TEST_F(TakeScreenshotTest, WithoutAScreenItSaysSoAndWritesNothing) {
  capture().setScreenAvailable(false);
  capture().setFolder(dir.path());
  startScene([](engine::Scene& s) { s.createObject("Screenshots").addComponent<play::TakeScreenshot>(); });
  pressF9();
  EXPECT_TRUE(capture().takePending().empty());
  EXPECT_TRUE(log.contains("no screen", engine::LogLevel::Warning));
}

class BeepSoundTest : public testing_support::EngineFixture {};

TEST_F(BeepSoundTest, LoopsWhileTheFlagIsSetAndStopsWithinAFrame) {
  play::BeepSound* beep = nullptr;
  engine::AudioSource* source = nullptr;
  startScene([&](engine::Scene& s) {
    auto& o = s.createObject("Beep");
    source = &o.addComponent<engine::AudioSource>();
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "beep";
    clip->samples.assign(4410, 0.25f);  // 0.2 s
    source->clip = clip;
    source->loop = true;
    // The source must not start by itself; a sound heard later then comes from the flag.
    source->playOnAwake = false;
    beep = &o.addComponent<play::BeepSound>();
    beep->BeepSource = source;
  });
  frames(2);
  EXPECT_FALSE(source->isPlaying());
  // The call sets the flag, and the sound is checked after the next frame, for starting as well as
  // for stopping.
  beep->BeepEnter(true);
  frames(1);
  EXPECT_TRUE(source->isPlaying());
  frames(30);  // past the clip's length: it loops on
  EXPECT_TRUE(source->isPlaying());
  beep->BeepEnter(false);
  frames(1);
  EXPECT_FALSE(source->isPlaying());
}

class CameraSwitchTest : public testing_support::EngineFixture {};

TEST_F(CameraSwitchTest, EachButtonLeavesExactlyItsCameraOn) {
  play::cameraswitch* sw = nullptr;
  engine::Camera* cams[3] = {};
  startScene([&](engine::Scene& s) {
    sw = &s.createObject("Camera Buttons").addComponent<play::cameraswitch>();
    for (int i = 0; i < 3; ++i) {
      cams[i] = &s.createObject("Cam " + std::to_string(i)).addComponent<engine::Camera>();
      sw->cams[static_cast<std::size_t>(i)] = cams[i];
    }
  });
  const char* methods[3] = {"camMainMove", "camOneMove", "camTwoMove"};
  // The order visits each of the three cameras and reaches the last one from two different
  // predecessors.
  for (int pick : {1, 2, 0, 2}) {
    SCOPED_TRACE(methods[pick]);
    // The handler is called by its name, and the result tells whether that name was found.
    EXPECT_TRUE(sw->callMethod(methods[pick]));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cams[i]->enabled(), i == pick);
  }
  // A camera gone from the scene is skipped; the others still follow.
  scene().destroy(cams[1]->sceneObject());
  frames(1);
  sw->camTwoMove();
  EXPECT_FALSE(cams[0]->enabled());
  EXPECT_TRUE(cams[2]->enabled());
}

// The on-foot camera behind a figure at the origin, started at a given pitch.
class OnFootOrbitTest : public testing_support::EngineFixture {
 protected:
  play::MouseOrbitImproved1* orbit = nullptr;
  engine::SceneObject* figure = nullptr;
  engine::TouchInput& drag() { return engine.services().getOrCreate<engine::TouchInput>(); }
  // No frame is run here, so a test can set the drag first and then count updates exactly. Without
  // a target the camera's target is left unset.
  void start(float pitch, bool withTarget = true) {
    startScene([&](engine::Scene& s) {
      figure = &s.createObject("Character");
      figure->transform().setPosition({2.0f, 0.0f, 3.0f});
      auto& cam = s.createObject("On Foot Camera");
      // From here the figure at (2, 0, 3) is about 5.5 metres away, so a distance of 5 afterwards
      // shows that the orbit placed the camera.
      cam.transform().setPosition({7.0f, 1.0f, 1.0f});
      cam.transform().setEulerAngles({pitch, 30.0f, 0.0f});
      orbit = &cam.addComponent<play::MouseOrbitImproved1>();
      if (withTarget) orbit->target = figure;
    });
  }
  float distanceToFigure() const {
    return (orbit->transform().position() - figure->transform().position()).magnitude();
  }
};

TEST_F(OnFootOrbitTest, StartPitchIsReadFromZeroTo360AndClampedInTheFirstUpdate) {
  struct Case {
    float startPitch, pitch;
  } cases[] = {{85.0f, 80.0f}, {-10.0f, 80.0f}, {40.0f, 40.0f}};  // -10 reads as 350
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startPitch);
    // The drag lives in an engine service and carries over from scene to scene. At zero, the first
    // update cannot turn the camera, and the angles checked come from the start pose alone.
    drag().set(0.0f, 0.0f);
    start(c.startPitch);
    frames(1);
    // Each round makes a new camera, and the shared instance must point at the newest.
    EXPECT_EQ(play::MouseOrbitImproved1::instance.get(), orbit);
    EXPECT_NEAR(orbit->GetY(), c.pitch, 1e-3f);
    EXPECT_NEAR(orbit->GetX(), 30.0f, 1e-3f);
    EXPECT_NEAR(distanceToFigure(), 5.0f, 1e-3f);
  }
  // One full turn is folded back before clamping: -370 becomes -10 and 370 becomes 10, both within
  // -20 to 80. The 350 from the table lies within a single turn, so it is not folded and ends at
  // the upper limit of 80.
  EXPECT_FLOAT_EQ(play::MouseOrbitImproved1::ClampAngle(-370.0f, -20.0f, 80.0f), -10.0f);
  EXPECT_FLOAT_EQ(play::MouseOrbitImproved1::ClampAngle(370.0f, -20.0f, 80.0f), 10.0f);
}

TEST_F(OnFootOrbitTest, DragsTurnBothWaysAndTheHeadingRunsPast360StillLookingAtTheFigure) {
  start(40.0f);
  drag().set(1.0f, 0.0f);
  frames(1);
  // The start heading of 30 plus one update of 12.
  EXPECT_NEAR(orbit->GetX(), 42.0f, 1e-3f);  // 12 degrees an update at distance 5
  drag().set(0.0f, 1.0f);
  frames(1);
  EXPECT_NEAR(orbit->GetX(), 42.0f, 1e-3f);
  // One update takes 2.4 off the start pitch of 40, and the heading stays where it was.
  EXPECT_NEAR(orbit->GetY(), 37.6f, 1e-3f);  // dragging up lowers the pitch, at a rate not scaled by distance
  drag().set(1.0f, 0.0f);
  frames(30);
  // Thirty updates of 12 degrees add 360 to 42. The heading is not wrapped, and the wider
  // tolerance takes up the rounding of thirty additions.
  EXPECT_NEAR(orbit->GetX(), 402.0f, 1e-2f);
  const engine::Vector3 toFigure = (figure->transform().position() - orbit->transform().position()).normalized();
  const engine::Vector3 forward = orbit->transform().forward();
  // Both are unit vectors, so a dot product of 1 means the camera looks straight at the figure.
  EXPECT_NEAR(engine::Vector3::dot(toFigure, forward), 1.0f, 1e-4f);
  EXPECT_NEAR(distanceToFigure(), 5.0f, 1e-3f);
  // The same pose as a heading of 42 degrees: one full turn more.
  EXPECT_NEAR(engine::Vector3::dot(forward, engine::Quaternion::euler(37.6f, 42.0f, 0.0f) * engine::Vector3::forward()),
              1.0f, 1e-4f);
}

TEST_F(OnFootOrbitTest, WithoutATargetItStaysPut) {
  start(40.0f, false);
  drag().set(1.0f, 1.0f);
  // The drag is held on both axes for five frames, yet the position, heading and pitch given in
  // start() must all survive.
  frames(5);
  EXPECT_NEAR(orbit->transform().position().x, 7.0f, 1e-4f);
  EXPECT_NEAR(orbit->GetX(), 30.0f, 1e-3f);
  EXPECT_NEAR(orbit->GetY(), 40.0f, 1e-3f);
}

}  // namespace
