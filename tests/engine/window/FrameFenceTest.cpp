#include "engine/window/FrameFence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Markers numbered in the order they are placed; a marker counts as drawn
// only once it has been waited for, as a software GL that never blocks.
struct MarkerLog {
  std::uintptr_t placed = 0;
  std::vector<std::uintptr_t> waited;
  std::vector<std::uintptr_t> released;

  std::size_t undrawn() const { return placed - waited.size(); }
};

class RecordedMarkers final : public engine::FrameFence::Markers {
 public:
  explicit RecordedMarkers(MarkerLog& log) : log_(log) {}
  Marker place() override { return reinterpret_cast<Marker>(++log_.placed); }
  void waitFor(Marker marker) override { log_.waited.push_back(reinterpret_cast<std::uintptr_t>(marker)); }
  void release(Marker marker) override { log_.released.push_back(reinterpret_cast<std::uintptr_t>(marker)); }

 private:
  MarkerLog& log_;
};

std::vector<std::uintptr_t> oneTo(std::uintptr_t last) {
  std::vector<std::uintptr_t> numbers;
  for (std::uintptr_t n = 1; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

TEST(FrameFence, KeepsTwoFramesInFlightByWaitingForTheFrameTwoBack) {
  MarkerLog log;
  engine::FrameFence fence(std::make_unique<RecordedMarkers>(log));
  constexpr std::uintptr_t kFrames = 50;
  for (std::uintptr_t frame = 1; frame <= kFrames; ++frame) {
    fence.frameSubmitted();
    EXPECT_LE(log.undrawn(), engine::FrameFence::kFramesInFlight) << "after frame " << frame;
    EXPECT_EQ(fence.framesInFlight(), std::min<std::uintptr_t>(frame, 2)) << "after frame " << frame;
    // The frame just submitted and the one before it are never waited for.
    if (frame > 2) {
      EXPECT_EQ(log.waited.back(), frame - 2) << "after frame " << frame;
    }
  }
  // Oldest first, each frame once, none skipped.
  EXPECT_EQ(log.waited, oneTo(kFrames - 2));
  EXPECT_EQ(log.released, log.waited);
}

TEST(FrameFence, FirstFramesWaitForNothing) {
  MarkerLog log;
  engine::FrameFence fence(std::make_unique<RecordedMarkers>(log));
  fence.frameSubmitted();
  fence.frameSubmitted();
  EXPECT_TRUE(log.waited.empty());
  EXPECT_TRUE(log.released.empty());
}

TEST(FrameFence, ReleasesTheMarkersStillInFlightWhenGoneWithoutWaiting) {
  MarkerLog log;
  {
    engine::FrameFence fence(std::make_unique<RecordedMarkers>(log));
    for (int frame = 0; frame < 5; ++frame) fence.frameSubmitted();
  }
  EXPECT_EQ(log.waited, oneTo(3));
  // A closing window does not wait for frames nobody will see.
  EXPECT_EQ(log.released, oneTo(5));
}

TEST(FrameFence, HoldsAnyLimitOfFramesInFlight) {
  for (std::size_t limit : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{6}}) {
    MarkerLog log;
    engine::FrameFence fence(std::make_unique<RecordedMarkers>(log), limit);
    for (int frame = 0; frame < 20; ++frame) {
      fence.frameSubmitted();
      EXPECT_LE(log.undrawn(), limit) << "limit " << limit;
    }
    EXPECT_EQ(log.undrawn(), limit) << "limit " << limit;
    EXPECT_EQ(log.waited, oneTo(20 - limit)) << "limit " << limit;
  }
}

}  // namespace
