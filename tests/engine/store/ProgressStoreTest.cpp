/*
 * Tests the progress store, typed values by key in an SQLite file, through its own calls and by
 * reading or damaging its files from outside. One suite runs the same reads and writes on a store
 * in memory, on a file, and on a file reopened between writing and reading. The file tests share a
 * fixture with a temporary folder, a progress path and a log; they disturb the process, disk,
 * file, its logs or the folder's mode, then reopen and compare values, files left over and log
 * lines. Whether a store is still open matters throughout: a clean close leaves no write-ahead
 * log, so tests that need a log copy it from an open store.
 */
#include "engine/store/ProgressStore.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::LogLine;
using engine::ProgressStore;

using testing_support::TempDir;

// The file must exist, as file_size throws otherwise. Binary mode keeps every byte, so the result
// can be compared with an earlier copy.
std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(fs::file_size(file)), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

void writeBytes(const fs::path& file, const std::string& bytes) {
  // Truncating matters when a live store is overwritten: without it, the tail of the longer old
  // file would stay behind the new bytes.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Tests compare this with 0 for a quiet run and with 1 for trouble that is reported once.
std::size_t problemLines(const Log& log) {
  return log.count("", LogLevel::Warning) + log.count("", LogLevel::Error);
}

// Runs fixed SQL on a file with a plain connection, as another program would.
// Returns the first column of the last row, if any.
std::string runSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string answer;
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
    // Errors are not passed on: a statement that fails or gives no row leaves the answer empty.
    // The callback replaces the answer on each row, so the last one wins, and returns 0 because
    // another value would make sqlite3_exec stop.
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int columns, char** values, char**) {
          if (columns > 0 && values[0] != nullptr) *static_cast<std::string*>(out) = values[0];
          return 0;
        },
        &answer, nullptr);
  }
  // SQLite can hand out a connection even when opening fails, so the close happens on both paths.
  sqlite3_close(db);
  return answer;
}

// --- Behaviour of reads and writes, whatever holds the values ---------------------

enum class Backing { Memory, File, FileReopened };

// The result becomes part of the test's name, where GoogleTest accepts no spaces or punctuation.
std::string backingName(const ::testing::TestParamInfo<Backing>& info) {
  switch (info.param) {
    case Backing::Memory: return "Memory";
    case Backing::File: return "File";
    case Backing::FileReopened: return "FileReopened";
  }
  return "Unknown";
}

class StoreBehaviour : public ::testing::TestWithParam<Backing> {
 protected:
  void SetUp() override { store_ = GetParam() == Backing::Memory ? ProgressStore::inMemory(log_) : openFile(); }

  // Runs after each behaviour test, so all of them also demand a log without warnings or errors.
  // The check for persistence keeps the file variants honest: a store that had quietly fallen back
  // to memory could pass the reads without touching a file.
  void TearDown() override {
    EXPECT_EQ(problemLines(log_), 0u);
    if (GetParam() != Backing::Memory) {
      EXPECT_TRUE(store_->isPersistent());
    }
  }

  ProgressStore& store() { return *store_; }

  // Ends the writing phase. In the reopened variant every value read after
  // this must have come back from the file.
  ProgressStore& reread() {
    // The old store is reset before the new one opens; assigning directly would open the second
    // while the first still held the file. References taken earlier dangle after this in the
    // reopened variant, so tests go on with the one returned here.
    if (GetParam() == Backing::FileReopened) {
      store_.reset();
      store_ = openFile();
    }
    return *store_;
  }

 private:
  std::unique_ptr<ProgressStore> openFile() { return ProgressStore::open(dir_.path() / "progress.db", log_); }

  // Members are destroyed in reverse order: the store closes first, while its log and its folder
  // still exist.
  TempDir dir_;
  Log log_;
  std::unique_ptr<ProgressStore> store_;
};

INSTANTIATE_TEST_SUITE_P(AllBackings, StoreBehaviour,
                         ::testing::Values(Backing::Memory, Backing::File, Backing::FileReopened), backingName);

TEST_P(StoreBehaviour, AbsentKeyReadsCallSiteFallbackElseZero) {
  store().setInt("Currency", 100);
  ProgressStore& s = reread();

  EXPECT_EQ(s.getInt("vehNo"), 0);
  EXPECT_EQ(s.getInt("vehNo", 7), 7);
  EXPECT_EQ(s.getFloat("Music_Value"), 0.0f);
  EXPECT_EQ(s.getFloat("Music_Value", 1.0f), 1.0f);
  EXPECT_EQ(s.getString("RateUs"), "");
  EXPECT_EQ(s.getString("RateUs", "maybe"), "maybe");
  // Reading must not create the key.
  EXPECT_FALSE(s.hasKey("vehNo"));
  EXPECT_TRUE(s.hasKey("Currency"));
}

TEST_P(StoreBehaviour, KeyReadWithAnotherKindReadsFallback) {
  store().setInt("int", 5);
  store().setFloat("float", 2.5f);
  store().setString("string", "12");
  ProgressStore& s = reread();

  // A mismatch of kind reads like an absent key: the fallback comes back and nothing is converted,
  // so the int 5 does not turn into 5.0f or "5".
  EXPECT_EQ(s.getFloat("int", -1.0f), -1.0f);
  EXPECT_EQ(s.getString("int", "none"), "none");
  EXPECT_EQ(s.getInt("float", -1), -1);
  EXPECT_EQ(s.getString("float"), "");
  // A string that looks like a number is still a string.
  EXPECT_EQ(s.getInt("string", -1), -1);
  EXPECT_EQ(s.getFloat("string"), 0.0f);
  EXPECT_EQ(s.getInt("int"), 5);
  EXPECT_EQ(s.getFloat("float"), 2.5f);
  EXPECT_EQ(s.getString("string"), "12");
}

