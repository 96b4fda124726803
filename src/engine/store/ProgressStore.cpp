/*
 * Serves reads from a map in memory and carries changes on to an SQLite file. A set goes through
 * put, which updates values_ and, for a store that has or was meant to have a file, notes the key
 * in unsaved_. Outside a Batch the save follows at once; inside one it waits until the outermost
 * Batch ends. writeUnsaved puts the pending keys in one transaction, and unsaved_ is cleared only
 * after the commit, so a failed save leaves its keys for the next attempt.
 */
#include "engine/store/ProgressStore.h"

#include "engine/core/Assert.h"
#include "engine/store/StoreFiles.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <utility>

namespace engine {

namespace {

// These names are stored in the file and must match both the table's CHECK constraint and the
// names loadValues compares with.
constexpr std::string_view kKindInt = "int";
constexpr std::string_view kKindFloat = "float";
constexpr std::string_view kKindString = "string";

}  // namespace

// The hash map has no stable order; sorting by its unique keys makes the result repeatable.
std::vector<std::pair<std::string, ProgressStore::Value>> ProgressStore::entries() const {
  std::vector<std::pair<std::string, Value>> all(values_.begin(), values_.end());
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return all;
}

std::int32_t ProgressStore::getInt(std::string_view key, std::int32_t fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // Kinds are not converted: a key holding the int 5 gives getFloat its fallback, not 5.0.
  const auto* value = std::get_if<std::int32_t>(&it->second);
  return value != nullptr ? *value : fallback;
}

float ProgressStore::getFloat(std::string_view key, float fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* value = std::get_if<float>(&it->second);
  return value != nullptr ? *value : fallback;
}

std::string ProgressStore::getString(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    if (const auto* value = std::get_if<std::string>(&it->second)) return *value;
  }
  return std::string(fallback);
}

std::vector<std::string> ProgressStore::unsavedKeys() const {
  std::vector<std::string> keys(unsaved_.begin(), unsaved_.end());
  std::sort(keys.begin(), keys.end());
  return keys;
}

bool ProgressStore::retrySave() {
  // While a Batch is open nothing is written, so pending changes make this return false.
  if (!unsaved_.empty() && openBatches_ == 0) saveUnsaved();
  return unsaved_.empty();
}

std::map<std::string, std::string> ProgressStore::describeValues() const {
  std::map<std::string, std::string> described;
  for (const auto& [key, value] : values_) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      described.emplace(key, "int " + std::to_string(*number));
    } else if (const auto* real = std::get_if<float>(&value)) {
      // The bits are printed as a decimal number, so 0.5 (0x3F000000) becomes "float 1056964608".
      described.emplace(key, "float " + std::to_string(std::bit_cast<std::uint32_t>(*real)));
    } else {
      described.emplace(key, "string " + std::get<std::string>(value));
    }
  }
  return described;
}

bool ProgressStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void ProgressStore::setInt(std::string_view key, std::int32_t value) { put(key, value); }

void ProgressStore::setFloat(std::string_view key, float value) { put(key, value); }

void ProgressStore::setString(std::string_view key, std::string_view value) { put(key, std::string(value)); }

ProgressStore::Batch::Batch(ProgressStore& store) : store_(store) { ++store_.openBatches_; }

ProgressStore::Batch::~Batch() {
  RICKSHAW_ASSERT(store_.openBatches_ > 0, "a progress batch ended that was never begun");
  // With two nested batches the inner end takes the count from 2 to 1 and saves nothing; the outer
  // end reaches 0 and saves.
  if (--store_.openBatches_ == 0 && !store_.unsaved_.empty()) store_.saveUnsaved();
}

void ProgressStore::injectWriteFault(WriteFault fault, std::size_t atWrite) {
  // Replaces any earlier fault. With atWrite 0 the very next write fails; with 2, two writes pass
  // first.
  injectedFault_ = std::make_unique<InjectedFault>(InjectedFault{fault, atWrite, false});
}

// Each call uses up one write of the countdown, so call it exactly once per write. Fail disarms
// itself after hitting, which lets a retry succeed; Kill keeps hitting.
bool ProgressStore::injectedFaultHits() {
  if (!injectedFault_) return false;
  InjectedFault& fault = *injectedFault_;
  if (fault.killed) return true;
  if (fault.writesLeft > 0) {
    --fault.writesLeft;
    return false;
  }
  if (fault.kind == WriteFault::Kill) fault.killed = true;
  else injectedFault_.reset();
  return true;
}

