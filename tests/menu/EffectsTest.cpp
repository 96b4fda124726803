/*
 * Checks the timed effects of the menus: sliding buttons, typed-out text, a spinner, an orbiting
 * camera and the title's animations. The tests build a small scene, step the engine by fixed times
 * and compare positions, text or flags just before and just after the moment when something should
 * happen. Setting the time scale to 0 separates effects that run in real time, such as the slides,
 * from those that run in game time, such as the typing and the spinner. Two tests make their own
 * engine in place of the fixture's.
 */
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/TouchInput.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/UIBuilders.h"
#include "menu/MainPlayAnimation.h"
#include "menu/MouseOrbitImproved.h"
#include "menu/SI_Spinner.h"
#include "menu/Tarvo_ButtonSlideAnimation1.h"
#include "menu/TextTyper.h"
#include "packages/racingkit/CountUpLabel.h"
#include "packages/racingkit/GameProperties.h"
#include "progress/ProgressKeys.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vector2;
using engine::ui::Layout;
using Slide = menu::Tarvo_ButtonSlideAnimation1;

class SlideTest : public testing_support::EngineFixture {
 protected:
  // The slides read their sound's name from the game's properties, as shipped.
  void SetUp() override { engine.services().set(std::make_shared<packages::GameProperties>()); }
  engine::SceneObject* canvas = nullptr;
  // The position given is where the slide comes to rest. The canvas is made by the first call and
  // shared by the later ones.
  Slide& makeSlide(engine::Scene& s, const std::string& name, menu::SlideFrom from, Vector2 position,
                   bool actWhenEnabled = true) {
    if (!canvas) canvas = &engine::ui::makeCanvas(s, "Canvas").sceneObject();
    auto& rect = engine::ui::makeRect(*canvas, name, Layout::centered({100.0f, 40.0f}, position));
    auto& slide = rect.sceneObject().addComponent<Slide>();
    slide.slideFrom = from;
    slide.actWhenEnabled = actWhenEnabled;
    return slide;
  }
  static Vector2 at(const Slide& slide) { return slide.sceneObject().getComponent<engine::UIRect>()->anchoredPosition; }
};

TEST_F(SlideTest, SlidesInFromEachSideInRealTimeEvenWhilePaused) {
  // Vertical slides keep their x of 30, while horizontal ones start at x -1500 or 1500 whatever
  // their resting place. So the left one travels 1530 units and the right one 1470.
  struct Case {
    menu::SlideFrom from;
    Vector2 start;
  } cases[] = {{menu::SlideFrom::Top, {30.0f, 1500.0f}},
               {menu::SlideFrom::Buttom, {30.0f, -1500.0f}},
               {menu::SlideFrom::Left, {-1500.0f, 0.0f}},
               {menu::SlideFrom::Right, {1500.0f, 0.0f}}};
  std::vector<Slide*> slides;
  startScene([&](engine::Scene& s) {
    for (const auto& c : cases) slides.push_back(&makeSlide(s, "Label", c.from, {30.0f, 0.0f}));
  });
  // With game time stopped, nothing below would move unless the slides ran on real time.
  engine.time().setTimeScale(0.0f);
  for (std::size_t i = 0; i < slides.size(); ++i) {
    EXPECT_FLOAT_EQ(at(*slides[i]).x, cases[i].start.x) << i;
    EXPECT_FLOAT_EQ(at(*slides[i]).y, cases[i].start.y) << i;
  }
  // 1500 units at 4000 a second: 0.375 s for the vertical ones.
  runFor(0.36f, 0.01f);
  // 0.36 s at 4000 a second is 1440 units, leaving 60 to go. The next three steps pass 1500, and
  // the slide must stop exactly at its place.
  EXPECT_FALSE(slides[0]->endedAnimation);
  EXPECT_GT(at(*slides[0]).y, 0.0f);
  runFor(0.03f, 0.01f);
  EXPECT_TRUE(slides[0]->endedAnimation);
  EXPECT_FLOAT_EQ(at(*slides[0]).y, 0.0f);
  EXPECT_FLOAT_EQ(at(*slides[0]).x, 30.0f);
  runFor(0.05f, 0.01f);
  for (auto* s : slides) EXPECT_TRUE(s->endedAnimation);
}

