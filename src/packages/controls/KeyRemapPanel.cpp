/*
 * Moves an action to another key in three steps: listen() picks a row, onFrame() waits for a
 * usable key, and takeKey() binds and saves it. The steps share listening_, which holds the
 * waiting row's index and is empty when no row waits. Choosing a row, cancelling and taking a key
 * each finish in refresh(), which works out the conflicts afresh and rewrites captions, colours
 * and the status line from the settings.
 */
#include "packages/controls/KeyRemapPanel.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/ReferenceCheck.h"
#include "packages/controls/KeyBindings.h"
#include "packages/vehicle/VehicleSettings.h"

namespace packages {

namespace {

const char* labelOf(const std::string& action) {
  for (const BindableAction& a : bindableActions())
    if (action == a.id) return a.label;
  return "";
}

}  // namespace

void KeyRemapPanel::remapReferences(const engine::CloneMap& map) {
  for (Row& row : rows) {
    row.face.remap(map);
    row.key.remap(map);
  }
  status.remap(map);
}

void KeyRemapPanel::listRequiredReferences(engine::ReferenceCheck& check) const {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    check.require("rows[" + std::to_string(i) + "].face", rows[i].face);
    check.require("rows[" + std::to_string(i) + "].key", rows[i].key);
  }
  check.require("status", status);
}

void KeyRemapPanel::onEnabled() {
  listening_.reset();
  refresh();
}

void KeyRemapPanel::listen(std::size_t index) {
  if (index >= rows.size()) return;
  listening_ = index;
  refresh();
}

bool KeyRemapPanel::marked(std::size_t index) const { return index < conflicted_.size() && conflicted_[index]; }

void KeyRemapPanel::onFrame() {
  if (!listening_) return;
  // The keys of one frame arrive unordered: the cancel key wins, else the first name.
  const auto& down = input().keysDown();
  if (down.count(cancelKey)) {
    listening_.reset();
    refresh();
    return;
  }
  // If only ignored keys are down, nothing is taken and the row goes on waiting in the next frame.
  std::vector<std::string> taken;
  for (const std::string& key : down)
    if (std::find(ignoredKeys.begin(), ignoredKeys.end(), key) == ignoredKeys.end()) taken.push_back(key);
  // Taking the smallest name makes the result independent of the set's order: with "g" and "b"
  // down together, "b" is bound.
  if (!taken.empty()) takeKey(*std::min_element(taken.begin(), taken.end()));
}

// Needs a waiting row, since it dereferences listening_; onFrame() returns early when there is
// none.
void KeyRemapPanel::takeKey(const std::string& key) {
  VehicleSettings& settings = service<VehicleSettings>();
  const Row& row = rows[*listening_];
  // Cleared before refresh(), or the row would still show the prompt instead of its new key.
  listening_.reset();
  if (rebind(settings, row.action, key))
    if (const auto* file = engine().services().find<KeyBindingsFile>()) file->save(settings, log());
  refresh();
}

void KeyRemapPanel::refresh() {
  const VehicleSettings& settings = service<VehicleSettings>();
  const std::vector<KeyConflict> conflicts = keyConflicts(settings);
  conflicted_.assign(rows.size(), false);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (const KeyConflict& c : conflicts)
      if (std::find(c.actions.begin(), c.actions.end(), rows[i].action) != c.actions.end()) conflicted_[i] = true;
    // An empty listening_ equals no index, so then no row counts as waiting.
    const bool waiting = listening_ == i;
    if (rows[i].key) rows[i].key->text = waiting ? "press a key" : keyCaption(boundKey(settings, rows[i].action));
    if (rows[i].face) rows[i].face->color = waiting ? listeningColour : conflicted_[i] ? conflictColour : keyColour;
  }
  if (!status) return;
  if (listening_)
    status->text = std::string("Press the new key for ") + labelOf(rows[*listening_].action) + " (Esc cancels)";
  else if (!conflicts.empty())
    status->text = "Keys in red do two things: click one and give it a key of its own";
  else
    status->text = "Click a key to change it; the pad follows the actions";
}

}  // namespace packages
