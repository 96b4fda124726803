/*
 * Checks that a coin spot places a copy of its template as its own child when the scene runs, and
 * that a spot with no template only logs a warning. The template and spot are set up in the scene
 * builder, before the first frame.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/Scene.h"
#include "modes/coinsInstiant.h"
#include "VectorAsserts.h"

namespace {

class CoinsInstiantTest : public testing_support::EngineFixture {};

TEST_F(CoinsInstiantTest, PutsACopyOfTheCoinOneMetreAboveItsSpotAsItsChild) {
  engine::SceneObject* spot = nullptr;
  startScene([&](engine::Scene& s) {
    auto& coin = s.createObject("Coin");
    coin.setTag("coins");
    // The template is hidden, but the copy must be active, so the spot has to switch it on.
    coin.setActive(false);
    coin.transform().setEulerAngles({0.0f, 45.0f, 0.0f});
    spot = &s.createObject("CoinSpot");
    spot->transform().setPosition({3.0f, 0.2f, -7.0f});
    spot->addComponent<modes::coinsInstiant>().coins = &coin;
  });
  frames(2);
  ASSERT_EQ(spot->transform().childCount(), 1u);
  engine::SceneObject& copy = spot->transform().child(0)->sceneObject();
  EXPECT_EQ(copy.name(), "Coin(Clone)");
  EXPECT_TRUE(copy.compareTag("coins"));
  EXPECT_TRUE(copy.activeInHierarchy());
  EXPECT_NEAR(copy.transform().position().x, 3.0f, 1e-5f);
  // The spot's height of 0.2 plus one metre gives 1.2; x and z stay those of the spot.
  EXPECT_NEAR(copy.transform().position().y, 1.2f, 1e-5f);
  EXPECT_NEAR(copy.transform().position().z, -7.0f, 1e-5f);
}

TEST_F(CoinsInstiantTest, WithoutATemplateItSaysSoAndPlacesNothing) {
  engine::SceneObject* spot = nullptr;
  startScene([&](engine::Scene& s) {
    spot = &s.createObject("CoinSpot");
    spot->addComponent<modes::coinsInstiant>();
  });
  frames(1);
  EXPECT_EQ(spot->transform().childCount(), 0u);
  EXPECT_TRUE(log.contains("no coin template", engine::LogLevel::Warning));
}

}  // namespace
