#include "engine/store/ProgressStore.h"

#include "engine/core/Assert.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Marks a file as this game's progress, so another program's database that
// happens to sit at our path is recognised and left alone. Spells "Riks".
constexpr std::int32_t kApplicationId = 0x52696B73;
constexpr std::int64_t kFormatVersion = 1;

// Only another copy of the game or a tool holding the file could make us wait;
// a short stall is better than a write lost, but play must not hang on it.
constexpr int kBusyTimeoutMs = 250;

constexpr std::string_view kKindInt = "int";
constexpr std::string_view kKindFloat = "float";
constexpr std::string_view kKindString = "string";

constexpr const char* kCreateTable =
    "CREATE TABLE progress ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')),"
    " value NOT NULL"  // no type: integers stay integers, text stays text
    ") WITHOUT ROWID";

constexpr std::string_view kUpsert =
    "INSERT INTO progress (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Where an unusable file's companions live; they must travel with it, or a
// stale log left beside the new file would be replayed into it.
constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
  return fs::path(file.native() + std::string(suffix));
}

bool occupied(const fs::path& path) {
  std::error_code ec;
  // Anything but a clear "not there" counts as taken, so we never overwrite.
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

std::string localTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::array<char, 32> text{};
  const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
  return std::string(text.data(), length);
}

bool isDamageCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

struct AsideOutcome {
  fs::path target;    // set once the file itself has moved
  std::string error;  // set when something could not move
};

AsideOutcome moveAside(const fs::path& file, std::string_view tag) {
  AsideOutcome outcome;
  const std::string base = file.native() + "." + std::string(tag) + "-" + localTimestamp();
  fs::path target;
  for (int attempt = 1; attempt <= 1000 && target.empty(); ++attempt) {
    fs::path candidate(attempt == 1 ? base : base + "-" + std::to_string(attempt));
    bool free = !occupied(candidate);
    for (std::string_view suffix : kCompanionSuffixes) free = free && !occupied(withSuffix(candidate, suffix));
    if (free) target = std::move(candidate);
  }
  if (target.empty()) {
    outcome.error = "no free name next to it";
    return outcome;
  }
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    outcome.error = "could not rename it to " + target.string() + ": " + ec.message();
    return outcome;
  }
  outcome.target = target;
  for (std::string_view suffix : kCompanionSuffixes) {
    const fs::path companion = withSuffix(file, suffix);
    if (!occupied(companion)) continue;
    fs::rename(companion, withSuffix(target, suffix), ec);
    if (ec) {
      outcome.error = "could not move " + companion.string() + " along with it: " + ec.message();
      return outcome;
    }
  }
  return outcome;
}

}  // namespace

ProgressStore::ProgressStore(Log& log) : log_(log) {}

ProgressStore::~ProgressStore() = default;

std::unique_ptr<ProgressStore> ProgressStore::inMemory(Log& log) {
  return std::unique_ptr<ProgressStore>(new ProgressStore(log));
}

std::unique_ptr<ProgressStore> ProgressStore::open(const fs::path& file, Log& log, IfUnusable ifUnusable) {
  const auto memoryOnly = [&log, ifUnusable](const std::string& why) -> std::unique_ptr<ProgressStore> {
    if (ifUnusable == IfUnusable::Refuse) {
      log.error("Progress can't be saved: " + why + ".");
      return nullptr;
    }
    log.error("Progress can't be saved: " + why +
              ". Playing on progress kept in memory only; it is lost when the game closes.");
    return inMemory(log);
  };

  const fs::path folder = file.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return memoryOnly("could not create the folder " + folder.string() + " (" + ec.message() + ")");
  }

  std::unique_ptr<ProgressStore> store(new ProgressStore(log));
  AttachResult result = store->attach(file);
  if (result.outcome == Attach::Ready) return store;
  if (result.outcome == Attach::Failed) {
    return memoryOnly("could not open " + file.string() + " (" + result.reason + ")");
  }

  store.reset();  // the file must be closed before it moves
  const AsideOutcome aside = moveAside(file, result.asideTag);
  if (!aside.target.empty()) {
    log.warning("Progress file " + file.string() + " could not be used: " + result.reason +
                ". It was moved to " + aside.target.string() + " and play starts on default progress.");
  }
  if (!aside.error.empty()) {
    return memoryOnly("the unusable progress file " + file.string() + " could not be moved aside (" +
                      aside.error + ")");
  }

  store.reset(new ProgressStore(log));
  result = store->attach(file);
  if (result.outcome == Attach::Ready) return store;
  return memoryOnly("could not create a new progress file " + file.string() + " (" + result.reason + ")");
}