void ProgressStore::put(std::string_view key, Value value) {
  const auto same = [](const Value& a, const Value& b) {
    // Values of different kinds always differ, and this check also keeps the std::get<float> below
    // from throwing.
    if (a.index() != b.index()) return false;
    // Bitwise for floats: -0 and NaN must be saved as they were given.
    if (const auto* fa = std::get_if<float>(&a)) return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
  };

  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (same(it->second, value)) {
    // The menu rewrites some keys on every visit; the file already has them.
    // A failing save still gets its retry.
    if (!unsaved_.empty() && openBatches_ == 0) saveUnsaved();
    return;
  } else {
    it->second = std::move(value);
  }
  // A store that is in memory on purpose tracks nothing. One that was meant for a file still
  // records the key, so hasUnsavedChanges reports it.
  if (!db_ && !meantToSave_) return;
  if (unsaved_.find(key) == unsaved_.end()) unsaved_.emplace(key);
  if (openBatches_ == 0) saveUnsaved();
}

void ProgressStore::saveUnsaved() {
  if (!db_) return;
  if (writeUnsaved()) {
    unsaved_.clear();
    saveProblem_.clear();
    if (reportedWriteFailure_) {
      reportedWriteFailure_ = false;
      log_.info("Progress is being saved to " + file_.string() + " again.");
    }
  }
}

bool ProgressStore::writeUnsaved() {
  // Takes the error text first, because a successful rollback would replace it on the connection.
  // SQLite may already have rolled back by itself, and a failed BEGIN opens no transaction, hence
  // the inTransaction check.
  const auto fail = [this](SqliteStatement& failed, bool injected = false) {
    const std::string why = injected ? std::string("write stopped by a test") : store_files::oneLine(db_.errorMessage());
    saveProblem_ = "the last save to " + file_.string() + " failed (" + why + ")";
    failed.reset();
    if (db_.inTransaction()) {
      rollback_.step();
      rollback_.reset();
    }
    // One line per outage: a full disk must not flood the log on every set.
    if (!reportedWriteFailure_) {
      reportedWriteFailure_ = true;
      log_.error("Could not save progress to " + file_.string() + " (" + why +
                 "); the game keeps the changes in memory and tries again on the next change.");
    }
    return false;
  };

  if (begin_.step() != SQLITE_DONE) return fail(begin_);
  begin_.reset();
  for (const std::string& key : unsaved_) {
    const auto found = values_.find(key);
    if (found == values_.end()) continue;  // every unsaved key has a value; keep the save going anyway
    const Value& value = found->second;
    upsert_.bindText(1, key);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      upsert_.bindText(2, kKindInt);
      upsert_.bindInt64(3, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
      // Saved as its bit pattern: every float, -0 and NaN included, comes back
      // exactly, which a REAL column does not promise.
      upsert_.bindText(2, kKindFloat);
      // Signed, so the number passes the int32 range check on loading: 1.0 is stored as 1065353216
      // and -0 as -2147483648.
      upsert_.bindInt64(3, std::bit_cast<std::int32_t>(*real));
    } else {
      upsert_.bindText(2, kKindString);
      upsert_.bindText(3, std::get<std::string>(value));
    }
    // Asked before the step, so an injected fault stops this key from being written at all.
    if (injectedFaultHits()) return fail(upsert_, true);
    if (upsert_.step() != SQLITE_DONE) return fail(upsert_);
    // SQLite refuses new bindings on a statement that has been stepped but not reset, so the next
    // key depends on this.
    upsert_.reset();
    ++writesMade_;
  }
  // Prepared only when the file has an identity row. Running it inside the transaction makes the
  // count and the values commit or roll back together.
  if (countSave_) {
    if (countSave_.step() != SQLITE_DONE) return fail(countSave_);
    countSave_.reset();
  }
  if (injectedFaultHits()) return fail(commit_, true);
  if (commit_.step() != SQLITE_DONE) return fail(commit_);
  commit_.reset();
  // The commit counts as a write but the save counter's update does not: saving three keys adds 4.
  ++writesMade_;
  return true;
}

}  // namespace engine
