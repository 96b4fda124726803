// Reads happen every frame (coin counters, volumes), so they must cost next to
// nothing; sets happen on events, each one a committed write to the file.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "TempDir.h"
#include "engine/store/ProgressStore.h"

namespace {

namespace fs = std::filesystem;
using engine::ProgressStore;

constexpr int kKeysPerKind = 100;  // a few hundred keys, as a long-played save holds

using testing_support::TempDir;

std::string intKey(int i) { return "Total_Videos" + std::to_string(i); }
std::string floatKey(int i) { return "Volume_" + std::to_string(i); }
std::string stringKey(int i) { return "unlocklevel" + std::to_string(i); }

// A store filled with a few hundred keys, in memory or on a file.
struct FilledStore {
  explicit FilledStore(bool onFile)
      : store(onFile ? ProgressStore::open(dir.path() / "progress.db", log) : ProgressStore::inMemory(log)) {
    for (int i = 0; i < kKeysPerKind; ++i) {
      store->setInt(intKey(i), i);
      store->setFloat(floatKey(i), static_cast<float>(i) / kKeysPerKind);
      store->setString(stringKey(i), "true");
    }
    if (onFile) store = ProgressStore::open(dir.path() / "progress.db", log);  // reads come from a loaded file
  }
  TempDir dir;
  engine::Log log;
  std::unique_ptr<ProgressStore> store;
};

std::vector<std::string> keys(std::string (*name)(int)) {
  std::vector<std::string> out;
  for (int i = 0; i < kKeysPerKind; ++i) out.push_back(name(i));
  return out;
}

void BM_GetInt(benchmark::State& state) {
  FilledStore filled(state.range(0) != 0);
  const std::vector<std::string> names = keys(intKey);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(filled.store->getInt(names[i]));
    i = (i + 1) % names.size();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_GetFloat(benchmark::State& state) {
  FilledStore filled(state.range(0) != 0);
  const std::vector<std::string> names = keys(floatKey);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(filled.store->getFloat(names[i], 1.0f));
    i = (i + 1) % names.size();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_GetString(benchmark::State& state) {
  FilledStore filled(state.range(0) != 0);
  const std::vector<std::string> names = keys(stringKey);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(filled.store->getString(names[i]));
    i = (i + 1) % names.size();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_GetAbsentKey(benchmark::State& state) {
  FilledStore filled(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(filled.store->getInt("announcment99_opened"));
  state.SetItemsProcessed(state.iterations());
}

// Each set is a committed transaction on the file; the value changes every
// time so no write is skipped as unchanged.
void BM_SetIntToFile(benchmark::State& state) {
  FilledStore filled(true);
  std::int32_t coins = 0;
  for (auto _ : state) filled.store->setInt("Currency", ++coins);
  state.SetItemsProcessed(state.iterations());
  if (filled.store->hasUnsavedChanges() || !filled.store->isPersistent()) state.SkipWithError("writes failed");
}

// range(0): 0 = in memory, 1 = on a file.
BENCHMARK(BM_GetInt)->ArgName("onFile")->Arg(0)->Arg(1);
BENCHMARK(BM_GetFloat)->ArgName("onFile")->Arg(0)->Arg(1);
BENCHMARK(BM_GetString)->ArgName("onFile")->Arg(0)->Arg(1);
BENCHMARK(BM_GetAbsentKey)->ArgName("onFile")->Arg(0)->Arg(1);
BENCHMARK(BM_SetIntToFile)->Unit(benchmark::kMicrosecond);

}  // namespace
