/*
 * Builds one mesh from the positions of a waypoint chain's children and puts it on a separate
 * scene object, which takes over the chain's pose and scale at the end of each frame. The mesh is
 * built once, on the first frame, so a point moved within the chain later does not change it. If
 * the debug view is off at that moment nothing is created, and the later steps find an empty
 * reference and do nothing.
 */
#include "modes/GizmoShower.h"

#include <memory>
#include <vector>

#include "engine/assets/MeshBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "modes/GizmoView.h"
#include "modes/WaypointDrawing.h"

namespace modes {

namespace {

constexpr float kLineThickness = 0.3f;  // metres

// The lines wear the markers' colour: white would read as road markings.
engine::MeshBuilder meshOf(const WaypointDrawing& drawing, engine::Color lineColor) {
  engine::MeshBuilder mesh;
  mesh.setColor(lineColor);
  for (const WaypointDrawing::Line& line : drawing.lines) {
    const engine::Vector3 along = line.to - line.from;
    // A line is a box centred between its ends with its depth turned along it: from z = 0 to z =
    // 10 it sits at z = 5 and is 10 long.
    mesh.setTransform((line.from + line.to) * 0.5f, engine::Quaternion::lookRotation(along));
    mesh.box(engine::Vector3::zero(), {kLineThickness, kLineThickness, along.magnitude()});
  }
  // Marks are given in the chain's space; without this reset they would be placed relative to the
  // last line.
  mesh.resetTransform();
  for (const WaypointDrawing::Mark& mark : drawing.marks) {
    mesh.setColor(mark.color);
    if (mark.shape == WaypointDrawing::Shape::Sphere) mesh.sphere(mark.at, WaypointDrawing::kSphereRadius);
    else mesh.box(mark.at, engine::Vector3::one() * WaypointDrawing::kCubeSize);
  }
  return mesh;
}

}  // namespace

void GizmoShower::onFirstFrame() {
  if (!service<GizmoView>().shown) return;
  // Drawn in the chain's own space, so the drawing only has to follow the
  // chain's pose; it is no child of the chain, which would make it a waypoint.
  std::vector<engine::Vector3> points;
  for (engine::Transform* point : transform().children()) points.push_back(point->localPosition());
  const engine::MeshBuilder mesh = meshOf(WaypointDrawing::of(points, GizmosColor), GizmosColor);
  engine::SceneObject& drawing = scene().createObject("Waypoints of " + sceneObject().name());
  auto material = std::make_shared<engine::Material>(engine::Material::colored(engine::Color::white()));
  material->unlit = true;
  drawing.addComponent<engine::MeshRenderer>(mesh.buildShared(drawing.name()), material);
  drawing_ = &drawing;
  // Poses the drawing at once instead of leaving it where it was created until the frame ends.
  onFrameEnd();
}

void GizmoShower::onFrameEnd() {
  if (engine::SceneObject* drawing = drawing_.get()) {
    drawing->transform().setPositionAndRotation(transform().position(), transform().rotation());
    drawing->transform().setLocalScale(transform().lossyScale());
  }
}

void GizmoShower::onDestroyed() {
  // The drawing is not a child of the chain, so it has to be removed here, unless its destruction
  // is already under way.
  if (engine::SceneObject* drawing = drawing_.get(); drawing && !drawing->destroyPending()) scene().destroy(*drawing);
}

}  // namespace modes