TEST_F(SlideTest, AChainedSlideWaitsOffScreenForTheOneBeforeIt) {
  Slide* first = nullptr;
  Slide* second = nullptr;
  startScene([&](engine::Scene& s) {
    first = &makeSlide(s, "First", menu::SlideFrom::Left, {0.0f, 100.0f});
    second = &makeSlide(s, "Second", menu::SlideFrom::Left, {0.0f, -100.0f});
    // Each slide needs 0.375 s and they run one after the other, 0.75 s in all. The checks fall at
    // 0.3, 0.4 and 0.8 s.
    second->playWhenThisEnds = first;
  });
  runFor(0.3f, 0.01f);
  EXPECT_FLOAT_EQ(at(*second).x, -1500.0f);
  EXPECT_FALSE(first->endedAnimation);
  runFor(0.1f, 0.01f);
  EXPECT_TRUE(first->endedAnimation);
  EXPECT_GT(at(*second).x, -1500.0f);
  runFor(0.4f, 0.01f);
  EXPECT_TRUE(second->endedAnimation);
}

TEST_F(SlideTest, OneSlidingSoundIsSharedAndAnOnDemandSlideSwitchesOffAfterwards) {
  Slide* first = nullptr;
  Slide* later = nullptr;
  startScene([&](engine::Scene& s) {
    first = &makeSlide(s, "First", menu::SlideFrom::Left, {0.0f, 0.0f});
    later = &makeSlide(s, "Later", menu::SlideFrom::Right, {0.0f, 0.0f}, false);
  });
  frames(2, 0.01f);
  ASSERT_NE(first->slidingSound(), nullptr);
  EXPECT_TRUE(first->slidingSound()->isPlaying());
  EXPECT_FALSE(later->actNow);
  runFor(0.1f, 0.01f);
  EXPECT_FLOAT_EQ(at(*later).x, 1500.0f);  // waits for Animate
  // The first slide's sound is still there at this moment, so the later slide must take up that
  // source and not make a second one.
  later->Animate();
  EXPECT_EQ(later->slidingSound(), first->slidingSound());
  runFor(0.5f, 0.01f);
  EXPECT_TRUE(later->endedAnimation);
  EXPECT_FALSE(later->enabled());
  // The sound's object goes once its clip has played out.
  EXPECT_EQ(first->slidingSound(), nullptr);
  EXPECT_EQ(scene().find("Label Slide"), nullptr);
}

TEST_F(SlideTest, ASlideWithACountingLabelEndsWhenTheCountEnds) {
  Slide* slide = nullptr;
  packages::CountUpLabel* count = nullptr;
  startScene([&](engine::Scene& s) {
    slide = &makeSlide(s, "Reward", menu::SlideFrom::Top, {0.0f, 0.0f});
    auto& label = engine::ui::makeText(slide->sceneObject(), "Amount", Layout::fill(), "");
    count = &label.sceneObject().addComponent<packages::CountUpLabel>();
    count->value = 250;
    // This is longer than the 0.375 s of the slide, so at 0.4 s the label is in place but still
    // counting, and the slide must not report its end yet.
    count->seconds = 0.5f;
  });
  runFor(0.4f, 0.01f);
  EXPECT_TRUE(count->isCounting());
  EXPECT_FALSE(slide->endedAnimation);
  // One second in all is enough even if the count ran after the slide: 0.375 + 0.5 = 0.875 s.
  runFor(0.6f, 0.01f);
  EXPECT_TRUE(slide->endedAnimation);
  EXPECT_EQ(count->sceneObject().getComponent<engine::UIText>()->text, "250");
}

class TyperTest : public testing_support::EngineFixture {};