ProgressStore::AttachResult ProgressStore::attach(const fs::path& file) {
  const auto fromCode = [this](int rc) {
    if (isDamageCode(rc)) return AttachResult{Attach::Unusable, "it is damaged (" + db_.errorMessage() + ")", "damaged"};
    return AttachResult{Attach::Failed, db_.errorMessage(), {}};
  };

  file_ = file;
  const int rc = db_.open(file, true);
  if (rc != SQLITE_OK) return {Attach::Failed, db_.errorMessage(), {}};
  // Until the file proves to be ours, closing must not write into it: a file
  // we move aside keeps the bytes it had.
  db_.setCheckpointOnClose(false);
  db_.setBusyTimeout(kBusyTimeoutMs);

  std::string check;
  if (int step = db_.queryText("PRAGMA quick_check", check); step != SQLITE_ROW) {
    return fromCode(step);
  }
  if (check != "ok") return {Attach::Unusable, "it is damaged (" + check + ")", "damaged"};

  std::int64_t applicationId = 0;
  std::int64_t version = 0;
  std::int64_t objects = 0;
  for (auto [sql, out] : {std::pair{"PRAGMA application_id", &applicationId},
                          std::pair{"PRAGMA user_version", &version},
                          std::pair{"SELECT count(*) FROM sqlite_master", &objects}}) {
    if (int step = db_.queryInt64(sql, *out); step != SQLITE_ROW) return fromCode(step);
  }

  // An empty database holds nobody's data (a zero-byte file reads as one, and
  // so does a first start that was killed before the table was made).
  const bool blank = applicationId == 0 && version == 0 && objects == 0;
  if (blank) {
    configureJournal();
    if (AttachResult created = createSchema(); created.outcome != Attach::Ready) return created;
    if (AttachResult prepared = prepareWrites(); prepared.outcome != Attach::Ready) return prepared;
  } else if (applicationId != kApplicationId) {
    return {Attach::Unusable, "it is not a progress file of this game but another application's database",
            "foreign"};
  } else if (version != kFormatVersion) {
    return {Attach::Unusable,
            "it was saved in progress format " + std::to_string(version) +
                ", which this version of the game can't read",
            "unreadable"};
  } else {
    if (AttachResult loaded = loadValues(); loaded.outcome != Attach::Ready) return loaded;
    if (AttachResult prepared = prepareWrites(); prepared.outcome != Attach::Ready) return prepared;
    if (!db_.isReadOnly()) configureJournal();
  }

  db_.setCheckpointOnClose(true);
  if (db_.isReadOnly()) {
    log_.error("Progress file " + file.string() + " is read-only: changes made now can't be saved.");
    reportedWriteFailure_ = true;
  }
  return {Attach::Ready, {}, {}};
}

void ProgressStore::configureJournal() {
  std::string mode;
  const int rc = db_.queryText("PRAGMA journal_mode = WAL", mode);
  if (rc == SQLITE_ROW && mode == "wal") {
    // With the write-ahead log, NORMAL keeps every commit through a crash of
    // the game; only a power cut may drop the last few.
    db_.execute("PRAGMA synchronous = NORMAL");
    return;
  }
  log_.warning("Progress file " + file_.string() + " can't use write-ahead logging (journal mode '" + mode +
               "'); saving still works, only more slowly.");
  // Without the log, only FULL keeps a power cut from damaging the file.
  db_.execute("PRAGMA synchronous = FULL");
}

ProgressStore::AttachResult ProgressStore::createSchema() {
  // Pragmas take no parameters; these texts are built from our own constants.
  const std::string setApplicationId = "PRAGMA application_id = " + std::to_string(kApplicationId);
  const std::string setVersion = "PRAGMA user_version = " + std::to_string(kFormatVersion);
  // One transaction: a file either is a complete empty store or stays blank.
  for (const char* sql : {"BEGIN IMMEDIATE", setApplicationId.c_str(), setVersion.c_str(), kCreateTable, "COMMIT"}) {
    if (db_.execute(sql) != SQLITE_OK) {
      AttachResult result{Attach::Failed, db_.errorMessage(), {}};
      if (db_.inTransaction()) db_.execute("ROLLBACK");
      return result;
    }
  }
  return {Attach::Ready, {}, {}};
}