TEST_P(StoreBehaviour, WritingAnotherKindReplacesTheKey) {
  store().setInt("key", 5);
  store().setString("key", "five");
  // This reference is good until the next reread(), which may destroy the store behind it.
  ProgressStore& afterString = reread();
  EXPECT_EQ(afterString.getString("key"), "five");
  EXPECT_EQ(afterString.getInt("key", -1), -1);

  afterString.setFloat("key", 1.5f);
  ProgressStore& afterFloat = reread();
  EXPECT_EQ(afterFloat.getFloat("key"), 1.5f);
  EXPECT_EQ(afterFloat.getString("key", "gone"), "gone");

  // Back to the first kind and value: must not be mistaken for "unchanged".
  afterFloat.setInt("key", 5);
  EXPECT_EQ(reread().getInt("key"), 5);
}

TEST_P(StoreBehaviour, KeysAreCaseSensitive) {
  store().setInt("ModeNo", 2);
  store().setInt("modeNo", 1);
  ProgressStore& s = reread();

  EXPECT_EQ(s.getInt("ModeNo"), 2);
  EXPECT_EQ(s.getInt("modeNo"), 1);
  // A spelling that was not written must be absent, rather than match either of the other two.
  EXPECT_EQ(s.getInt("MODENO", -1), -1);
}

TEST_P(StoreBehaviour, LatestWriteWins) {
  for (std::int32_t coins = 0; coins <= 500; coins += 100) store().setInt("Currency", coins);
  store().setInt("Currency", 400);  // same as an earlier value, not the latest
  EXPECT_EQ(reread().getInt("Currency"), 400);
}

TEST_P(StoreBehaviour, ExtremeValuesAndOddKeysComeBackExactly) {
  using Limits = std::numeric_limits<float>;
  const std::vector<std::pair<std::string, std::int32_t>> ints = {
      {"min", std::numeric_limits<std::int32_t>::min()},
      {"max", std::numeric_limits<std::int32_t>::max()},
      {"minus one", -1},
      {"zero", 0},
  };
  const std::vector<std::pair<std::string, float>> floats = {
      {"largest", Limits::max()},     {"lowest", Limits::lowest()},       {"smallest normal", Limits::min()},
      {"denormal", Limits::denorm_min()}, {"negative zero", -0.0f},          {"tenth", 0.1f},
      {"infinity", Limits::infinity()}, {"minus infinity", -Limits::infinity()}, {"nan", Limits::quiet_NaN()},
  };
  // The explicit length is what keeps the text after the nul: "left", the nul and "right" make 4 +
  // 1 + 5 = 10 bytes, where a plain literal would end at "left".
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"empty", ""},
      {"unicode", "ऑटो रिक्शा 🛺 — Ünïcødé"},
      {"embedded nul", std::string("left\0right", 10)},
      {"long", std::string(100000, 'x')},
      {"sql", "'); DELETE FROM progress; --"},
  };
  // Keys come from outside (object names); they must be stored literally.
  const std::vector<std::string> oddKeys = {
      "it's",      "say \"hi\"", "a;b", "x'); DROP TABLE progress; --", "", " ", "ключ", "%_*?",
      std::string("nul\0key", 7),
  };

  for (const auto& [key, value] : ints) store().setInt(key, value);
  for (const auto& [key, value] : floats) store().setFloat(key, value);
  for (const auto& [key, value] : strings) store().setString(key, value);
  // Each key gets its own number, from 1000 for "it's" to 1008 for the key with a nul, so two keys
  // stored as one would show up as a wrong value.
  for (std::size_t i = 0; i < oddKeys.size(); ++i) store().setInt(oddKeys[i], static_cast<std::int32_t>(i) + 1000);
  ProgressStore& s = reread();

  // The fallback 42 is not among the values written, so a lost key can't pass as a stored zero.
  for (const auto& [key, value] : ints) EXPECT_EQ(s.getInt(key, 42), value) << key;
  for (const auto& [key, value] : floats) {
    // Compared bit by bit because == can't tell -0.0f from 0.0f and is false for a NaN compared
    // with itself.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(s.getFloat(key, 42.0f)), std::bit_cast<std::uint32_t>(value)) << key;
  }
  for (const auto& [key, value] : strings) EXPECT_EQ(s.getString(key, "fallback"), value) << key;
  for (std::size_t i = 0; i < oddKeys.size(); ++i) {
    EXPECT_EQ(s.getInt(oddKeys[i], -1), static_cast<std::int32_t>(i) + 1000) << "key '" << oddKeys[i] << "'";
  }
  // The embedded nul must not have cut the key short.
  EXPECT_FALSE(s.hasKey("nul"));
}

// --- The file -----------------------------------------------------------------

class StoreFile : public ::testing::Test {
 protected:
  // Each call makes a new store on the same path. Called without keeping the result, it opens and
  // closes the store within one statement.
  std::unique_ptr<ProgressStore> open() { return ProgressStore::open(file_, log_); }

  // Every file in the folder except the live progress file and its companions.
  std::vector<fs::path> asideFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      const std::string name = entry.path().filename().string();
      // The dot at the end of the prefix leaves out progress.db and progress.db-wal. The other
      // conditions drop a log that was moved along with its file, so such a pair counts once.
      if (name.rfind("progress.db.", 0) == 0 && name.find("-wal") == std::string::npos &&
          name.find("-shm") == std::string::npos && name.find("-journal") == std::string::npos) {
        found.push_back(entry.path());
      }
    }
    // A directory is listed in no particular order; sorting makes the result stable.
    std::sort(found.begin(), found.end());
    return found;
  }

  // Must stay above file_, whose initial value is built from this folder's path.
  TempDir dir_;
  fs::path file_ = dir_.path() / "progress.db";
  Log log_;
};

