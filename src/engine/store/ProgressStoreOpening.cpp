// How a progress file is opened: checked whole, used when it is ours, moved
// aside when it is not, and read without writing when it can't be written.
#include "engine/store/ProgressStore.h"
#include "engine/store/StoreFiles.h"

#include <sqlite3.h>

#include <bit>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

namespace engine {

namespace fs = std::filesystem;
using namespace store_files;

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

// A random number drawn when the file is made, and a count of saves. Every
// save bumps the count, so every transaction in the write-ahead log carries
// the page with the number: a log left by another file shows another number.
constexpr const char* kCreateIdentity =
    "CREATE TABLE IF NOT EXISTS store_identity (id INTEGER NOT NULL, saves INTEGER NOT NULL)";
constexpr const char* kDrawIdentity =
    "INSERT INTO store_identity SELECT random(), 0 WHERE NOT EXISTS (SELECT 1 FROM store_identity)";
constexpr std::string_view kCountSave = "UPDATE store_identity SET saves = saves + 1";

constexpr std::string_view kUpsert =
    "INSERT INTO progress (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

bool isDamageCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

ProgressStore::ProgressStore(Log& log) : log_(log) {}

ProgressStore::~ProgressStore() = default;

std::unique_ptr<ProgressStore> ProgressStore::inMemory(Log& log) {
  return std::unique_ptr<ProgressStore>(new ProgressStore(log));
}

std::unique_ptr<ProgressStore> ProgressStore::memoryFallback(Log& log, const std::string& why, IfUnusable ifUnusable) {
  if (ifUnusable == IfUnusable::Refuse) {
    log.error("Progress can't be saved: " + why + ".");
    return nullptr;
  }
  log.error("Progress can't be saved: " + why +
            ". Playing on progress kept in memory only; it is lost when the game closes.");
  std::unique_ptr<ProgressStore> store = inMemory(log);
  store->meantToSave_ = true;
  store->saveProblem_ = why;
  return store;
}

std::unique_ptr<ProgressStore> ProgressStore::readOnlyFallback(const fs::path& file, Log& log,
                                                               const std::string& failure, IfUnusable ifUnusable) {
  const std::string why = whyNotWritable(file, failure);
  std::unique_ptr<ProgressStore> store(new ProgressStore(log));
  if (!store->attachReadOnly(file)) {
    if (!occupied(file)) return memoryFallback(log, why, ifUnusable);
    return memoryFallback(log, why + ", and the saved progress in it can't be read either (it is left as it is)",
                          ifUnusable);
  }
  // A readable save is played on, whatever was asked: starting over would
  // show a new player where the file holds another.
  log.error("Progress can't be saved: " + why + ". Playing on the progress saved in " + file.string() +
            "; changes made now are lost when the game closes.");
  store->meantToSave_ = true;
  store->saveProblem_ = why;
  return store;
}

std::unique_ptr<ProgressStore> ProgressStore::open(const fs::path& file, Log& log, IfUnusable ifUnusable) {
  const fs::path folder = file.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
      return memoryFallback(log, "could not create the folder " + folder.string() + " (" + ec.message() + ")",
                            ifUnusable);
    }
  }
  std::error_code ec;
  if (fs::is_directory(file, ec)) {
    return memoryFallback(log, file.string() + " is a folder, not a file; rename or move that folder to save here",
                          ifUnusable);
  }

  std::unique_ptr<ProgressStore> store(new ProgressStore(log));
  store->meantToSave_ = true;
  AttachResult result = store->attach(file);
  // A log that is not the file's own goes aside unapplied; then the file opens again.
  for (int moved = 0; moved < 2 && (result.outcome == Attach::ForeignLog || result.outcome == Attach::ForeignJournal);
       ++moved) {
    store.reset();  // the log must be closed before it moves
    const bool journal = result.outcome == Attach::ForeignJournal;
    const AsideOutcome aside = journal ? moveCompanionAside(file, "-journal", "foreign") : moveLogsAside(file, "foreign");
    if (!aside.error.empty()) return readOnlyFallback(file, log, aside.error, ifUnusable);
    log.warning(std::string(journal ? "The rollback journal" : "The write-ahead log") + " beside " + file.string() + " " +
                result.reason + "; it was not applied and was moved to " + aside.target.string() + ".");
    store.reset(new ProgressStore(log));
    store->meantToSave_ = true;
    result = store->attach(file);
  }
  if (result.outcome == Attach::Ready) return store;
  if (result.outcome != Attach::Unusable) return readOnlyFallback(file, log, result.reason, ifUnusable);

  store.reset();  // the file must be closed before it moves
  const AsideOutcome aside = moveAside(file, result.asideTag);
  if (!aside.target.empty()) {
    log.warning("Progress file " + file.string() + " could not be used: " + result.reason +
                ". It was moved to " + aside.target.string() + " and play starts on default progress.");
  }
  if (!aside.error.empty()) {
    return memoryFallback(
        log, "the unusable progress file " + file.string() + " could not be moved aside (" + aside.error + ")",
        ifUnusable);
  }

  store.reset(new ProgressStore(log));
  store->meantToSave_ = true;
  result = store->attach(file);
  if (result.outcome == Attach::Ready) return store;
  return memoryFallback(log, "could not create a new progress file " + file.string() + " (" + oneLine(result.reason) + ")",
                        ifUnusable);
}

