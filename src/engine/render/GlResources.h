#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"

namespace engine::gl {

// One owner for each GL object; moving hands the name over, the destructor
// deletes it. They must die while their context is still current.
template <class Traits>
class Handle {
 public:
  Handle() = default;
  explicit Handle(GLuint id) : id_(id) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle(Handle&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
  Handle& operator=(Handle&& o) noexcept {
    if (this != &o) {
      reset();
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  ~Handle() { reset(); }

  GLuint id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void reset() {
    if (id_ != 0) Traits::destroy(id_);
    id_ = 0;
  }
  static Handle create() { return Handle(Traits::create()); }

 private:
  GLuint id_ = 0;
};

struct BufferTraits {
  static GLuint create() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return id;
  }
  static void destroy(GLuint id) { glDeleteBuffers(1, &id); }
};
struct VertexArrayTraits {
  static GLuint create() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return id;
  }
  static void destroy(GLuint id) { glDeleteVertexArrays(1, &id); }
};
struct TextureTraits {
  static GLuint create() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return id;
  }
  static void destroy(GLuint id) { glDeleteTextures(1, &id); }
};
struct ProgramTraits {
  static GLuint create() { return glCreateProgram(); }
  static void destroy(GLuint id) { glDeleteProgram(id); }
};

using Buffer = Handle<BufferTraits>;
using VertexArray = Handle<VertexArrayTraits>;
using Texture = Handle<TextureTraits>;
using Program = Handle<ProgramTraits>;

// Uploads vertices rebuilt every frame into `buffer`, growing it only when they
// outgrow it (`capacityFloats` remembers its size), and leaves `vertexArray` bound.
void uploadStreamed(const VertexArray& vertexArray, const Buffer& buffer, const std::vector<float>& vertices,
                    std::size_t& capacityFloats);

// Compiles and links, then lets the compiler go; on failure returns an empty
// program and fills error.
Program buildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

// Lets the driver drop what it keeps for compiling shaders (on Mesa, the GLSL
// built-in function library: several MiB held for the whole run after the
// first compile); the next compile loads it again. buildProgram calls it
// after each build; the window calls it once a frame for programs built
// without it (the GUI's). Does nothing where the GL lacks the call.
void releaseShaderCompiler();

// A colour uniform without its alpha (the shaders' vec3 colours).
inline void setColor3(GLint location, Color c) { glUniform3f(location, c.r, c.g, c.b); }

}  // namespace engine::gl