TEST_F(StoreFile, IsMarkedAsOursAndUsesTheWriteAheadLog) {
  // The temporary store is destroyed at the end of this statement, so the queries below look at a
  // closed file.
  open()->setInt("Currency", 100);

  EXPECT_EQ(runSql(file_, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(runSql(file_, "PRAGMA user_version"), "1");
  // SQLite reports 0 for a file that no application has marked.
  EXPECT_NE(runSql(file_, "PRAGMA application_id"), "0");
  EXPECT_EQ(runSql(file_, "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(problemLines(log_), 0u);
}

TEST_F(StoreFile, CreatesMissingFolders) {
  // Neither "a" nor "b" exists yet, so opening has to create more than one level.
  const fs::path nested = dir_.path() / "a" / "b" / "progress.db";
  ProgressStore::open(nested, log_)->setString("Announcment_Done", "Opened");

  EXPECT_EQ(ProgressStore::open(nested, log_)->getString("Announcment_Done"), "Opened");
  EXPECT_EQ(problemLines(log_), 0u);
}

// Folder names come from the command line and the environment. Debian's
// SQLite reads a name starting with "file:" as a URI, which could move the
// file elsewhere or keep it in memory only while the game thinks it saves.
TEST_F(StoreFile, FolderNamesThatLookLikeUrisAreJustFolders) {
  const std::vector<std::string> folders = {"file:saves", "file:x?mode=memory&cache=shared", "file:/tmp/elsewhere"};
  const fs::path previous = fs::current_path();
  // The paths must be relative for this test, since an absolute one begins with "/" and could not
  // be taken for a URI. Even "file:/tmp/elsewhere" is then a relative path whose first folder is
  // named "file:".
  fs::current_path(dir_.path());
  for (const std::string& folder : folders) {
    SCOPED_TRACE(folder);
    const fs::path relative = fs::path(folder) / "progress.db";
    ProgressStore::open(relative, log_)->setInt("Currency", 640);
    // Looks for the file on disk by its absolute path, which a store kept in memory or written
    // elsewhere would not satisfy.
    EXPECT_TRUE(fs::is_regular_file(dir_.path() / relative));
    auto reopened = ProgressStore::open(relative, log_);
    EXPECT_TRUE(reopened->isPersistent());
    EXPECT_EQ(reopened->getInt("Currency"), 640);
  }
  // The working folder belongs to the whole process, so it is put back for the tests that follow.
  fs::current_path(previous);
  EXPECT_EQ(problemLines(log_), 0u);
}

// A child process writes a counter (and an echo of it) as fast as it can and
// reports each completed write; the parent kills it mid-writes and checks that
// the file opens clean and holds exactly what was completed.
TEST_F(StoreFile, KillDuringWritesLosesNoCompletedWrite) {
  // Reads one whole number from the pipe. A read may deliver fewer bytes than asked for, so it
  // repeats until all four are there; end of file or an error gives false, and the value is then
  // not to be used.
  const auto readValue = [](int fd, std::int32_t& value) {
    char* out = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
      const ssize_t n = read(fd, out + got, sizeof value - got);
      if (n <= 0) return false;
      got += static_cast<std::size_t>(n);
    }
    return true;
  };

  // All rounds use the same file, so each one also starts from what the previous kill left behind.
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // From here to the end of the block is the child. It leaves through _exit or the kill, so it
      // does not run the parent's destructors, which include the one for the shared temporary
      // folder.
      close(fds[0]);
      Log childLog;
      auto store = ProgressStore::open(file_, childLog);
      if (!store->isPersistent() || problemLines(childLog) != 0) _exit(2);
      // Goes on from the stored counter; in the first round the key is absent and reads 0, so
      // counting starts at 1.
      for (std::int32_t i = store->getInt("counter") + 1;; ++i) {
        store->setInt("counter", i);
        store->setString("counter echo", std::to_string(i));
        store->setFloat("half", static_cast<float>(i) / 2.0f);
        // A number is reported after all three of its writes have returned, so what the parent
        // reads is a lower bound on what the file must hold.
        if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
      }
    }
    // While the parent kept its own copy of the write end open, the pipe would not reach end of
    // file after the child's death, and the draining loop below would hang.
    close(fds[1]);

    // Waits for 20, 65, 110, 155 and 200 reports in the five rounds, so the kills land after
    // different amounts of writing.
    const int wanted = 20 + round * 45;
    std::int32_t last = -1;
    std::int32_t value = 0;
    for (int got = 0; got < wanted && readValue(fds[0], value); ++got) last = value;
    kill(child, SIGKILL);
    while (readValue(fds[0], value)) last = value;  // reported before the kill landed
    close(fds[0]);
    int status = 0;
    // Waits until the writer is really gone before the file is opened here. The next check then
    // separates the kill from a child that gave up with exit code 2 or 3.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended by itself, status " << status;
    ASSERT_GT(last, 0);

    EXPECT_EQ(runSql(file_, "PRAGMA integrity_check"), "ok");
    Log reopenLog;
    auto store = ProgressStore::open(file_, reopenLog);
    EXPECT_TRUE(store->isPersistent());
    EXPECT_EQ(problemLines(reopenLog), 0u);
    // A log left by a kill is normal and must not get the file treated as damaged.
    EXPECT_TRUE(asideFiles().empty());
    // The write after the last report may have completed too, nothing more.
    const std::int32_t counter = store->getInt("counter");
    EXPECT_TRUE(counter == last || counter == last + 1) << "counter " << counter << ", last reported " << last;
    const std::string echo = store->getString("counter echo");
    // The echo is written after the counter, so a kill between the two leaves it one behind. With
    // 65 reported last, counter 66 with echo "65" is fine, and so is 66 with "66".
    EXPECT_TRUE(echo == std::to_string(counter) || echo == std::to_string(counter - 1)) << echo;
  }
}

// Files found at the progress path that can't be used as progress.
struct BadFile {
  std::string name;
  std::function<void(const fs::path&)> make;
  std::string asideTag;  // empty: the file counts as new and stays
  bool withLog = false;  // a write-ahead log file lies beside it
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.name; }

// Makes a healthy store and closes it on return, so the file is complete before a case damages it.
// The 200-byte values give 300 keys about 60,000 bytes, enough to spread over many pages; with any
// keys at all, "key0" exists, which the test later expects to be gone.
void writeRealStore(const fs::path& file, int keys) {
  Log log;
  auto store = ProgressStore::open(file, log);
  for (int i = 0; i < keys; ++i) store->setString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
}

// The list is built on the first call, so registering the suite during static initialisation can't
// come before it.
const std::vector<BadFile>& badFiles() {
  static const std::vector<BadFile> cases = {
      {"GarbageBytes",
       [](const fs::path& file) {
         std::string bytes = "These are not the bytes of any database.";
         // A fixed start and unsigned arithmetic that wraps give the same bytes on every run, so a
         // failure can be repeated.
         std::uint32_t noise = 12345;
         while (bytes.size() < 8192) {
           noise = noise * 1664525u + 1013904223u;
           bytes.push_back(static_cast<char>(noise >> 24));
         }
         writeBytes(file, bytes);
       },
       "damaged"},
      {"GarbageWithLog",
       [](const fs::path& file) {
         writeBytes(file, std::string(4096, '\x5a'));
         writeBytes(fs::path(file.native() + "-wal"), std::string(1000, '\x17'));
       },
       "damaged", true},
      {"TruncatedStore",
       [](const fs::path& file) {
         writeRealStore(file, 300);
         // The beginning of the file survives, so it still looks like a store until pages beyond
         // the cut are needed.
         fs::resize_file(file, fs::file_size(file) / 2);
       },
       "damaged"},
      {"DamagedStoreWithItsLog",
       [](const fs::path& file) {
         // A snapshot as a crash leaves it: recent changes still in the log.
         const fs::path live = file.parent_path() / "live.db";
         Log log;
         auto store = ProgressStore::open(live, log);
         for (int i = 0; i < 300; ++i) store->setString("key" + std::to_string(i), std::string(200, 'k'));
         // Moves the 300 keys into the main file and empties the log, so the five "late" keys
         // written next are in the log alone.
         runSql(live, "PRAGMA wal_checkpoint(TRUNCATE)");
         for (int i = 0; i < 5; ++i) store->setInt("late" + std::to_string(i), i);
         // Both files are copied while the store is open, as closing it would fold the log in and
         // remove it.
         fs::copy_file(live, file);
         fs::copy_file(fs::path(live.native() + "-wal"), fs::path(file.native() + "-wal"));
         store.reset();
         fs::remove(live);
         // Opening for both reading and writing keeps the existing contents; an output stream
         // alone would truncate the file.
         std::fstream damage(file, std::ios::binary | std::ios::in | std::ios::out);
         // Overwrites bytes 8192 to 20479 and leaves the start of the file alone, so the damage
         // lies behind an intact header.
         damage.seekp(8192);
         const std::string stomp(3 * 4096, '\xff');
         damage.write(stomp.data(), static_cast<std::streamsize>(stomp.size()));
       },
       "damaged", true},
      {"StoreCutInsideItsHeader",
       [](const fs::path& file) {
         writeRealStore(file, 10);
         // An SQLite header is 100 bytes long, so 60 bytes cut it short.
         fs::resize_file(file, 60);
       },
       "damaged"},
      {"AnotherApplicationsDatabase",
       [](const fs::path& file) {
         // A sound database, but with a table the store did not make and no application mark, so
         // it has to be tagged as foreign instead of damaged.
         runSql(file, "CREATE TABLE scores (player TEXT, points INTEGER);"
                      "INSERT INTO scores VALUES ('someone', 99);");
       },
       "foreign"},
      {"AnotherApplicationsEmptyDatabase",
       [](const fs::path& file) { runSql(file, "PRAGMA application_id = 1196444487; PRAGMA user_version = 4;"); },
       "foreign"},
      {"StoreOfANewerFormat",
       [](const fs::path& file) {
         writeRealStore(file, 3);
         // One above the version a new store writes. The contents are healthy, which is why the
         // tag differs from "damaged".
         runSql(file, "PRAGMA user_version = 2");
       },
       "unreadable"},
      {"StoreWithoutItsTable",
       [](const fs::path& file) {
         writeRealStore(file, 3);
         // The file keeps the store's marks and is valid SQLite, so looking at the header alone
         // would not reveal the problem.
         runSql(file, "DROP TABLE progress");
       },
       "damaged"},
      {"ZeroLengthFile", [](const fs::path& file) { writeBytes(file, ""); }, ""},
      {"OneByteFile", [](const fs::path& file) { writeBytes(file, "x"); }, "damaged"},
      {"TextFileShorterThanAHeader", [](const fs::path& file) { writeBytes(file, "coins=1690\n"); }, "damaged"},
      {"StoreWithTwoKeysMadeOneByAFlippedBit",
       [](const fs::path& file) {
         // "dup1" becomes "dup0": every page still reads, but the key is no
         // longer unique and the keys are out of order.
         {
           // The inner block closes the store, so the keys are in the main file when its bytes are
           // read below.
           Log log;
           auto store = ProgressStore::open(file, log);
           store->setInt("dup0", 1);
           store->setInt("dup1", 2);
           store->setInt("dup2", 3);
         }
         std::string bytes = readBytes(file);
         const std::size_t at = bytes.find("dup1");
         // Leaves just this lambda when it fails, and needs the lambda to return void.
         ASSERT_NE(at, std::string::npos);
         // The character '1' is 0x31; flipping its lowest bit gives 0x30, which is '0'.
         bytes[at + 3] ^= 0x01;
         writeBytes(file, bytes);
         ASSERT_EQ(runSql(file, "PRAGMA quick_check"), "ok") << "the flip must be one the quick check misses";
       },
       "damaged"},
  };
  return cases;
}

class StoreBadFile : public StoreFile, public ::testing::WithParamInterface<BadFile> {};

std::string badFileName(const ::testing::TestParamInfo<BadFile>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Cases, StoreBadFile, ::testing::ValuesIn(badFiles()), badFileName);

TEST_P(StoreBadFile, OpensOnDefaultsAndKeepsTheOldFileAside) {
  const BadFile& bad = GetParam();
  bad.make(file_);
  // Taken before the store sees the file, so the aside copy can be compared with exactly what was
  // found.
  const std::string originalBytes = readBytes(file_);
  const fs::path logFile(file_.native() + "-wal");
  const std::string originalLog = bad.withLog ? readBytes(logFile) : "";

  {
    auto store = open();
    EXPECT_TRUE(store->isPersistent());
    // "key0" is in the files made by writeRealStore and in the damaged snapshot; finding it here
    // would mean that old contents had leaked into the new store.
    EXPECT_FALSE(store->hasKey("key0"));
    EXPECT_FALSE(store->hasKey("counter"));
    store->setInt("Currency", 100);
  }

  const std::vector<fs::path> aside = asideFiles();
  if (bad.asideTag.empty()) {
    EXPECT_TRUE(aside.empty());
    EXPECT_EQ(problemLines(log_), 0u);
  } else {
    // A second aside file would mean that one problem was handled twice; the log beside it is not
    // counted by asideFiles().
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].filename().string().rfind("progress.db." + bad.asideTag + "-", 0), 0u) << aside[0];
    EXPECT_EQ(readBytes(aside[0]), originalBytes);
    if (bad.withLog) {
      // The log goes along under the aside file's own name plus "-wal", the name under which
      // SQLite looks for it, so the pair stays together.
      EXPECT_EQ(readBytes(fs::path(aside[0].native() + "-wal")), originalLog);
    }
    EXPECT_EQ(log_.count(aside[0].string(), LogLevel::Warning), 1u);
    EXPECT_TRUE(log_.contains("default progress", LogLevel::Warning));
    // The warning that names the aside file and the one that mentions default progress must
    // therefore be the same line.
    EXPECT_EQ(problemLines(log_), 1u);
  }

  // The new file is a working store.
  Log reopenLog;
  EXPECT_EQ(ProgressStore::open(file_, reopenLog)->getInt("Currency"), 100);
  EXPECT_EQ(problemLines(reopenLog), 0u);
}