ProgressStore::AttachResult ProgressStore::attach(const fs::path& file) {
  file_ = file;
  if (std::string notDatabase = notADatabaseReason(file); !notDatabase.empty()) {
    return {Attach::Unusable, notDatabase, "damaged"};
  }
  // A file kept with a write-ahead log never writes a rollback journal, so
  // one beside it is another file's, and would be rolled back into ours.
  if (occupied(withSuffix(file, "-journal")) && usesWriteAheadLog(file)) {
    return {Attach::ForeignJournal, "belongs to another file (this one keeps a write-ahead log)", {}};
  }
  const std::optional<FileAlone> alone = occupied(writeAheadLogOf(file)) ? readFileAlone(file) : std::nullopt;
  // A log may only replace what the file holds when the file alone is an
  // intact store of ours and the log keeps it one, with the same identity.
  const bool logMustFit = alone && alone->intact && alone->applicationId == kApplicationId;

  const int rc = db_.open(file, true);
  if (rc != SQLITE_OK) return {Attach::Failed, db_.errorMessage(), {}};
  // Until the file proves to be ours, closing must not write into it: a file
  // we move aside keeps the bytes it had.
  db_.setCheckpointOnClose(false);
  db_.setBusyTimeout(kBusyTimeoutMs);

  AttachResult inspected = inspectAndLoad();
  if (logMustFit && inspected.outcome == Attach::Unusable) {
    return {Attach::ForeignLog, "does not fit the file (" + inspected.reason + ")", {}};
  }
  if (inspected.outcome != Attach::Ready) return inspected;
  if (logMustFit && alone->identity && identity() != alone->identity) {
    return {Attach::ForeignLog, "belongs to another progress file", {}};
  }

  if (blank_) {
    configureJournal();
    if (AttachResult created = createSchema(); created.outcome != Attach::Ready) return created;
  } else if (!db_.isReadOnly()) {
    configureJournal();
    ensureIdentity();
  }
  if (AttachResult prepared = prepareWrites(); prepared.outcome != Attach::Ready) return prepared;

  db_.setCheckpointOnClose(true);
  if (db_.isReadOnly()) {
    saveProblem_ = "the file " + file.string() + " is read-only";
    log_.error("Progress file " + file.string() + " is read-only: changes made now can't be saved.");
    reportedWriteFailure_ = true;
  }
  return {Attach::Ready, {}, {}};
}

bool ProgressStore::attachReadOnly(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  file_ = file;
  // Through the library first, so a log left by a crash is read too; a
  // folder that can't hold the library's index files needs a plain copy.
  bool loaded = db_.openReadOnly(file) == SQLITE_OK && inspectAndLoad().outcome == Attach::Ready;
  if (!loaded) {
    values_.clear();
    std::optional<std::string> bytes = readWhole(file);
    loaded = bytes && db_.openCopyOf(std::move(*bytes)) == SQLITE_OK && inspectAndLoad().outcome == Attach::Ready;
  }
  db_.close();
  if (!loaded) values_.clear();
  return loaded;
}

