/*
 * Checks how GameLayers::name fills the engine's layer table with the player, the AI racers and
 * the traffic, whose slot the game properties choose. One test gives the traffic a slot nobody
 * holds, the other a slot the engine uses itself, and the log tells whether a clash was noticed.
 */
#include <gtest/gtest.h>

#include "content/GameLayers.h"
#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "packages/racingkit/GameProperties.h"

namespace {

using content::GameLayers;

TEST(GameLayersTest, TheRacersAndTheTrafficGetTheirSlotsBesideTheEnginesOwn) {
  engine::Layers layers;
  engine::Log log;
  packages::GameProperties properties;
  properties.trafficCarLayer = 12;
  GameLayers::name(layers, properties, log);
  EXPECT_EQ(layers.nameToLayer("Player"), GameLayers::kPlayer);
  EXPECT_EQ(layers.nameToLayer("Ai"), GameLayers::kAi);
  EXPECT_EQ(layers.nameToLayer("TrafficCar"), 12);
  EXPECT_EQ(layers.nameToLayer("Light"), engine::Layers::kLight);
  EXPECT_TRUE(log.lines().empty());
  // Naming again (a second load of the records) changes nothing and says nothing.
  GameLayers::name(layers, properties, log);
  EXPECT_EQ(layers.nameToLayer("TrafficCar"), 12);
  EXPECT_TRUE(log.lines().empty());
}

TEST(GameLayersTest, TrafficOnATakenSlotIsLoggedAndStillNamed) {
  engine::Layers layers;
  engine::Log log;
  packages::GameProperties properties;
  // Water is one of the engine's own slots, which forces the clash; the traffic name still wins
  // the slot.
  properties.trafficCarLayer = engine::Layers::kWater;
  GameLayers::name(layers, properties, log);
  EXPECT_EQ(layers.nameToLayer("TrafficCar"), engine::Layers::kWater);
  EXPECT_EQ(log.count("gameProperties.trafficCarLayer", engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.contains("\"Water\""));
}

}  // namespace