TEST_F(StoreFile, SecondDamageKeepsTheFirstAsideFile) {
  writeBytes(file_, std::string(3000, 'A'));
  open();
  // Replaces the fresh store that the first open() made, so the second open() finds damage at the
  // same path again.
  writeBytes(file_, std::string(3000, 'B'));
  open();

  const std::vector<fs::path> aside = asideFiles();
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents = {readBytes(aside[0]), readBytes(aside[1])};
  // The names need not sort in the order in which the files were moved, so the contents are sorted
  // before comparing.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents[0], std::string(3000, 'A'));
  EXPECT_EQ(contents[1], std::string(3000, 'B'));
  for (const fs::path& path : aside) EXPECT_TRUE(log_.contains(path.string(), LogLevel::Warning)) << path;
}

TEST_F(StoreFile, UncreatableFolderRunsInMemory) {
  const fs::path blocker = dir_.path() / "blocker";
  writeBytes(blocker, "a file where a folder should be");
  // The path runs through a regular file, so the folder can't be created whatever rights the user
  // has, root included.
  const fs::path file = blocker / "saves" / "progress.db";

  auto store = ProgressStore::open(file, log_);
  EXPECT_FALSE(store->isPersistent());
  EXPECT_EQ(log_.count("", LogLevel::Error), 1u);
  EXPECT_TRUE(log_.contains((blocker / "saves").string(), LogLevel::Error));
  store->setInt("Currency", 250);
  EXPECT_EQ(store->getInt("Currency"), 250);
  EXPECT_EQ(readBytes(blocker), "a file where a folder should be");
}