ProgressStore::AttachResult ProgressStore::inspectAndLoad() {
  const auto fromCode = [this](int rc) {
    if (isDamageCode(rc)) {
      return AttachResult{Attach::Unusable, "it is damaged (" + oneLine(db_.errorMessage()) + ")", "damaged"};
    }
    return AttachResult{Attach::Failed, db_.errorMessage(), {}};
  };

  // The whole check, not the quick one: a progress file is small, and the
  // quick check lets damaged pages through.
  std::string check;
  if (int step = db_.queryText("PRAGMA integrity_check", check); step != SQLITE_ROW) return fromCode(step);
  if (check != "ok") return {Attach::Unusable, "it is damaged (" + oneLine(check) + ")", "damaged"};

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
  blank_ = applicationId == 0 && version == 0 && objects == 0;
  if (blank_) return {Attach::Ready, {}, {}};
  if (applicationId != kApplicationId) {
    return {Attach::Unusable, "it is not a progress file of this game but another application's database",
            "foreign"};
  }
  if (version != kFormatVersion) {
    return {Attach::Unusable,
            "it was saved in progress format " + std::to_string(version) +
                ", which this version of the game can't read",
            "unreadable"};
  }
  return loadValues();
}

std::optional<ProgressStore::FileAlone> ProgressStore::readFileAlone(const fs::path& file) {
  std::optional<std::string> bytes = readWhole(file);
  if (!bytes) return std::nullopt;
  SqliteDatabase copy;
  if (copy.openCopyOf(std::move(*bytes)) != SQLITE_OK) return FileAlone{};
  FileAlone alone;
  std::string check;
  alone.intact = copy.queryText("PRAGMA integrity_check", check) == SQLITE_ROW && check == "ok";
  copy.queryInt64("PRAGMA application_id", alone.applicationId);
  if (std::int64_t id = 0; copy.queryInt64("SELECT id FROM store_identity", id) == SQLITE_ROW) alone.identity = id;
  return alone;
}

std::optional<std::int64_t> ProgressStore::identity() {
  std::int64_t id = 0;
  if (db_.queryInt64("SELECT id FROM store_identity", id) != SQLITE_ROW) return std::nullopt;
  return id;
}

void ProgressStore::ensureIdentity() {
  // Files from before the identity have none yet; one is drawn on the first
  // open that can write. When that fails (a full disk) the file works without.
  if (identity()) return;
  for (const char* sql : {"BEGIN IMMEDIATE", kCreateIdentity, kDrawIdentity, "COMMIT"}) {
    if (db_.execute(sql) != SQLITE_OK) {
      if (db_.inTransaction()) db_.execute("ROLLBACK");
      return;
    }
  }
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
  for (const char* sql : {"BEGIN IMMEDIATE", setApplicationId.c_str(), setVersion.c_str(), kCreateTable,
                          kCreateIdentity, kDrawIdentity, "COMMIT"}) {
    if (db_.execute(sql) != SQLITE_OK) {
      AttachResult result{Attach::Failed, db_.errorMessage(), {}};
      if (db_.inTransaction()) db_.execute("ROLLBACK");
      return result;
    }
  }
  blank_ = false;
  return {Attach::Ready, {}, {}};
}
ProgressStore::AttachResult ProgressStore::loadValues() {
  SqliteStatement select;
  int rc = db_.prepare("SELECT key, kind, value FROM progress", select);
  if (rc != SQLITE_OK) {
    if (isDamageCode(rc) || (rc & 0xff) == SQLITE_ERROR) {
      return {Attach::Unusable, "its progress table is missing or broken (" + oneLine(db_.errorMessage()) + ")", "damaged"};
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
    if (isDamageCode(rc)) return {Attach::Unusable, "it is damaged (" + oneLine(db_.errorMessage()) + ")", "damaged"};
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
      return {outcome, "its progress table is missing or broken (" + oneLine(db_.errorMessage()) + ")", "damaged"};
    }
  }
  // Files from before the identity save without counting.
  if (identity()) db_.prepare(kCountSave, countSave_);
  return {Attach::Ready, {}, {}};
}

}  // namespace engine