TEST_F(TyperTest, TheGreetingNamesTheStoredDriverAndHidesItsCanvasTwoSecondsAfterTheSound) {
  // Driver 5 is out of range and must get driver 0's greeting, along with a warning in the log.
  struct Case {
    int driver;
    const char* greeting;
  } cases[] = {{0, "Hi Kelmi! Drive towards the rikshaw!"},
               {1, "Hi Ostra! Drive towards the rikshaw!"},
               {2, "Hi Zuvan! Drive towards the rikshaw!"},
               {5, "Hi Kelmi! Drive towards the rikshaw!"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.driver);
    // A log and an engine for each case keep one case's warning out of the next. The log is
    // declared first, so it outlives the engine that writes to it.
    engine::Log caseLog;
    engine::Engine e(caseLog);
    e.store().setInt(progress::keys::kCharacterNo, c.driver);
    menu::TextTyper1* typer = nullptr;
    engine::SceneObject* canvasObject = nullptr;
    e.scenes().list().add({"Greeting"}, [&](engine::Scene& s) {
      canvasObject = &engine::ui::makeCanvas(s, "Canvas").sceneObject();
      auto& text = engine::ui::makeText(*canvasObject, "Greeting", Layout::fill(), "");
      // A long tick, so only the typer's stop can end it.
      auto& tick = text.sceneObject().addComponent<engine::AudioSource>();
      tick.playOnAwake = false;
      auto clip = std::make_shared<engine::AudioClip>();
      clip->sampleRate = 1000;
      // 2000 samples at 1000 a second last 2 s.
      clip->samples.assign(2000, 0.5f);
      tick.clip = clip;
      typer = &text.sceneObject().addComponent<menu::TextTyper1>();
      typer->canvasWrite = canvasObject;
    });
    e.scenes().startWith(0);
    const std::string full = c.greeting;
    auto* text = typer->sceneObject().getComponent<engine::UIText>();
    auto* tick = typer->sceneObject().getComponent<engine::AudioSource>();
    int frames = 0;
    // Letters that started the tick over from its start; the first comes as the typer is enabled.
    std::size_t typed = text->text.size();
    // A tick that is playing from time 0 right after the text grew counts as a restart. The first
    // letter is there before any frame of the loop below, so it is counted here.
    int restarts = typed == 1 && tick->isPlaying() && tick->playbackTime() == 0.0f ? 1 : 0;
    // The frame limit ends the loop if the text does not get there, and the comparison after it
    // then fails.
    while (text->text != full && frames < 10000) {
      e.frame(0.02f);
      ++frames;
      if (text->text.size() == typed) continue;
      typed = text->text.size();
      if (tick->isPlaying() && tick->playbackTime() == 0.0f) ++restarts;
    }
    EXPECT_EQ(text->text, full);
    // One restart for each character, spaces included.
    EXPECT_EQ(restarts, static_cast<int>(full.size()));
    EXPECT_TRUE(tick->isPlaying());
    // The loop ends on the frame in which the tick falls silent, so the wait for the canvas is
    // counted from there. After 98 frames, 1.96 s, the canvas must still be up; 3 more make 2.02 s
    // and it must be gone.
    for (int i = 0; i < 12 && tick->isPlaying(); ++i) e.frame(0.02f);
    EXPECT_FALSE(tick->isPlaying());
    for (int i = 0; i < 98; ++i) e.frame(0.02f);
    EXPECT_TRUE(canvasObject->activeSelf());
    for (int i = 0; i < 3; ++i) e.frame(0.02f);
    EXPECT_FALSE(canvasObject->activeSelf());
    EXPECT_EQ(caseLog.contains("Stored driver 5 is outside", engine::LogLevel::Warning), c.driver == 5);
    EXPECT_EQ(e.store().getInt(progress::keys::kCharacterNo), c.driver);  // read, never rewritten
    e.scenes().unloadAll();
  }
}

TEST_F(TyperTest, TypingWaitsInGameTimeAndStartsOverWhenReEnabled) {
  menu::TextTyper* typer = nullptr;
  startScene([&](engine::Scene& s) {
    auto& canvas = engine::ui::makeCanvas(s, "Canvas").sceneObject();
    auto& text = engine::ui::makeText(canvas, "Rating", Layout::fill(), "old");
    typer = &text.sceneObject().addComponent<menu::TextTyper>();
    typer->messagetoShow = "Great!";
  });
  auto* text = typer->sceneObject().getComponent<engine::UIText>();
  EXPECT_EQ(text->text, "G");
  engine.time().setTimeScale(0.0f);
  frames(100);
  EXPECT_EQ(text->text, "G");
  engine.time().setTimeScale(1.0f);
  // 0.3 s is enough for the second letter but too short for a third.
  runFor(0.3f);
  EXPECT_EQ(text->text, "Gr");
  typer->sceneObject().setActive(false);
  typer->messagetoShow = "Two stars";
  typer->sceneObject().setActive(true);
  // No frame has run since the object came back, so the first letter is typed on enabling, from
  // the new message and over the old text.
  EXPECT_EQ(text->text, "T");
}

class SpinnerAndCameraTest : public testing_support::EngineFixture {};

TEST_F(SpinnerAndCameraTest, TheSpinnerTurnsAQuarterTurnASecondInGameTime) {
  menu::SI_Spinner* spinner = nullptr;
  startScene([&](engine::Scene& s) {
    spinner = &s.createObject("Coin").addComponent<menu::SI_Spinner>();
    spinner->m_spin = {0.0f, 90.0f, 0.0f};
  });
  runFor(1.0f);
  const engine::Vector3 f = spinner->transform().forward();
  // A quarter turn about y takes forward from +z to +x. The z check is the sharper one, as 0.03
  // there is less than 2 degrees.
  EXPECT_NEAR(f.x, 1.0f, 0.03f);
  EXPECT_NEAR(f.z, 0.0f, 0.03f);
  engine.time().setTimeScale(0.0f);
  runFor(1.0f);
  EXPECT_NEAR(spinner->transform().forward().x, 1.0f, 0.03f);
}

