/*
 * Gives unsaved progress a last chance to reach its file and logs what is still left out.
 */
#include "app/UnsavedProgressReport.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/store/ProgressStore.h"

namespace app {

namespace {

// Enough names to tell a player what was lost without a wall of keys.
constexpr std::size_t kKeysNamed = 6;

std::string listOf(const std::vector<std::string>& keys) {
  std::string text;
  // Eight keys a to h give "a, b, c, d, e, f and 2 more"; exactly six give no tail.
  for (std::size_t i = 0; i < keys.size() && i < kKeysNamed; ++i) text += (i == 0 ? "" : ", ") + keys[i];
  if (keys.size() > kKeysNamed) text += " and " + std::to_string(keys.size() - kKeysNamed) + " more";
  return text;
}

}  // namespace

bool reportUnsavedProgress(engine::Engine& engine) {
  engine::ProgressStore& store = engine.store();
  // The retry comes first, so the keys and the reason read below describe what remains after it.
  if (store.retrySave()) return false;
  const std::string& why = store.saveProblem();
  engine.log().error("Progress not saved: " + listOf(store.unsavedKeys()) + (why.empty() ? "" : " (" + why + ")") +
                     "; the progress file keeps what it held before these changes");
  return true;
}

}  // namespace app
