/*
 * Adds a dim directional fill light and a sky component to the scene, then loads that component
 * with a skybox material and three colours for each of four looks. The caller's sun and the new
 * fill are handed over by address, so both lights must exist for as long as the sky uses them.
 */
#include "content/models/EnvironmentSky.h"

#include <memory>

#include "engine/render/Light.h"
#include "engine/render/SkyMaterial.h"
#include "engine/scene/Scene.h"
#include "play/SkyBox.h"

namespace content::models {

using engine::Color;

play::SkyBox& addEnvironmentSky(engine::Scene& scene, engine::Light& sun) {
  engine::SceneObject& fillObject = scene.createObject("Fill Light");
  fillObject.transform().setEulerAngles({25.0f, 160.0f, 0.0f});
  auto& fill = fillObject.addComponent<engine::Light>(engine::LightType::Directional);
  fill.intensity = 0.3f;

  auto& sky = scene.createObject("SkyBox").addComponent<play::SkyBox>();
  // Each call copies the preset into a new material, so a change made to the sky's copy leaves the
  // engine's preset alone. The name must yield a material, as the result is dereferenced at once.
  auto preset = [](const char* name) { return std::make_shared<engine::SkyMaterial>(*engine::SkyMaterial::preset(name)); };
  sky.DayBox = preset("day");
  sky.NightBox = preset("night");
  sky.DestBox = preset("desert");
  sky.SnowBox = preset("snow");
  sky.Dirtection_light1 = &sun;
  sky.Dirtection_light2 = &fill;
  // Noon: white sun, a cool sky fill.
  sky.sunny_color = Color::fromHex(0x8A9BB0);
  sky.sunny_Dirtection1 = Color::fromHex(0xFFF4DE);
  sky.sunny_Dirtection2 = Color::fromHex(0xB9D4FF);
  // Night: blue moonlight and a deep blue ambient.
  sky.Night_color = Color::fromHex(0x1C2540);
  sky.Night_Dirtection1 = Color::fromHex(0x9FB4FF);
  sky.Night_Dirtection2 = Color::fromHex(0x405A9A);
  // Desert: amber sun, warm dusty bounce.
  sky.Dest_color = Color::fromHex(0xA88560);
  sky.Dest_Dirtection1 = Color::fromHex(0xFFD39A);
  sky.Dest_Dirtection2 = Color::fromHex(0xF0C08A);
  // Snow: pale, even, slightly blue.
  sky.Snow_color = Color::fromHex(0xA9B8C8);
  sky.Snow_Dirtection1 = Color::fromHex(0xF2F6FF);
  sky.Snow_Dirtection2 = Color::fromHex(0xD0DCEA);
  return sky;
}

}  // namespace content::models
