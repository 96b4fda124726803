#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SqliteDatabase.h"

namespace engine {

// The player's saved progress: coins, unlocks, choices and settings, as
// integers, floats and strings under case-sensitive keys.
//
// Reads are served from memory, so behaviours may read keys every frame. Every
// set is written to the file at once in its own transaction, so killing the
// game at any moment loses no completed set. An operation that changes several
// keys holds a Batch for its duration: its sets are seen by reads at once and
// reach the file together, in one transaction, when the outermost Batch ends.
//
// The open checks the whole file. A file that is not a store of this game, or
// is damaged, is moved aside (never deleted or overwritten) and play starts on
// default progress; a write-ahead log that does not belong to the file is
// moved aside unapplied. A file that can be read but not written (a read-only
// folder, a full disk) is played on in memory, and every change counts as
// unsaved; a failing write keeps the values in memory and retries later.
//
// The log passed in must outlive the store: write failures are reported there.
class ProgressStore {
 public:
  // What open() does when no file can be used at the path.
  enum class IfUnusable { KeepInMemory, Refuse };
  // Creates the folder if needed. When no file can be used the log says why,
  // and the store runs on memory only, or (when asked to refuse) none is made.
  static std::unique_ptr<ProgressStore> open(const std::filesystem::path& file, Log& log,
                                             IfUnusable ifUnusable = IfUnusable::KeepInMemory);
  static std::unique_ptr<ProgressStore> inMemory(Log& log);

  ~ProgressStore();
  ProgressStore(const ProgressStore&) = delete;
  ProgressStore& operator=(const ProgressStore&) = delete;

  // An absent key, or one that holds another kind, reads as the fallback.
  std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.0f) const;
  std::string getString(std::string_view key, std::string_view fallback = "") const;

  // Writing a key with another kind than it holds replaces it.
  void setInt(std::string_view key, std::int32_t value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  // Groups the sets made while it lives into one save: all of them reach the
  // file, or (when the save fails) none, and they are retried together like
  // any failed save. Batches may nest; the outermost one saves.
  class Batch {
   public:
    explicit Batch(ProgressStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    ProgressStore& store_;
  };
  [[nodiscard]] Batch batch() { return Batch(*this); }

  // For tests: makes the file's writes fail from a given one on, counting
  // each key written and each commit as one write from the moment of the call.
  // Fail stops that one write, like a full disk for a moment; Kill stops it
  // and every later one, like the game being killed there.
  enum class WriteFault { Fail, Kill };
  void injectWriteFault(WriteFault fault, std::size_t atWrite);

  // For tests and tools: the game itself never asks whether a key exists.
  bool hasKey(std::string_view key) const;
  // For tests and tools: every value as text with its kind ("int 5",
  // "float 1056964608", its bits, "string Opened"), by key.
  std::map<std::string, std::string> describeValues() const;
  // For tests and tools: writes that reached the file so far, counted as
  // injectWriteFault counts them (each key written, each commit).
  std::size_t writesMade() const { return writesMade_; }

  // Every key with what it holds, in key order: what a recording keeps of the
  // progress a session started on.
  using Value = std::variant<std::int32_t, float, std::string>;
  std::vector<std::pair<std::string, Value>> entries() const;

  // False when the store runs on memory only (on purpose, or because no file
  // could be used).
  bool isPersistent() const { return static_cast<bool>(db_); }
  // The file in use; empty when not persistent.
  const std::filesystem::path& file() const { return file_; }
  // True while some set has not reached the file: a write is failing, or the
  // store was meant for a file and can only read it (or not even that).
  bool hasUnsavedChanges() const { return !unsaved_.empty(); }
  // The keys whose latest value is not in the file, sorted by name.
  std::vector<std::string> unsavedKeys() const;
  // Why changes are not reaching the file, in one short line; empty while
  // saving works.
  const std::string& saveProblem() const { return saveProblem_; }
  // Tries again to save what failed writes left unsaved (outside a Batch).
  // True when nothing is left unsaved.
  bool retrySave();

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };

  // ForeignLog: the file is ours, the write-ahead log beside it is not;
  // ForeignJournal: the same for a rollback journal.
  enum class Attach { Ready, Unusable, Failed, ForeignLog, ForeignJournal };
  struct AttachResult {
    Attach outcome = Attach::Failed;
    std::string reason;    // for the log line
    std::string asideTag;  // name part of the moved-aside file
  };

  // The file as it lies on disk without its write-ahead log.
  struct FileAlone {
    bool intact = false;
    std::int64_t applicationId = 0;
    std::optional<std::int64_t> identity;
  };

  explicit ProgressStore(Log& log);

  static std::unique_ptr<ProgressStore> memoryFallback(Log& log, const std::string& why, IfUnusable ifUnusable);
  static std::unique_ptr<ProgressStore> readOnlyFallback(const std::filesystem::path& file, Log& log,
                                                         const std::string& failure, IfUnusable ifUnusable);

  AttachResult attach(const std::filesystem::path& file);
  bool attachReadOnly(const std::filesystem::path& file);
  // Integrity, marks and values of the open connection; sets blank_.
  AttachResult inspectAndLoad();
  std::optional<FileAlone> readFileAlone(const std::filesystem::path& file);
  std::optional<std::int64_t> identity();
  void ensureIdentity();
  AttachResult loadValues();
  AttachResult prepareWrites();
  void configureJournal();
  AttachResult createSchema();

  void put(std::string_view key, Value value);
  void saveUnsaved();
  bool writeUnsaved();
  bool injectedFaultHits();

  Log& log_;
  std::filesystem::path file_;
  std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
  // Keys whose latest value has not reached the file yet.
  std::unordered_set<std::string, KeyHash, std::equal_to<>> unsaved_;
  bool reportedWriteFailure_ = false;
  int openBatches_ = 0;
  std::size_t writesMade_ = 0;
  // Made for a file: changes that can't reach it count as unsaved.
  bool meantToSave_ = false;
  bool blank_ = false;
  std::string saveProblem_;

  struct InjectedFault {
    WriteFault kind = WriteFault::Fail;
    std::size_t writesLeft = 0;  // writes that still succeed before it hits
    bool killed = false;
  };
  std::unique_ptr<InjectedFault> injectedFault_;  // null in the game

  // Statements are declared after the connection so they are finalized first.
  SqliteDatabase db_;
  SqliteStatement begin_;
  SqliteStatement upsert_;
  SqliteStatement countSave_;
  SqliteStatement commit_;
  SqliteStatement rollback_;
};

}  // namespace engine
