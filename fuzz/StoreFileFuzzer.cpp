// Any bytes as a progress file (with the fuzzer's second half, if any, as a
// write-ahead log beside it): the store opens it or moves it aside, reads
// every value, saves a change and opens again, never crashing.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/ProgressStore.h"

namespace {

namespace fs = std::filesystem;

// A first byte with this bit set puts the rest's second half beside the file as its log.
constexpr std::uint8_t kWithLogBit = 0x01;

void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const fs::path folder = fs::temp_directory_path() / ("rickshaw-fuzz-store-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path file = folder / "progress.db";
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if ((data[0] & kWithLogBit) != 0) {
    writeBytes(file, bytes.substr(0, bytes.size() / 2));
    writeBytes(fs::path(file.native() + "-wal"), bytes.substr(bytes.size() / 2));
  } else {
    writeBytes(file, bytes);
  }
  engine::Log log;
  {
    auto store = engine::ProgressStore::open(file, log);
    if (!store) std::abort();  // keeping in memory never refuses
    store->describeValues();
    store->setInt("Currency", 1690);
  }
  auto again = engine::ProgressStore::open(file, log);
  if (!again) std::abort();
  again->describeValues();
  return 0;
}
