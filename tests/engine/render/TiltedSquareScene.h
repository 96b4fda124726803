#pragma once

#include <memory>

#include "engine/assets/MeshBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace render_testing {

// A flat unlit red square turned 30 degrees on its face over black, seen
// straight on: its slanted edges show in-between shades only where a picture
// was smoothed, multisampled or scaled up.
inline void addTiltedRedSquare(engine::Scene& s) {
  engine::MeshBuilder b;
  b.box({}, {2.0f, 2.0f, 0.1f});
  auto material = std::make_shared<engine::Material>(engine::Material::colored(engine::Color::red()));
  material->unlit = true;
  auto& square = s.createObject("Square");
  square.transform().setRotation(engine::Quaternion::euler(0.0f, 0.0f, 30.0f));
  square.addComponent<engine::MeshRenderer>(b.buildShared("square"), material);
  auto& cam = s.createObject("Camera");
  cam.transform().setPosition({0.0f, 0.0f, -6.0f});
  auto& camera = cam.addComponent<engine::Camera>();
  camera.clear = engine::CameraClear::SolidColor;
  camera.backgroundColor = engine::Color::black();
}

}  // namespace render_testing
