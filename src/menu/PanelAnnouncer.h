#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace menu {

// Says in the log when its panel comes on screen, so a run without a window
// still tells what a player would have seen.
class PanelAnnouncer : public engine::Behaviour {
 public:
  std::string title;

  PanelAnnouncer() = default;
  explicit PanelAnnouncer(std::string panelTitle) : title(std::move(panelTitle)) {}
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void onEnabled() override;
};

}  // namespace menu
