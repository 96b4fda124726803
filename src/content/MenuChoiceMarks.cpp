/*
 * Asks for the choice once per refresh and switches each live mark, so an index of -1 turns all
 * off.
 */
#include "content/MenuChoiceMarks.h"

namespace content {

void MenuChoiceMarks::remapReferences(const engine::CloneMap& map) {
  for (auto& mark : marks) mark.remap(map);
}

void MenuChoiceMarks::refresh() {
  const int lit = chosen ? chosen(*this) : -1;
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (engine::SceneObject* mark = marks[i].get()) mark->setActive(static_cast<int>(i) == lit);
}

}  // namespace content
