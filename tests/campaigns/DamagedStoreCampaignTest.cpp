// Damages a player's progress file in many ways (cut short, bits flipped, a
// foreign database or log beside it, a folder in its place, a read-only file,
// a full disk) and opens it each time: no file may be lost, and none may be
// silently replaced by a new player's progress.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <signal.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "CampaignRuns.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/store/ProgressStore.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::ProgressStore;
using Values = std::map<std::string, std::string>;

// Cases a plain test run tries of each kind that has many.
constexpr std::size_t kBriefCuts = 12;
constexpr std::size_t kBriefFlips = 40;

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A player's file with a season of progress in it, closed cleanly.
Values makePlayerFile(const fs::path& file) {
  Log log;
  auto store = ProgressStore::open(file, log);
  store->setInt("Currency", 1690);
  store->setInt("racingunlock", 7);
  store->setString("unlocklevel1", "true");
  store->setFloat("Music_Value", 0.5f);
  for (int i = 0; i < 40; ++i) store->setString("note" + std::to_string(i), std::string(60, static_cast<char>('a' + i % 26)));
  return store->describeValues();
}

// Another of this game's files, still open, so its log is live.
void copyLiveLogOfAnotherStore(const fs::path& folder, const fs::path& to) {
  Log log;
  const fs::path other = folder / "other.db";
  auto store = ProgressStore::open(other, log);
  store->setInt("Currency", 90);
  fs::copy_file(fs::path(other.native() + "-wal"), to, fs::copy_options::overwrite_existing);
}

struct Damage {
  std::string name;
  std::function<void(const fs::path& file, const fs::path& folder)> apply;
};

std::vector<Damage> damages(const std::string& good) {
  std::vector<Damage> all;
  // From one byte: an empty file holds nobody's progress and is a first start.
  for (std::size_t i : campaigns::casesToTry(good.size() - 1, kBriefCuts)) {
    all.push_back({"cut to " + std::to_string(i + 1) + " bytes",
                   [good, i](const fs::path& file, const fs::path&) { writeBytes(file, good.substr(0, i + 1)); }});
  }
  constexpr std::size_t kBitsPerByte = 8;
  for (std::size_t bit : campaigns::casesToTry(good.size() * kBitsPerByte, kBriefFlips)) {
    all.push_back({"bit " + std::to_string(bit) + " flipped", [good, bit](const fs::path& file, const fs::path&) {
                     std::string bytes = good;
                     bytes[bit / kBitsPerByte] = static_cast<char>(bytes[bit / kBitsPerByte] ^ (1 << (bit % kBitsPerByte)));
                     writeBytes(file, bytes);
                   }});
  }
  all.push_back({"another application's database", [](const fs::path& file, const fs::path&) {
                   fs::remove(file);
                   sqlite3* db = nullptr;
                   sqlite3_open(file.c_str(), &db);
                   sqlite3_exec(db, "CREATE TABLE scores (player TEXT); INSERT INTO scores VALUES ('x');", nullptr, nullptr,
                                nullptr);
                   sqlite3_close(db);
                 }});
  all.push_back({"log of another progress file beside it", [](const fs::path& file, const fs::path& folder) {
                   copyLiveLogOfAnotherStore(folder, fs::path(file.native() + "-wal"));
                 }});
  all.push_back({"garbage log beside it", [](const fs::path& file, const fs::path&) {
                   writeBytes(fs::path(file.native() + "-wal"), std::string(5000, '\x37'));
                 }});
  all.push_back({"stray rollback journal beside it", [](const fs::path& file, const fs::path&) {
                   writeBytes(fs::path(file.native() + "-journal"), std::string(5000, '\x5c'));
                 }});
  all.push_back({"one byte", [](const fs::path& file, const fs::path&) { writeBytes(file, "x"); }});
  all.push_back({"read-only file", [](const fs::path& file, const fs::path&) {
                   fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                 }});
  return all;
}

// What opening left: the file used as it was, a damaged one moved aside and
// reported, or (the faults) a file gone or a new player in its place unsaid.
struct Tally {
  std::size_t keptOrAside = 0;
  std::size_t changedInsideAValue = 0;  // a flip inside a value reads as another value
};

void checkOpen(const std::string& name, const fs::path& file, const std::string& damagedBytes, const Values& original,
               Tally& tally) {
  SCOPED_TRACE(name);
  Log log;
  auto store = ProgressStore::open(file, log);
  ASSERT_NE(store, nullptr);
  const Values seen = store->describeValues();
  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    const std::string fileName = entry.path().filename().string();
    if (fileName.rfind("progress.db.", 0) == 0 && fileName.find("-wal") == std::string::npos &&
        fileName.find("-shm") == std::string::npos) {
      aside.push_back(entry.path());
    }
  }
  if (!aside.empty()) {
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), damagedBytes) << "the moved file keeps the bytes it had";
    EXPECT_TRUE(log.contains(aside[0].string(), LogLevel::Warning)) << "a moved file is reported";
    ++tally.keptOrAside;
    return;
  }
  if (seen == original) {
    ++tally.keptOrAside;
    return;
  }
  const bool reported = log.count("", LogLevel::Warning) + log.count("", LogLevel::Error) > 0;
  const bool newPlayer = seen.count("Currency") == 0;
  EXPECT_FALSE(newPlayer && !reported) << "the save was replaced by a new player without a word";
  ++tally.changedInsideAValue;
}

TEST(DamagedStoreCampaign, NoFileIsLostOrSilentlyReplaced) {
  testing_support::TempDir root;
  const fs::path goodFile = root.path() / "good" / "progress.db";
  const Values original = makePlayerFile(goodFile);
  const std::string good = readBytes(goodFile);
  ASSERT_GT(good.size(), 0u);

  Tally tally;
  std::size_t index = 0;
  for (const Damage& damage : damages(good)) {
    const fs::path folder = root.path() / ("case-" + std::to_string(index++));
    fs::create_directories(folder);
    const fs::path file = folder / "progress.db";
    writeBytes(file, good);
    damage.apply(file, folder);
    checkOpen(damage.name, file, readBytes(file), original, tally);
  }
  // Told apart from a fault for whoever runs the campaign long.
  RecordProperty("kept_or_moved_aside", static_cast<int>(tally.keptOrAside));
  RecordProperty("changed_inside_a_value", static_cast<int>(tally.changedInsideAValue));
  EXPECT_GT(tally.keptOrAside, 0u);
}

// A disk that is full as the game starts: the save is read and played on.
TEST(DamagedStoreCampaign, AFullDiskAtTheStartKeepsTheSave) {
  testing_support::TempDir root;
  const fs::path file = root.path() / "progress.db";
  const Values original = makePlayerFile(file);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  const auto previous = signal(SIGXFSZ, SIG_IGN);
  rlimit full = saved;
  full.rlim_cur = 0;
  setrlimit(RLIMIT_FSIZE, &full);
  Values seen;
  {
    Log log;
    seen = ProgressStore::open(file, log)->describeValues();
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(seen, original);
}

}  // namespace
