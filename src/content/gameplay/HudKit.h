#pragma once

#include <string>
#include <utility>

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIBuilders.h"
#include "engine/ui/UIButton.h"

namespace content {

// The colours every gameplay HUD shares, so the racing, highway and carrier
// screens read as one game.
inline constexpr engine::Color kHudPanel = engine::Color::fromHex(0x1F2A44);
inline constexpr engine::Color kHudButton = engine::Color::fromHex(0xF4B400);
inline constexpr engine::Color kHudGold = engine::Color::fromHex(0xFFD34D);

// Built switched off: the behaviour it is wired to shows it when its time comes.
inline engine::SceneObject& hidden(engine::SceneObject& object) {
  object.setActive(false);
  return object;
}

// A button that calls a behaviour's bound method by name, as the scene's
// buttons do; it does nothing once the behaviour is gone.
template <class T>
engine::UIButton& methodButton(engine::SceneObject& parent, const std::string& label,
                               const engine::ui::Layout& layout, T& target, const char* method,
                               std::string sprite = {}, engine::Color colour = kHudButton) {
  engine::Ref<T> who = &target;
  return engine::ui::makeButton(parent, label + " Button", layout, label,
                                [who, name = std::string(method)] {
                                  if (who) who->callMethod(name);
                                },
                                std::move(sprite), colour);
}

}  // namespace content
