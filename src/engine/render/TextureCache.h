#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/GlResources.h"

namespace engine {

class Log;

// Procedural textures by name, made on the GPU the first time a surface asks.
class TextureCache {
 public:
  explicit TextureCache(Log& log) : log_(log) {}
  // 0 for no name, or for a name no texture has (said once in the log).
  GLuint get(const std::string& name);

 private:
  Log& log_;
  std::unordered_map<std::string, gl::Texture> textures_;
  std::unordered_set<std::string> warned_;
};

}  // namespace engine