TEST_F(StoreFile, FolderAtTheFilePathIsLeftAloneAndPlayRunsInMemory) {
  fs::create_directory(file_);
  writeBytes(file_ / "inside", "keep me");

  auto store = open();
  EXPECT_FALSE(store->isPersistent());
  EXPECT_EQ(log_.count(file_.string(), LogLevel::Error), 1u);
  // A folder at the path is not moved aside like a bad file; it stays, and so does what is in it.
  EXPECT_TRUE(asideFiles().empty());
  EXPECT_EQ(readBytes(file_ / "inside"), "keep me");
  store->setInt("Currency", 5);
  EXPECT_EQ(store->getInt("Currency"), 5);
}

// For a folder the player named: no silent fall-back to memory.
TEST_F(StoreFile, AskedToRefuseMakesNoStoreWhereNoFileCanBeUsed) {
  const fs::path blocker = dir_.path() / "blocker";
  writeBytes(blocker, "a file where a folder should be");
  fs::create_directory(file_);
  // Covers both ways of having no usable file: a folder that can't be created and a folder in the
  // file's place. Each gets its own log, so the count of one error holds per case.
  for (const fs::path& file : {blocker / "saves" / "progress.db", file_}) {
    SCOPED_TRACE(file.string());
    Log log;
    EXPECT_EQ(ProgressStore::open(file, log, ProgressStore::IfUnusable::Refuse), nullptr);
    EXPECT_EQ(log.count("", LogLevel::Error), 1u);
    // A refusal must not tell the player that the game goes on in memory.
    EXPECT_FALSE(log.contains("memory"));
  }
  Log log;
  const fs::path good = dir_.path() / "good" / "progress.db";
  // Refusing concerns unusable places alone: a good path still gives a working store, its missing
  // folder included.
  auto store = ProgressStore::open(good, log, ProgressStore::IfUnusable::Refuse);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->isPersistent());
  EXPECT_EQ(problemLines(log), 0u);
}

