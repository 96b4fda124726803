/*
 * Checks the rank and name shown over a racer, from the text of the rank to the label's place on
 * screen. The fixture builds two rickshaws whose DriverName holds handles to the label objects. A
 * test sets the position, runs a frame so that the texts are rewritten, and then collects the
 * world labels to see which would be drawn and where. Text and visibility are separate matters: a
 * label can be up to date and still not be collected.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineFixture.h"
#include "content/gameplay/RacerLabels.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIText.h"
#include "engine/ui/WorldLabel.h"
#include "engine/ui/WorldLabelList.h"
#include "modes/DriverName.h"
#include "vehicle/RickshawBuilder.h"
#include "vehicle/RickshawTuning.h"

namespace {

using engine::Vector3;

// The last digit picks the ending except for 11 to 13, which take th, also after a hundred: 21
// gives 21st but 111 gives 111th. Zero means no rank and gives an empty text.
TEST(DriverNameRankTest, RanksReadAsOrdinals) {
  const std::pair<int, const char*> cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},  {10, "10th"},
                                               {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"}, {22, "22nd"},
                                               {23, "23rd"}, {101, "101st"}, {111, "111th"}, {0, ""}};
  for (const auto& [rank, text] : cases) EXPECT_EQ(modes::DriverName::rankText(rank), text) << rank;
}

// Two real rickshaws side by side, 15 m in front of a camera that looks at
// them from behind and a little above: a computer racer and the player.
class RacerLabelsTest : public testing_support::EngineFixture {
 protected:
  engine::SceneObject* racer = nullptr;
  engine::SceneObject* player = nullptr;
  engine::Camera* camera = nullptr;

  void SetUp() override {
    startScene([this](engine::Scene& s) {
      const vehicle::RickshawTuning tuning;
      racer = &makeRacer(s, tuning, "Ostra", "Ai", {-2.0f, 0.0f, 15.0f});
      player = &makeRacer(s, tuning, "You", "Player", {2.0f, 0.0f, 15.0f});
      auto& eye = s.createObject("Camera");
      eye.transform().setPosition({0.0f, 2.0f, 0.0f});
      camera = &eye.addComponent<engine::Camera>();
    });
    frames(1);
  }
  engine::SceneObject& makeRacer(engine::Scene& s, const vehicle::RickshawTuning& tuning, const std::string& name,
                                 const std::string& tag, Vector3 at) {
    engine::SceneObject& car = vehicle::buildRickshaw(s, tuning, at, 0.0f);
    car.setTag(tag);
    // The DriverName has to be on the car before addRacerLabels runs, because an object without
    // one gets no labels.
    car.addComponent<modes::DriverName>().name = name;
    content::addRacerLabels(s, car);
    return car;
  }
  // Null both when the handle is empty and when its object has no WorldLabel, such as one that
  // carries a UIText.
  static const engine::WorldLabel* labelOf(const engine::Ref<engine::SceneObject>& object) {
    return object.get() ? object->getComponent<engine::WorldLabel>() : nullptr;
  }
  // Looks in the items collected last, so a test must refill them first. Null means the label
  // would not be drawn. The pointer goes into the vector and is lost when items is assigned again.
  const engine::WorldLabelItem* shown(const engine::WorldLabel* label) const {
    for (const auto& item : items)
      if (item.label == label) return &item;
    return nullptr;
  }
  std::vector<engine::WorldLabelItem> items;
};

TEST_F(RacerLabelsTest, ARacerShowsItsRankOverItsNameAboveItsRickshaw) {
  auto& driver = *racer->getComponent<modes::DriverName>();
  const engine::WorldLabel* name = labelOf(driver.namePos);
  const engine::WorldLabel* rank = labelOf(driver.pos);
  ASSERT_TRUE(name && rank) << "both labels are wired into the racer's DriverName";
  EXPECT_EQ(&name->sceneObject().transform().parent()->sceneObject(), racer) << "they ride on the racer";

  driver.position = 2;
  // DriverName writes the texts as frames run, so a new position shows only after one has passed.
  frames(1);
  EXPECT_EQ(name->text, "Ostra");
  EXPECT_EQ(rank->text, "2nd");

  items = engine::collectWorldLabels(scene());
  const engine::WorldLabelItem* nameItem = shown(name);
  const engine::WorldLabelItem* rankItem = shown(rank);
  ASSERT_TRUE(nameItem && rankItem);
  // Screen y grows downwards, so the smaller y expected below means higher up: the name is over 40
  // pixels above the rickshaw's origin, and the rank over 20 more above the name.
  const Vector3 car = camera->worldToScreenPoint(racer->transform().position());
  EXPECT_NEAR(nameItem->placement.anchor.x, car.x, 1.0f) << "centred over the rickshaw";
  EXPECT_LT(nameItem->placement.anchor.y, car.y - 40.0f) << "above it, clear of the canopy";
  EXPECT_LT(rankItem->placement.anchor.y, nameItem->placement.anchor.y - 20.0f) << "the rank sits on the name";

  // They go where the racer goes.
  const float nameWasAtX = nameItem->placement.anchor.x;
  racer->transform().setPosition({-6.0f, 0.0f, 15.0f});
  // Collecting again replaces the items nameItem points into, which is why its x was copied first.
  // No frame runs in between, so the label's place must come from the racer's transform at the
  // time of collecting.
  items = engine::collectWorldLabels(scene());
  ASSERT_TRUE(shown(name));
  EXPECT_LT(shown(name)->placement.anchor.x, nameWasAtX - 50.0f);
}

// No position is set here, so the rank has no text and its label is not collected, while the name
// shows all the same.
TEST_F(RacerLabelsTest, NoRankShowsBeforeTheRaceRanksAnyone) {
  frames(1);
  items = engine::collectWorldLabels(scene());
  EXPECT_FALSE(shown(labelOf(racer->getComponent<modes::DriverName>()->pos)));
  EXPECT_TRUE(shown(labelOf(racer->getComponent<modes::DriverName>()->namePos)));
}

TEST_F(RacerLabelsTest, ThePlayersOwnLabelsStayHidden) {
  auto& driver = *player->getComponent<modes::DriverName>();
  driver.position = 1;
  frames(1);
  ASSERT_TRUE(labelOf(driver.namePos) && labelOf(driver.pos));
  EXPECT_EQ(labelOf(driver.pos)->text, "1st") << "kept up to date all the same";
  // Both of the player's labels exist and hold text, so it is the collecting that leaves them out.
  items = engine::collectWorldLabels(scene());
  EXPECT_FALSE(shown(labelOf(driver.namePos)));
  EXPECT_FALSE(shown(labelOf(driver.pos)));
}

TEST_F(RacerLabelsTest, UITextLabelsStillShowTheRankAndName) {
  auto& driver = *racer->getComponent<modes::DriverName>();
  auto& rankText = scene().createObject("Rank Text").addComponent<engine::UIText>();
  auto& nameText = scene().createObject("Name Text").addComponent<engine::UIText>();
  // The handles now lead to objects with a UIText in place of the WorldLabels wired up by
  // addRacerLabels, and the same texts must reach them.
  driver.pos = rankText.sceneObject();
  driver.namePos = nameText.sceneObject();
  driver.position = 3;
  frames(1);
  EXPECT_EQ(rankText.text, "3rd");
  EXPECT_EQ(nameText.text, "Ostra");
}

TEST_F(RacerLabelsTest, ARankLabelPointedElsewhereMidRaceShowsTheRankFromThenOn) {
  auto& driver = *racer->getComponent<modes::DriverName>();
  auto& first = scene().createObject("First Rank").addComponent<engine::UIText>();
  auto& second = scene().createObject("Second Rank").addComponent<engine::UIText>();
  driver.pos = first.sceneObject();
  driver.position = 2;
  frames(1);
  EXPECT_EQ(first.text, "2nd");

  // Nothing is added or removed in between: only the handle moves.
  driver.pos = second.sceneObject();
  driver.position = 1;
  // The new rank must go to the object the handle names now; a target remembered from the frame
  // before would send 1st to the first label.
  frames(1);
  EXPECT_EQ(second.text, "1st");
  EXPECT_EQ(first.text, "2nd") << "the old label is left as it was";

  driver.position = 0;
  frames(1);
  EXPECT_EQ(second.text, "") << "no rank reads as nothing again";
}

TEST(RacerLabelsWithoutDriverTest, AnObjectWithoutADriverNameGetsNoLabels) {
  engine::Log log;
  engine::Engine engine(log);
  engine.scenes().list().add({"Bare"}, [](engine::Scene& s) {
    // The check sits in the scene's builder, straight after the call and before any frame, so it
    // sees exactly what addRacerLabels left behind.
    auto& car = s.createObject("Car");
    content::addRacerLabels(s, car);
    EXPECT_TRUE(car.transform().children().empty());
  });
  engine.scenes().startWith(0);
  engine.scenes().unloadAll();
}

}  // namespace
