/*
 * Wraps SQLite's C interface in two owning handles, a connection and a prepared statement, and
 * reports SQLite's own result codes. The ways to open share one path that drops the old connection
 * first and keeps the failure text, since a failed open leaves no handle to ask. Statements come
 * from an open connection and are then bound, stepped, read and reset. Settings apply to the
 * current connection, so they are made after opening.
 */
#include "engine/store/SqliteDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>

namespace engine {

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* statement) const noexcept {
  sqlite3_finalize(statement);
}

void SqliteStatement::bindText(int index, std::string_view text) {
  // A null destructor is SQLITE_STATIC without its C-style cast.
  sqlite3_bind_text64(statement_.get(), index, text.data(), text.size(), nullptr, SQLITE_UTF8);
}

void SqliteStatement::bindInt64(int index, std::int64_t value) {
  sqlite3_bind_int64(statement_.get(), index, value);
}

int SqliteStatement::step() { return sqlite3_step(statement_.get()); }

void SqliteStatement::reset() {
  sqlite3_reset(statement_.get());
  sqlite3_clear_bindings(statement_.get());
}

int SqliteStatement::columnType(int column) const {
  return sqlite3_column_type(statement_.get(), column);
}

std::int64_t SqliteStatement::columnInt64(int column) const {
  return sqlite3_column_int64(statement_.get(), column);
}

std::string SqliteStatement::columnText(int column) const {
  const unsigned char* text = sqlite3_column_text(statement_.get(), column);
  // An SQL NULL reads as an empty string; columnType() can tell the two apart.
  if (text == nullptr) return {};
  // The size is asked after the text, because reading the text may convert the value to UTF-8 and
  // change its length.
  const int bytes = sqlite3_column_bytes(statement_.get(), column);
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

// While statements are still alive, close_v2 puts off the real close until the last one is
// finalized, so a statement may outlive its database object.
void SqliteDatabase::Closer::operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }

// Without create, a missing file is an error instead of a new empty database.
int SqliteDatabase::open(const std::filesystem::path& file, bool create) {
  return openWithFlags(file, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0));
}

int SqliteDatabase::openReadOnly(const std::filesystem::path& file) {
  return openWithFlags(file, SQLITE_OPEN_READONLY);
}

int SqliteDatabase::openCopyOf(std::string bytes) {
  const int rc = openWithFlags(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY);
  if (rc != SQLITE_OK) return rc;
  // Bytes 18 and 19 of the header say "write-ahead log"; a copy in memory has
  // no log to read, so it is read as a plain file.
  constexpr std::size_t kWriteVersionOffset = 18;
  constexpr std::size_t kReadVersionOffset = 19;
  constexpr char kLegacyJournal = 1;
  constexpr char kWriteAheadLog = 2;
  for (std::size_t offset : {kWriteVersionOffset, kReadVersionOffset}) {
    if (bytes.size() > offset && bytes[offset] == kWriteAheadLog) bytes[offset] = kLegacyJournal;
  }
  const auto size = static_cast<sqlite3_int64>(bytes.size());
  // The connection will resize and free this buffer, so it must come from SQLite's allocator.
  // Asking that for 0 bytes returns null, which would look like running out of memory, hence the
  // 1.
  auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(bytes.empty() ? 1 : bytes.size()));
  if (buffer == nullptr) {
    close();
    lastOpenError_ = "out of memory";
    return SQLITE_NOMEM;
  }
  std::copy(bytes.begin(), bytes.end(), buffer);
  const int loaded = sqlite3_deserialize(db_.get(), "main", buffer, size, size,
                                         SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
  // Nothing is freed here: with FREEONCLOSE, SQLite releases the buffer even when loading fails.
  if (loaded != SQLITE_OK) {
    lastOpenError_ = sqlite3_errstr(loaded);
    close();
  }
  return loaded;
}

int SqliteDatabase::openWithFlags(const std::filesystem::path& file, int flags) {
  close();
  lastOpenError_.clear();
  sqlite3* raw = nullptr;
  // A player's folder name must never be read as options. Debian's SQLite
  // takes any name starting with "file:" as a URI whatever the open flags say
  // (a folder "file:x?mode=memory" would quietly save nowhere), so a relative
  // path gets "./" in front; an absolute one can't start that way.
  const bool memory = (flags & SQLITE_OPEN_MEMORY) != 0;
  const std::string name = file.is_relative() && !memory ? "./" + file.native() : file.native();
  const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite may hand back a handle even when opening fails; its message must be copied before the
    // handle is closed.
    lastOpenError_ = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    sqlite3_close_v2(raw);
    return rc;
  }
  db_.reset(raw);
  // From here on codes carry detail in their upper bits: a failed read gives 266, and 266 & 0xff
  // is 10, plain SQLITE_IOERR.
  sqlite3_extended_result_codes(raw, 1);
  return SQLITE_OK;
}

void SqliteDatabase::close() { db_.reset(); }

int SqliteDatabase::execute(const char* sql) {
  return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
}

// Assigning out finalizes the statement it held, and leaves it empty when preparing fails. Text
// after the first statement is ignored.
int SqliteDatabase::prepare(std::string_view sql, SqliteStatement& out) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
  out = SqliteStatement(raw);
  if (rc == SQLITE_OK && raw == nullptr) return SQLITE_MISUSE;  // blank text
  return rc;
}

int SqliteDatabase::queryText(const char* sql, std::string& out) {
  SqliteStatement statement;
  int rc = prepare(sql, statement);
  if (rc != SQLITE_OK) return rc;
  rc = statement.step();
  // Success is SQLITE_ROW, not SQLITE_OK; on SQLITE_DONE there was no row and out keeps its old
  // value.
  if (rc == SQLITE_ROW) out = statement.columnText(0);
  return rc;
}

int SqliteDatabase::queryInt64(const char* sql, std::int64_t& out) {
  SqliteStatement statement;
  int rc = prepare(sql, statement);
  if (rc != SQLITE_OK) return rc;
  rc = statement.step();
  if (rc == SQLITE_ROW) out = statement.columnInt64(0);
  return rc;
}

std::string SqliteDatabase::errorMessage() const {
  if (!db_) return lastOpenError_.empty() ? "not open" : lastOpenError_;
  return sqlite3_errmsg(db_.get());
}

bool SqliteDatabase::isReadOnly() const { return db_ && sqlite3_db_readonly(db_.get(), "main") == 1; }

bool SqliteDatabase::inTransaction() const { return db_ && sqlite3_get_autocommit(db_.get()) == 0; }

// True passes 0, which keeps SQLite's checkpoint on the last close; false passes 1, which turns it
// off.
void SqliteDatabase::setCheckpointOnClose(bool checkpoint) {
  sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, checkpoint ? 0 : 1, nullptr);
}

void SqliteDatabase::setBusyTimeout(int milliseconds) { sqlite3_busy_timeout(db_.get(), milliseconds); }

}  // namespace engine