// Holds the process's file-size limit at zero, so every write that would grow
// a file fails as on a full disk, and restores it on scope exit.
class FileGrowthBlocked {
 public:
  FileGrowthBlocked() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Going over the limit raises SIGXFSZ, which would end the process by default. With the signal
    // ignored, the write returns an error instead, so this has to come before the limit is set.
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit blocked = saved_;
    // Lowers the soft limit and keeps the hard one, so the destructor can raise it again without
    // special rights.
    blocked.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &blocked);
  }
  ~FileGrowthBlocked() {
    // The limit is lifted before the old signal handling returns, so no moment has both the block
    // and the deadly default.
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previousHandler_);
  }
  FileGrowthBlocked(const FileGrowthBlocked&) = delete;
  FileGrowthBlocked& operator=(const FileGrowthBlocked&) = delete;

 private:
  rlimit saved_{};
  sighandler_t previousHandler_ = SIG_DFL;
};

TEST_F(StoreFile, FailingWritesKeepValuesInMemoryReportOnceAndRetry) {
  auto store = open();
  store->setInt("Currency", 100);
  // Saving works before the outage, so the unsaved changes found later come from the blocked
  // writes.
  ASSERT_FALSE(store->hasUnsavedChanges());
  {
    FileGrowthBlocked full;
    store->setInt("Currency", 150);
    store->setString("Announcment_Done", "Opened");
    store->setFloat("Music_Value", 0.5f);
  }
  EXPECT_EQ(store->getInt("Currency"), 150);
  EXPECT_EQ(store->getString("Announcment_Done"), "Opened");
  EXPECT_TRUE(store->hasUnsavedChanges());
  // Three writes failed, but the player gets one message.
  EXPECT_EQ(log_.count("", LogLevel::Error), 1u);
  EXPECT_TRUE(log_.contains(file_.string(), LogLevel::Error));

  // The next write, once the disk has room, saves the earlier ones too.
  store->setInt("vehNo", 2);
  EXPECT_FALSE(store->hasUnsavedChanges());
  // The count stays at one, so saving again after the outage adds no error.
  EXPECT_EQ(log_.count("", LogLevel::Error), 1u);
  store.reset();

  Log reopenLog;
  auto reopened = ProgressStore::open(file_, reopenLog);
  EXPECT_EQ(reopened->getInt("Currency"), 150);
  EXPECT_EQ(reopened->getString("Announcment_Done"), "Opened");
  EXPECT_EQ(reopened->getFloat("Music_Value"), 0.5f);
  EXPECT_EQ(reopened->getInt("vehNo"), 2);
  EXPECT_EQ(problemLines(reopenLog), 0u);
}

TEST_F(StoreFile, RewritingASavedValueDuringAnOutageStillRetries) {
  auto store = open();
  // Saved before the outage, so the same call further down has no change of its own to write.
  store->setInt("characterNo", 1);
  {
    FileGrowthBlocked full;
    store->setInt("Currency", 300);
  }
  // Same value as saved: nothing new for the file, but the pending coins are.
  store->setInt("characterNo", 1);
  EXPECT_FALSE(store->hasUnsavedChanges());
  store.reset();
  EXPECT_EQ(open()->getInt("Currency"), 300);
}

TEST_F(StoreFile, ABatchIsReadAtOnceAndReachesTheFileWhenTheOutermostEnds) {
  auto store = open();
  // Reads through a second connection, which sees committed data and nothing else; a key not yet
  // in the file gives "". The key is pasted into the SQL, which is fine for the fixed names used
  // here.
  const auto saved = [this](const char* key) {
    return runSql(file_, std::string("SELECT value FROM progress WHERE key = '") + key + "'");
  };
  {
    // The object stands for the batch: its destruction ends it. It must be kept in a variable, as
    // an unnamed one would end at once.
    const auto outer = store->batch();
    store->setInt("Currency", 500);
    EXPECT_EQ(store->getInt("Currency"), 500) << "the operation reads its own writes";
    {
      const auto inner = store->batch();
      store->setString("unlocklevel1", "true");
    }
    EXPECT_EQ(saved("Currency"), "") << "a nested batch joins the outer one";
    EXPECT_EQ(saved("unlocklevel1"), "");
  }
  EXPECT_EQ(saved("Currency"), "500");
  EXPECT_EQ(saved("unlocklevel1"), "true");
  EXPECT_FALSE(store->hasUnsavedChanges());
}

