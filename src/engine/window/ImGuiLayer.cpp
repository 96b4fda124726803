#include "engine/window/ImGuiLayer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlResources.h"
#include "engine/window/ConvexFillCuts.h"
#include "engine/window/Window.h"

namespace engine {
namespace {

// The GL backend uploads the glyph atlas as RGBA (white, coverage in alpha),
// and the atlas keeps its two CPU copies and the font files for a rebuild
// this game never does: together 20 MB for three faces. One red channel read
// through a swizzle as (1, 1, 1, coverage) samples exactly the same texels at a
// quarter of the driver's memory, and the CPU copies can go.
void keepFontAtlasOnlyInTheDriver(ImFontAtlas& atlas) {
  unsigned char* coverage = nullptr;
  int width = 0, height = 0;
  atlas.GetTexDataAsAlpha8(&coverage, &width, &height);
  const auto texture = static_cast<GLuint>(reinterpret_cast<std::intptr_t>(atlas.TexID));
  if (coverage && texture != 0 && !atlas.TexPixelsUseColors) {
    GLint boundTexture = 0, unpackAlignment = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
    const GLint whiteWithCoverage[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, whiteWithCoverage);
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
  }
  atlas.ClearTexData();
  atlas.ClearInputData();
}

}  // namespace

std::unique_ptr<ImGuiLayer> ImGuiLayer::create(Window& window, Log& log) {
  IMGUI_CHECKVERSION();
  std::unique_ptr<ImGuiLayer> layer(new ImGuiLayer(window));
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGuiContext* ctx = ImGui::CreateContext();
  ImGui::SetCurrentContext(ctx);
  ImGuiIO& io = ImGui::GetIO();
  // No imgui.ini in the player's working folder.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  // The game's UI face; ImGui's built-in bitmap font stays as the fallback.
  const char* face = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const char* boldFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  auto readable = [](const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (f) std::fclose(f);
    return f != nullptr;
  };
  if (readable(face)) {
    io.Fonts->AddFontFromFileTTF(face, 18.0f);
    layer->fonts_.regular = io.Fonts->AddFontFromFileTTF(face, 40.0f);
  } else {
    log.warning("GUI: no font at " + std::string(face) + "; texts use ImGui's built-in font");
  }
  layer->fonts_.bold = readable(boldFace) ? io.Fonts->AddFontFromFileTTF(boldFace, 64.0f) : layer->fonts_.regular;
  ImGui::GetStyle().WindowRounding = 8.0f;
  ImGui::GetStyle().FrameRounding = 6.0f;
  if (!ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext()) ||
      !ImGui_ImplOpenGL3_Init("#version 330 core")) {
    log.error("GUI: Dear ImGui could not start on this window");
    ImGui::DestroyContext(ctx);
    ImGui::SetCurrentContext(previous);
    return nullptr;
  }
  layer->context_ = ctx;
  return layer;
}

ImGuiLayer::~ImGuiLayer() {
  if (!context_) return;
  ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(static_cast<ImGuiContext*>(context_));
}

void ImGuiLayer::beginFrame(bool focused, float pointerX, float pointerY, bool pointerHeld) {
  ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
  ImGui_ImplOpenGL3_NewFrame();
  // The backend makes its font texture and its programs in its first frame.
  if (!fontAtlasInDriverOnly_) {
    keepFontAtlasOnlyInTheDriver(*ImGui::GetIO().Fonts);
    gl::releaseShaderCompiler();  // its programs are not built through gl::buildProgram
    fontAtlasInDriverOnly_ = true;
  }
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  // Without focus (offscreen, scripted runs) the backend sees no mouse.
  io.DisplaySize = ImVec2(static_cast<float>(window_.drawableWidth()), static_cast<float>(window_.drawableHeight()));
  if (!focused) {
    io.MousePos = ImVec2(pointerX, pointerY);
    io.MouseDown[0] = pointerHeld;
  }
  ImGui::NewFrame();
}

void ImGuiLayer::endFrame() {
  ImGui::Render();
  ImDrawData* drawn = ImGui::GetDrawData();
  // The same pixels in fewer of a software GL's blocks (see ConvexFillCuts.h).
  for (int i = 0; i < drawn->CmdListsCount; ++i) recutConvexFills(*drawn->CmdLists[i]);
  ImGui_ImplOpenGL3_RenderDrawData(drawn);
}

}  // namespace engine
