#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A prepared statement that finalizes itself. Step results are SQLite's own
// codes (SQLITE_ROW, SQLITE_DONE, ...), so callers can tell damage from a full
// disk without another layer of error kinds.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  explicit SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}

  explicit operator bool() const { return statement_ != nullptr; }

  // Text is bound without a copy: it must stay alive until reset().
  void bindText(int index, std::string_view text);
  void bindInt64(int index, std::int64_t value);
  int step();
  // Clears the bindings too, so no pointer into a caller's string is kept.
  void reset();

  int columnType(int column) const;
  std::int64_t columnInt64(int column) const;
  std::string columnText(int column) const;

 private:
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const noexcept;
  };
  std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

// One connection to a database file.
class SqliteDatabase {
 public:
  SqliteDatabase() = default;

  // Returns SQLite's result code; on failure the connection stays closed, but
  // errorMessage() still tells why.
  int open(const std::filesystem::path& file, bool create);
  // Opens the file for reading only: nothing is ever written beside it.
  int openReadOnly(const std::filesystem::path& file);
  // A private in-memory copy of a database file's bytes, read as they lie on
  // disk: a write-ahead log beside the file is not applied, and nothing on
  // disk is touched. Writes go to the copy only.
  int openCopyOf(std::string bytes);
  void close();
  explicit operator bool() const { return db_ != nullptr; }

  // For fixed statements only: nothing from outside may reach this text.
  int execute(const char* sql);
  int prepare(std::string_view sql, SqliteStatement& out);

  // Runs a statement that answers one row with one text column (pragmas).
  // Returns SQLite's result code of the failing call, or SQLITE_ROW.
  int queryText(const char* sql, std::string& out);
  int queryInt64(const char* sql, std::int64_t& out);

  std::string errorMessage() const;
  bool isReadOnly() const;
  bool inTransaction() const;
  // When set, closing does not fold the write-ahead log back into the file,
  // so a file we only looked at is left byte for byte as it was.
  void setCheckpointOnClose(bool checkpoint);
  void setBusyTimeout(int milliseconds);

 private:
  struct Closer {
    void operator()(sqlite3* db) const noexcept;
  };
  int openWithFlags(const std::filesystem::path& file, int flags);

  std::unique_ptr<sqlite3, Closer> db_;
  std::string lastOpenError_;
};

}  // namespace engine
