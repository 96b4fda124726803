/*
 * Turns a texture name into a GL texture id, making and uploading the image on the first request
 * and answering from the map after that. A name that yields no image is not stored, so it is tried
 * again on each call.
 */
#include "engine/render/TextureCache.h"

#include "engine/Engine.h"
#include "engine/render/ProceduralTexture.h"

namespace engine {

GLuint TextureCache::get(const std::string& name) {
  if (name.empty()) return 0;
  if (auto it = textures_.find(name); it != textures_.end()) return it->second.id();
  const TextureImage image = ProceduralTexture::make(name);
  if (image.width == 0) {
    if (warned_.insert(name).second) {
      log_.warning("Renderer: no texture named \"" + name + "\"; the surface is drawn in its colour only");
    }
    return 0;
  }
  gl::Texture tex = gl::Texture::create();
  glBindTexture(GL_TEXTURE_2D, tex.id());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // The minifying filter below reads the mipmaps; without them the texture would be incomplete.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Read before the move, which hands the GL texture to the map.
  const GLuint id = tex.id();
  textures_.emplace(name, std::move(tex));
  return id;
}

}  // namespace engine
