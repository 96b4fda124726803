/*
 * Schedules a single delayed call by its bound name; the layer is looked up only when that call
 * runs.
 */
#include "modes/layerchange.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "engine/scene/SceneObject.h"

namespace modes {

layerchange::layerchange() { bindMethod("invokelayer", &layerchange::invokelayer); }

void layerchange::onFirstFrame() { invoke("invokelayer", kDelay); }

void layerchange::invokelayer() {
  const int layer = engine::Layers::of(engine()).nameToLayer(kLayerName);
  // A negative index marks an unknown name and must not reach setLayer.
  if (layer < 0) {
    log().warning("layerchange on \"" + sceneObject().name() + "\": no layer is named \"" + kLayerName +
                  "\", so it keeps its layer");
    return;
  }
  sceneObject().setLayer(layer);
}

}  // namespace modes
