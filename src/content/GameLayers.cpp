/*
 * Names the player, driver and traffic layers, taking the traffic slot from the game properties.
 */
#include "content/GameLayers.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "packages/racingkit/GameProperties.h"

namespace content {

void GameLayers::name(engine::Layers& layers, const packages::GameProperties& properties, engine::Log& log) {
  layers.setLayerName(kPlayer, kPlayerName);
  layers.setLayerName(kAi, kAiName);
  const int traffic = properties.trafficCarLayer;
  const std::string& taken = layers.layerToName(traffic);
  // The fixed names are set first, so a traffic slot of 8 finds "Player" here, warns and replaces
  // it. A slot already named "TrafficCar" brings no warning.
  if (!taken.empty() && taken != kTrafficCarName)
    log.warning("gameProperties.trafficCarLayer: layer " + std::to_string(traffic) + " is already \"" + taken +
                "\"; it is renamed \"" + kTrafficCarName + "\"");
  layers.setLayerName(traffic, kTrafficCarName);
}

}  // namespace content
