#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/SkyMaterial.h"

namespace engine {

// The look of the world outside any one object: sky, ambient light and fog.
// One per game (engine.services()); a scene's builder or its dressing
// behaviour sets it when the scene starts.
struct RenderSettings {
  std::shared_ptr<SkyMaterial> skybox = std::make_shared<SkyMaterial>(*SkyMaterial::preset("day"));
  // Light that reaches every surface from the sky, brighter on faces turned up.
  Color ambientSkyColor = Color::fromHex(0x8A9BB0);
  bool fog = true;
  Color fogColor = Color::fromHex(0xCBE6F5);
  float fogStartDistance = 60.0f;
  float fogEndDistance = 300.0f;

  void resetToDefaults() { *this = RenderSettings{}; }
  // Puts up another sky, and distance fades into its horizon: a night sky
  // behind the day's pale haze would show a bright band along the ground.
  void showSky(std::shared_ptr<SkyMaterial> sky) {
    fogColor = sky->horizon;
    skybox = std::move(sky);
  }
};

// The drawable area in pixels, kept up to date by the window (and by
// offscreen renderers); headless runs keep the default size.
struct Screen {
  int width = 1280;
  int height = 720;
};

}  // namespace engine