ProgressStore::AttachResult ProgressStore::loadValues() {
  SqliteStatement select;
  int rc = db_.prepare("SELECT key, kind, value FROM progress", select);
  if (rc != SQLITE_OK) {
    if (isDamageCode(rc) || (rc & 0xff) == SQLITE_ERROR) {
      return {Attach::Unusable, "its progress table is missing or broken (" + db_.errorMessage() + ")", "damaged"};
    }
    return {Attach::Failed, db_.errorMessage(), {}};
  }

  const auto asInt32 = [](std::int64_t value) -> std::optional<std::int32_t> {
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
      return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
  };

  std::size_t skipped = 0;
  while ((rc = select.step()) == SQLITE_ROW) {
    std::string key = select.columnText(0);
    const std::string kind = select.columnText(1);
    const int type = select.columnType(2);
    if (kind == kKindString && type == SQLITE_TEXT) {
      values_.insert_or_assign(std::move(key), select.columnText(2));
      continue;
    }
    const std::optional<std::int32_t> number =
        type == SQLITE_INTEGER ? asInt32(select.columnInt64(2)) : std::nullopt;
    if (number && kind == kKindInt) {
      values_.insert_or_assign(std::move(key), *number);
    } else if (number && kind == kKindFloat) {
      values_.insert_or_assign(std::move(key), std::bit_cast<float>(*number));
    } else {
      ++skipped;  // edited by hand or by a tool; the game reads it as absent
    }
  }
  if (rc != SQLITE_DONE) {
    if (isDamageCode(rc)) return {Attach::Unusable, "it is damaged (" + db_.errorMessage() + ")", "damaged"};
    return {Attach::Failed, db_.errorMessage(), {}};
  }
  if (skipped > 0) {
    log_.warning("Ignored " + std::to_string(skipped) + " unreadable entries in progress file " + file_.string() +
                 "; they read as not set.");
  }
  return {Attach::Ready, {}, {}};
}

ProgressStore::AttachResult ProgressStore::prepareWrites() {
  // IMMEDIATE takes the write lock up front, so a busy file fails at the start
  // of a save rather than half-way.
  const std::pair<std::string_view, SqliteStatement*> statements[] = {
      {"BEGIN IMMEDIATE", &begin_}, {kUpsert, &upsert_}, {"COMMIT", &commit_}, {"ROLLBACK", &rollback_}};
  for (const auto& [sql, statement] : statements) {
    if (const int rc = db_.prepare(sql, *statement); rc != SQLITE_OK) {
      const Attach outcome = isDamageCode(rc) || (rc & 0xff) == SQLITE_ERROR ? Attach::Unusable : Attach::Failed;
      return {outcome, "its progress table is missing or broken (" + db_.errorMessage() + ")", "damaged"};
    }
  }
  return {Attach::Ready, {}, {}};
}

std::vector<std::pair<std::string, ProgressStore::Value>> ProgressStore::entries() const {
  std::vector<std::pair<std::string, Value>> all(values_.begin(), values_.end());
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return all;
}

std::int32_t ProgressStore::getInt(std::string_view key, std::int32_t fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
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

bool ProgressStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void ProgressStore::setInt(std::string_view key, std::int32_t value) { put(key, value); }

void ProgressStore::setFloat(std::string_view key, float value) { put(key, value); }

void ProgressStore::setString(std::string_view key, std::string_view value) { put(key, std::string(value)); }

ProgressStore::Batch::Batch(ProgressStore& store) : store_(store) { ++store_.openBatches_; }

ProgressStore::Batch::~Batch() {
  RICKSHAW_ASSERT(store_.openBatches_ > 0, "a progress batch ended that was never begun");
  if (--store_.openBatches_ == 0 && !store_.unsaved_.empty()) store_.saveUnsaved();
}

void ProgressStore::injectWriteFault(WriteFault fault, std::size_t atWrite) {
  injectedFault_ = std::make_unique<InjectedFault>(InjectedFault{fault, atWrite, false});
}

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
  if (!db_) return;
  if (unsaved_.find(key) == unsaved_.end()) unsaved_.emplace(key);
  if (openBatches_ == 0) saveUnsaved();
}

void ProgressStore::saveUnsaved() {
  if (!db_) return;
  if (writeUnsaved()) {
    unsaved_.clear();
    if (reportedWriteFailure_) {
      reportedWriteFailure_ = false;
      log_.info("Progress is being saved to " + file_.string() + " again.");
    }
  }
}

bool ProgressStore::writeUnsaved() {
  const auto fail = [this](SqliteStatement& failed, bool injected = false) {
    const std::string why = injected ? std::string("write stopped by a test") : db_.errorMessage();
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
      upsert_.bindInt64(3, std::bit_cast<std::int32_t>(*real));
    } else {
      upsert_.bindText(2, kKindString);
      upsert_.bindText(3, std::get<std::string>(value));
    }
    if (injectedFaultHits()) return fail(upsert_, true);
    if (upsert_.step() != SQLITE_DONE) return fail(upsert_);
    upsert_.reset();
  }
  if (injectedFaultHits()) return fail(commit_, true);
  if (commit_.step() != SQLITE_DONE) return fail(commit_);
  commit_.reset();
  return true;
}

}  // namespace engine
