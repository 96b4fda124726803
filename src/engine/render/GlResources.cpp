/*
 * Builds shader programs and streams vertex data for the renderer. A build compiles both stages,
 * links them and hands back an owning handle; a failure at any stage yields an empty handle and a
 * message naming that stage. The compiler is released after each build, failed or not. These
 * functions act on the current GL context, so one must be current before any call.
 */
#include "engine/render/GlResources.h"

#include <vector>

namespace engine::gl {
namespace {

GLuint compile(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so text.data() is a valid C string even when the driver has no log.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + text.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

Program compileAndLink(const char* vertexSource, const char* fragmentSource, std::string& error) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return {};
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return {};
  }
  Program program = Program::create();
  glAttachShader(program.id(), vs);
  glAttachShader(program.id(), fs);
  glLinkProgram(program.id());
  // A shader still attached lives on with its program, compiled code and all;
  // the linked program needs neither once linking is done.
  glDetachShader(program.id(), vs);
  glDetachShader(program.id(), fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program.id(), GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program.id(), GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetProgramInfoLog(program.id(), length, nullptr, text.data());
    error = std::string("link: ") + text.data();
    // Returning drops the local handle, which deletes the failed program.
    return {};
  }
  return program;
}

}  // namespace

Program buildProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
  Program program = compileAndLink(vertexSource, fragmentSource, error);
  // Loading the compiler again for the next build costs about a millisecond;
  // keeping it loaded costs its memory for the whole run.
  releaseShaderCompiler();
  return program;
}

void releaseShaderCompiler() {
  constexpr int kFirstVersionWithRelease = 41;  // GL 4.1, or ES 2 compatibility before it
  // Asked once, on the first call, and remembered for the rest of the run.
  static const bool available =
      epoxy_gl_version() >= kFirstVersionWithRelease || epoxy_has_gl_extension("GL_ARB_ES2_compatibility");
  if (available) glReleaseShaderCompiler();
}

void uploadStreamed(const VertexArray& vertexArray, const Buffer& buffer, const std::vector<float>& vertices,
                    std::size_t& capacityFloats) {
  glBindVertexArray(vertexArray.id());
  // The array buffer binding isn't part of the vertex array's state, so it needs its own bind.
  glBindBuffer(GL_ARRAY_BUFFER, buffer.id());
  const auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(float));
  // Capacity counts floats, not bytes, and must start at 0 for a buffer without storage. Going
  // from 600 to 900 floats reallocates 3600 bytes; a later 300 overwrite only the first 1200,
  // leaving old vertices behind them, so draw only the count just uploaded.
  if (vertices.size() > capacityFloats) {
    glBufferData(GL_ARRAY_BUFFER, bytes, vertices.data(), GL_STREAM_DRAW);
    capacityFloats = vertices.size();
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
  }
}

}  // namespace engine::gl
