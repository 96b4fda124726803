#include "engine/window/ImGuiLayer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/window/Window.h"

namespace engine {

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
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