TEST_F(SpinnerAndCameraTest, TheOrbitCameraTurnsTwelveDegreesAStepZoomsWithinLimitsAndClampsPitch) {
  // A full turn is added to -370, which gives -10. The 350 is not read as -10 but as above the
  // upper limit, so it gives 80.
  EXPECT_FLOAT_EQ(menu::MouseOrbitImproved::ClampAngle(85.0f, -20.0f, 80.0f), 80.0f);
  EXPECT_FLOAT_EQ(menu::MouseOrbitImproved::ClampAngle(350.0f, -20.0f, 80.0f), 80.0f);
  EXPECT_FLOAT_EQ(menu::MouseOrbitImproved::ClampAngle(-370.0f, -20.0f, 80.0f), -10.0f);

  menu::MouseOrbitImproved* orbit = nullptr;
  engine::SceneObject* stand = nullptr;
  menu::MouseOrbitImproved* idle = nullptr;
  startScene([&](engine::Scene& s) {
    stand = &s.createObject("Stand");
    stand->transform().setPosition({0.0f, 0.0f, 10.0f});
    auto& cam = s.createObject("Camera");
    // A pitch of 85 starts beyond the limit, so the first step has to bring it down to 80.
    cam.transform().setEulerAngles({85.0f, 0.0f, 0.0f});
    orbit = &cam.addComponent<menu::MouseOrbitImproved>();
    orbit->target = stand;
    auto& other = s.createObject("Idle Camera");
    other.transform().setPosition({1.0f, 2.0f, 3.0f});
    // Without gravity the body stays where it is, so the last check tells whether the orbit script
    // moved it.
    other.addComponent<engine::RigidBody>().setUseGravity(false);
    idle = &other.addComponent<menu::MouseOrbitImproved>();
  });
  engine.services().getOrCreate<engine::TouchInput>().set(1.0f, 0.0f);  // a drag to the right
  frames(1, 0.02f);  // one physics step
  // A camera with a body of its own keeps that body from turning it.
  EXPECT_TRUE(idle->sceneObject().getComponent<engine::RigidBody>()->freezeRotation());
  EXPECT_NEAR(orbit->heading(), 12.0f, 1e-3f);
  EXPECT_FLOAT_EQ(orbit->pitch(), 80.0f);
  const float d = (orbit->transform().position() - stand->transform().position()).magnitude();
  EXPECT_NEAR(d, 5.0f, 1e-3f);
  // The drag ends here so that it does not go on turning the camera during the zoom steps.
  engine.services().getOrCreate<engine::TouchInput>().set(0.0f, 0.0f);
  struct Case {
    float scroll;
    float distance;
  } zoom[] = {{1.0f, 0.5f}, {-1.0f, 5.5f}, {-1.0f, 10.5f}, {-1.0f, 15.0f}};
  // Each row starts from the distance the row before left. A scroll of 1 is worth 5 units: 5 - 5 =
  // 0 is held at 0.5, then come 5.5 and 10.5, and 15.5 is held at 15.
  for (const auto& z : zoom) {
    engine.input().setAxis("Mouse ScrollWheel", z.scroll);
    frames(1, 0.02f);
    EXPECT_FLOAT_EQ(orbit->distance, z.distance);
  }
  EXPECT_FLOAT_EQ(idle->transform().position().x, 1.0f);  // no target, no move
}

TEST(MainPlayAnimationTest, ShowsOnEnableAndPlaysOutOnBack) {
  engine::Log log;
  engine::Engine e(log);
  menu::MainPlayAnimation* show = nullptr;
  std::vector<engine::Animator*> animators;
  e.scenes().list().add({"Title"}, [&](engine::Scene& s) {
    show = &s.createObject("Title").addComponent<menu::MainPlayAnimation>();
    // The order here must match the parameter names below, since animators and names are paired by
    // index.
    engine::Ref<engine::SceneObject>* fields[] = {&show->play, &show->more, &show->rate, &show->ads,
                                                  &show->Privacy, &show->setting, &show->exit, &show->logo};
    for (auto* f : fields) {
      auto& o = s.createObject("Button");
      animators.push_back(&o.addComponent<engine::Animator>());
      *f = &o;
    }
  });
  e.scenes().startWith(0);
  // The fifth field, Privacy, is driven by a parameter called ads on its own animator, which is
  // why that name stands twice.
  const char* parameters[] = {"play", "more", "rate", "ads", "ads", "setting", "exit", "logo"};
  for (std::size_t i = 0; i < animators.size(); ++i) {
    // This tells a value that was set to false on enabling from one that was not set at all.
    EXPECT_TRUE(animators[i]->hasParameter(parameters[i])) << i;
    EXPECT_FALSE(animators[i]->getBool(parameters[i])) << i;
  }
  EXPECT_FALSE(animators[4]->hasParameter("Privacy"));
  show->BackAnimation();
  for (std::size_t i = 0; i < animators.size(); ++i) EXPECT_TRUE(animators[i]->getBool(parameters[i])) << i;
  e.scenes().unloadAll();
}

}  // namespace
