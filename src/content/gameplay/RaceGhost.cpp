/*
 * Adds a replay of the stored best race to the scene. addRaceGhost loads the track, hangs a faded
 * model under a root object and gives that root a GhostDriver holding the track. Without a shelf
 * service or a recorded track it returns before creating anything.
 */
#include "content/gameplay/RaceGhost.h"

#include <optional>

#include "content/models/RickshawModel.h"
#include "engine/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "play/GhostDriver.h"
#include "play/GhostShelf.h"

namespace content {

namespace {

// See-through enough to read the road through, solid enough to follow.
constexpr float kGhostAlpha = 0.35f;

// Every surface of the model blends; its lamps only glow, they light nothing.
void makeSeeThrough(engine::SceneObject& model) {
  // Only the alpha changes, so the model keeps its own colours.
  for (engine::MeshRenderer* surface : model.getComponentsInChildren<engine::MeshRenderer>(true))
    surface->ownMaterial().color.a = kGhostAlpha;
  for (engine::Light* lamp : model.getComponentsInChildren<engine::Light>(true)) lamp->setEnabled(false);
}

}  // namespace

void addRaceGhost(engine::Scene& scene, int level, int model) {
  engine::Engine& engine = scene.engine();
  const auto* shelf = engine.services().find<play::GhostShelf>();
  if (!shelf) return;
  std::optional<play::GhostTrack> best = shelf->load(level, engine.log());
  if (!best || best->empty()) return;
  engine::SceneObject& ghost = scene.createObject("Ghost Rickshaw");
  engine::SceneObject& body = models::buildRickshawModel(scene, "Ghost Model", models::lookOf(scene, model));
  body.transform().setParent(&ghost.transform(), false);
  makeSeeThrough(body);
  // Must be read before the track is moved into the driver below, as a moved-from track no longer
  // reliably holds its times.
  const float finish = best->finishSeconds();
  ghost.addComponent<play::GhostDriver>().track = std::move(*best);
  engine.log().info("Ghost: racing your best time " + play::GhostTrack::formatTime(finish));
}

}  // namespace content
