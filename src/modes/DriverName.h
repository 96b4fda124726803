#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/KeptLookup.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class UIText;
class WorldLabel;
}  // namespace engine

namespace modes {

// A racer's name and current rank, shown on labels above it.
class DriverName : public engine::Behaviour {
 public:
  std::string name;
  std::int32_t position = 0;  // 1 = leading; written by the racing handler
  std::int32_t posEnd = 0;    // the rank held on finishing
  // Label objects above the racer; each shows its text through a world label
  // or a UI text on it. The rank reads "1st", "2nd"...; none before the race ranks anyone.
  engine::Ref<engine::SceneObject> pos;
  engine::Ref<engine::SceneObject> namePos;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override {
    pos.remap(map);
    namePos.remap(map);
  }

  void onFrame() override;

  // "1st", "2nd", "3rd", "4th", "11th", "21st"...; empty for no rank (0).
  static std::string rankText(std::int32_t rank);

 private:
  // The ways a label object shows text.
  struct LabelFaces {
    engine::UIText* text = nullptr;
    engine::WorldLabel* worldLabel = nullptr;
  };
  using KeptFaces = engine::KeptAnswerAbout<engine::SceneObject, LabelFaces>;
  static void showOn(const engine::Ref<engine::SceneObject>& label, const KeptFaces& faces, const std::string& text);

  KeptFaces posFaces_;
  KeptFaces namePosFaces_;
  // The rank's text, made again only when the rank moves.
  std::int32_t shownRank_ = 0;
  std::string shownRankText_;
};

}  // namespace modes
