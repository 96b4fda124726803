#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

// One texture slot: a procedural texture by name ("checker", "asphalt",
// "brick", "noise", "stripes", "tiles", "tarmac", "plaster"; empty for none), how often it repeats across
// the uv square, and an offset that scrolling materials move every frame.
struct TextureSlot {
  std::string texture;
  Vector2 scale{1.0f, 1.0f};
  Vector2 offset;
};

// How a surface looks: a base colour times the vertex colours and up to two
// textures, lit by the scene's lights, plus emission for lamps and signs that
// glow by themselves.
struct Material {
  std::string name;
  Color color = Color::white();
  TextureSlot mainTexture;
  TextureSlot detailTexture;
  Color emission = Color::black();
  // Ignores lights and fog: lamp lenses, the sun disc of a sign, UI-like props.
  bool unlit = false;
  // Textures laid by world position instead of the faces' own uvs, each face
  // from the side it looks at, with the slots' scale as repeats per metre: a
  // 300 m street and a 3 m kerb then show the same grain, never stretched.
  bool worldUvs = false;

  static Material colored(Color c) {
    Material m;
    m.color = c;
    return m;
  }
  static Material textured(std::string texture, Color c = Color::white(), Vector2 scale = {1.0f, 1.0f}) {
    Material m;
    m.color = c;
    m.mainTexture.texture = std::move(texture);
    m.mainTexture.scale = scale;
    return m;
  }
  // A texture laid by world position, `repeatsPerMetre` times a metre.
  static Material worldTextured(std::string texture, Color c, float repeatsPerMetre) {
    Material m = textured(std::move(texture), c, {repeatsPerMetre, repeatsPerMetre});
    m.worldUvs = true;
    return m;
  }
};

}  // namespace engine
