#pragma once

namespace engine {
class Layers;
class Log;
}  // namespace engine

namespace packages {
struct GameProperties;
}

namespace content {

// The layers this game names beyond the engine's own: the player's rickshaw,
// the computer drivers and the highway traffic. The traffic's slot is the one
// the racing kit's game properties give.
struct GameLayers {
  static constexpr const char* kPlayerName = "Player";
  static constexpr const char* kAiName = "Ai";
  static constexpr const char* kTrafficCarName = "TrafficCar";
  static constexpr int kPlayer = 8;
  static constexpr int kAi = 10;

  // Names the game's layers. A traffic slot that would take a layer already
  // named is logged and named all the same, since the data asked for it.
  static void name(engine::Layers& layers, const packages::GameProperties& properties, engine::Log& log);
};

}  // namespace content