// Three keys and a commit are four writes: stopped at any of them, the file
// keeps the old values of all three; past them, it has all the new ones.
TEST_F(StoreFile, KilledAtAnyWriteOfABatchTheFileHasAllItsKeysOrNone) {
  constexpr std::size_t kWritesOfTheBatch = 4;
  // Writes are counted from 0: 0, 1 and 2 are the three keys and 3 is the commit. At 4 the fault
  // is not reached, so that round shows the batch going through.
  for (std::size_t killAt = 0; killAt <= kWritesOfTheBatch; ++killAt) {
    SCOPED_TRACE("killed at write " + std::to_string(killAt));
    const fs::path file = dir_.path() / ("kill" + std::to_string(killAt) + ".db");
    {
      auto store = ProgressStore::open(file, log_);
      store->setInt("Currency", 600);
      // Set after the 600 coins are saved, so that write is not counted. The fault stops the store
      // and not the process, since the test goes on to reopen the file.
      store->injectWriteFault(ProgressStore::WriteFault::Kill, killAt);
      // Declared after the store, so it is destroyed first and the batch ends while the store
      // still exists.
      const auto purchase = store->batch();
      store->setInt("Currency", 0);
      store->setInt("TestRickshaw1(Clone)Owned", 1);
      store->setFloat("Music_Value", 0.5f);
    }
    Log reopenLog;
    auto reopened = ProgressStore::open(file, reopenLog);
    const bool all = killAt >= kWritesOfTheBatch;
    EXPECT_EQ(reopened->getInt("Currency"), all ? 0 : 600);
    EXPECT_EQ(reopened->getInt("TestRickshaw1(Clone)Owned"), all ? 1 : 0);
    // The fallback 1.0f differs from the written 0.5f and so shows that the key is absent.
    EXPECT_EQ(reopened->getFloat("Music_Value", 1.0f), all ? 0.5f : 1.0f);
  }
}

TEST_F(StoreFile, AFailedBatchIsReportedOnceAndSavedWholeByTheNextSet) {
  auto store = open();
  // With writes counted from 0, the second key of the batch fails after the first was accepted.
  store->injectWriteFault(ProgressStore::WriteFault::Fail, 1);
  {
    const auto win = store->batch();
    store->setInt("Currency", 340);
    store->setInt("racingunlock", 2);
  }
  EXPECT_TRUE(store->hasUnsavedChanges());
  EXPECT_EQ(log_.count("", LogLevel::Error), 1u);
  // Not even the first key may be in the file, although its own write went through.
  EXPECT_EQ(runSql(file_, "SELECT count(*) FROM progress"), "0");

  // An ordinary set outside any batch must carry the two pending keys into the file along with its
  // own.
  store->setInt("LevelNo", 1);
  EXPECT_FALSE(store->hasUnsavedChanges());
  store.reset();
  auto reopened = open();
  EXPECT_EQ(reopened->getInt("Currency"), 340);
  EXPECT_EQ(reopened->getInt("racingunlock"), 2);
  EXPECT_EQ(reopened->getInt("LevelNo"), 1);
}

// A store killed mid-play, as a copy taken while it is open: the file and the
// write-ahead log holding its latest saves.
void copyOfLiveStore(const fs::path& live, const fs::path& target, const std::string& coinsKey, int coins) {
  // The store has to stay open until both copies are made; its destructor runs on return and would
  // take the log away.
  Log log;
  auto store = ProgressStore::open(live, log);
  store->setInt(coinsKey, coins);
  store->setString("Announcment_Done", "Opened " + std::to_string(coins));
  fs::copy_file(live, target, fs::copy_options::overwrite_existing);
  fs::copy_file(fs::path(live.native() + "-wal"), fs::path(target.native() + "-wal"),
                fs::copy_options::overwrite_existing);
}

// Takes in names that asideFiles() leaves out, such as a log moved aside on its own. The order is
// not fixed, so callers expect a single match.
std::vector<fs::path> filesStartingWith(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  }
  return found;
}

// A log that another store left (a copy, a restore gone wrong) would replace
// the player's progress page by page; the player's own log after a crash must
// still be applied.
TEST_F(StoreFile, AWriteAheadLogOfAnotherStoreIsMovedAsideUnappliedAndItsOwnIsApplied) {
  const fs::path other = dir_.path() / "other" / "progress.db";
  const fs::path otherCopy = dir_.path() / "other-copy.db";
  copyOfLiveStore(other, otherCopy, "Currency", 90);
  {
    auto store = open();
    store->setInt("Currency", 1690);
    store->setString("Announcment_Done", "Opened");
  }
  ASSERT_FALSE(fs::exists(fs::path(file_.native() + "-wal"))) << "a clean close leaves no log";
  const std::string strayLog = readBytes(fs::path(otherCopy.native() + "-wal"));
  // The log is a genuine one with 90 coins in it, just from another store. Applied here, it could
  // replace the 1690 saved above.
  writeBytes(fs::path(file_.native() + "-wal"), strayLog);

  {
    auto store = open();
    EXPECT_TRUE(store->isPersistent());
    EXPECT_EQ(store->getInt("Currency"), 1690);
    EXPECT_EQ(store->getString("Announcment_Done"), "Opened");
  }
  const std::vector<fs::path> asideLogs = filesStartingWith(dir_.path(), "progress.db-wal.foreign-");
  // The log alone is moved, under a name that starts with its own, and its bytes stay as they
  // were.
  ASSERT_EQ(asideLogs.size(), 1u);
  EXPECT_EQ(readBytes(asideLogs[0]), strayLog);
  EXPECT_EQ(log_.count(asideLogs[0].string(), LogLevel::Warning), 1u);
  EXPECT_TRUE(asideFiles().empty()) << "the player's file stays in use";

  // Its own log, left by a kill, brings its last saves back.
  const fs::path own = dir_.path() / "own" / "progress.db";
  // copy_file creates no folders, so the target's folder has to exist first.
  fs::create_directory(own.parent_path());
  copyOfLiveStore(dir_.path() / "own-live.db", own, "Currency", 2090);
  Log ownLog;
  // This file and its log came from the same store, so the log is applied quietly, without a
  // warning.
  EXPECT_EQ(ProgressStore::open(own, ownLog)->getInt("Currency"), 2090);
  EXPECT_EQ(problemLines(ownLog), 0u);
}

