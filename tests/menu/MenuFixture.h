/*
 * Gives menu tests an engine of their own, advanced by hand one frame at a time, with helpers to
 * start the menu, leave and reopen it, and reach its handler. SetUp registers the scenes but
 * starts none; a test can first put store values or services in place and then call startMenu, so
 * the menu finds them when it starts.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/GameScenes.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "menu/Tarvo_MainMenuHandler.h"
#include "packages/links/OutwardLinks.h"
#include "packages/racingkit/PlayerCarCatalog.h"
#include "progress/ProgressKeys.h"

namespace menu_testing {

namespace keys = progress::keys;

// The game's own scenes with the real main menu, started on the menu; links
// are recorded instead of opened.
class MenuFixture : public ::testing::Test {
 protected:
  std::vector<std::string> opened;
  engine::Log log;
  // Destroyed before log and opened, being declared after them: it was given the log, and its link
  // opener writes to opened.
  engine::Engine engine{log};

  void SetUp() override {
    engine.services().getOrCreate<packages::UrlOpener>().setOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    content::registerGameScenes(engine.scenes().list());
  }
  void TearDown() override { engine.scenes().unloadAll(); }

  engine::ProgressStore& store() { return engine.store(); }
  // A catalogue of the given prices and video targets instead of the shipped one.
  struct Car {
    int price;
    int videos;
    bool unlocked = false;
  };
  // Names count from zero: the second entry becomes TestRickshaw1, and its owned key is built from
  // that.
  void useCatalog(const std::vector<Car>& cars) {
    auto catalog = std::make_shared<packages::PlayerCarCatalog>();
    for (std::size_t i = 0; i < cars.size(); ++i) {
      packages::PlayerCar car;
      car.modelName = "TestRickshaw" + std::to_string(i);
      car.displayName = "Test " + std::to_string(i);
      car.price = cars[i].price;
      car.videoTarget = cars[i].videos;
      car.unlocked = cars[i].unlocked;
      catalog->cars.push_back(car);
    }
    engine.services().set(catalog);
  }
  void startMenu() {
    engine.scenes().startWith(content::kMainMenuScene);
    frames(1);
  }
  // Leaves for the gameplay scene and comes back, as a player would.
  void reopenMenu() {
    // The handler of the first menu goes with its scene, so call menu() again afterwards.
    engine.scenes().loadScene("Gameplay1");
    frames(2);
    engine.scenes().loadScene("MainMenu");
    frames(2);
  }
  void frames(int count, float seconds = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) engine.frame(seconds);
  }
  // Adding a half rounds to the nearest frame, so 0.25 s gives 15.
  void runFor(float seconds) { frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
  engine::Scene& scene() { return *engine.scenes().activeScene(); }
  menu::Tarvo_MainMenuHandler& menu() {
    auto* handler = scene().findObjectOfType<menu::Tarvo_MainMenuHandler>();
    EXPECT_NE(handler, nullptr);
    return *handler;
  }
  // A null object counts as hidden, as does one under an inactive parent.
  static bool shown(const engine::Ref<engine::SceneObject>& object) { return object && object->activeInHierarchy(); }
  static bool shown(const engine::SceneObject* object) { return object && object->activeInHierarchy(); }
};

}  // namespace menu_testing