// Runs `check` in a child process that can't write to the folder: as another
// user when the tests run as root (root's writes ignore the folder's mode).
// The child's exit code is `check`'s answer: 0 when every check held.
int exitCodeInReadOnlyFolder(const fs::path& folder, const std::function<int()>& check) {
  constexpr uid_t kNobody = 65534;
  // The child may run as another user, who must be able to pass through the parent folder to reach
  // the one under test.
  fs::permissions(folder.parent_path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const pid_t child = fork();
  if (child == 0) {
    // The group goes first: once the user has changed, the process no longer has the right to
    // change its group. Exit code 100 marks a failure to switch and does not clash with the
    // numbers the check returns.
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(100);
    _exit(check());
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Writable again before returning, so the caller can open the store there and the temporary
  // folder can be removed.
  fs::permissions(folder, fs::perms::owner_all);
  // A child ended by a signal has no exit code; 200 stands for that and can't be mistaken for a
  // numbered check.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

TEST_F(StoreFile, AReadableStoreInAReadOnlyFolderIsPlayedOnAndNothingClaimsToBeSaved) {
  const fs::path folder = dir_.path() / "saves";
  const fs::path file = folder / "progress.db";
  {
    // The block closes the store, so all progress is in the one file before the folder becomes
    // read-only.
    Log log;
    auto store = ProgressStore::open(file, log);
    store->setInt("Currency", 1690);
    store->setInt("racingunlock", 3);
  }
  const std::string before = readBytes(file);

  // Each failing check exits with its own number.
  const int failed = exitCodeInReadOnlyFolder(folder, [&file]() {
    if (access(file.parent_path().c_str(), W_OK) == 0) return 99;  // the folder must really refuse writes
    // A readable store is accepted in both modes: even Refuse returns it, although nothing can be
    // saved.
    for (auto ifUnusable : {ProgressStore::IfUnusable::KeepInMemory, ProgressStore::IfUnusable::Refuse}) {
      Log log;
      auto store = ProgressStore::open(file, log, ifUnusable);
      if (!store) return 1;
      if (store->getInt("Currency") != 1690 || store->getInt("racingunlock") != 3) return 2;
      if (store->hasUnsavedChanges()) return 3;
      store->setInt("Currency", 2090);
      if (store->getInt("Currency") != 2090) return 4;
      // Just the changed key is listed; "racingunlock" still matches the file and must not appear.
      if (store->unsavedKeys() != std::vector<std::string>{"Currency"}) return 5;
      if (store->retrySave()) return 6;
      if (store->saveProblem().find("is read-only") == std::string::npos) return 7;
      if (log.count("", LogLevel::Error) != 1 || !log.contains("the folder " + file.parent_path().string() + " is read-only"))
        return 8;
      for (const LogLine& line : log.lines()) {
        if (line.text.find('\n') != std::string::npos) return 9;
      }
    }
    return 0;
  });
  EXPECT_EQ(failed, 0) << "1 no store, 2 not the saved values, 3 unsaved at start, 4 set not read back, "
                          "5 unsaved keys, 6 retry claimed success, 7 no reason, 8 log line, 9 multi-line log";
  // Compares the bytes and not just the values, so any write to the file would show.
  EXPECT_EQ(readBytes(file), before);
  EXPECT_EQ(ProgressStore::open(file, log_)->getInt("Currency"), 1690);
}

TEST_F(StoreFile, ADiskFullAtTheStartStillPlaysOnTheSavedProgress) {
  {
    auto store = open();
    store->setInt("Currency", 1690);
  }
  const std::string before = readBytes(file_);
  {
    FileGrowthBlocked full;
    // Declared after the limit and so closed before it is lifted: closing gives the store no
    // chance to save either, which is why the file still holds 1690 at the end.
    auto store = open();
    EXPECT_EQ(store->getInt("Currency"), 1690) << "never a new player over a save";
    store->setInt("Currency", 2090);
    EXPECT_TRUE(store->hasUnsavedChanges());
    EXPECT_FALSE(store->saveProblem().empty());
  }
  // A full disk is no damage, so the saved file must stay in its place.
  EXPECT_TRUE(asideFiles().empty());
  for (const LogLine& line : log_.lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
  EXPECT_EQ(open()->getInt("Currency"), 1690);
}

// A store that could not even read its file has nothing saved: every change
// counts as unsaved, unlike a store kept in memory on purpose.
TEST_F(StoreFile, ChangesOnAStoreThatCouldNotUseItsFileCountAsUnsaved) {
  fs::create_directory(file_);
  auto fallback = open();
  fallback->setInt("Currency", 5);
  // The value can be read back, yet it counts as unsaved, so the player can be warned before it is
  // lost.
  EXPECT_EQ(fallback->unsavedKeys(), std::vector<std::string>{"Currency"});
  EXPECT_NE(fallback->saveProblem().find("is a folder"), std::string::npos) << fallback->saveProblem();

  auto onPurpose = ProgressStore::inMemory(log_);
  onPurpose->setInt("Currency", 5);
  EXPECT_FALSE(onPurpose->hasUnsavedChanges());
}

// The file keeps a write-ahead log, so a rollback journal beside it was left
// by another file (rolled back, it would write that file's pages into ours).
TEST_F(StoreFile, ARollbackJournalBesideAFileWithAWriteAheadLogIsMovedAsideUnapplied) {
  {
    auto store = open();
    store->setInt("Currency", 1690);
  }
  // The store closed cleanly above, so this journal is the one stray file beside it.
  const fs::path journal(file_.native() + "-journal");
  const std::string strayBytes(3000, '\x5c');
  writeBytes(journal, strayBytes);

  // Opening must move the journal away before SQLite can act on it; the temporary store is closed
  // again by the end of the statement.
  EXPECT_EQ(open()->getInt("Currency"), 1690);
  EXPECT_FALSE(fs::exists(journal));
  const std::vector<fs::path> aside = filesStartingWith(dir_.path(), "progress.db-journal.foreign-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readBytes(aside[0]), strayBytes);
  EXPECT_EQ(log_.count(aside[0].string(), LogLevel::Warning), 1u);
}

}  // namespace
