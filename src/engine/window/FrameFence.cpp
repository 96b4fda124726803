#include "engine/window/FrameFence.h"

#include <epoxy/gl.h>

#include <cstdint>

#include "engine/core/Assert.h"

namespace engine {
namespace {

// A second per wait: long enough that a slow software frame is not spun on,
// short enough to notice a context that went away.
constexpr GLuint64 kWaitSliceNanoseconds = 1'000'000'000;

class GlSyncMarkers final : public FrameFence::Markers {
 public:
  Marker place() override { return glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0); }

  void waitFor(Marker marker) override {
    auto* sync = static_cast<GLsync>(marker);
    if (!sync) return;
    // The flush bit makes sure the marker itself reaches the driver.
    GLenum state = glClientWaitSync(sync, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitSliceNanoseconds);
    while (state == GL_TIMEOUT_EXPIRED) state = glClientWaitSync(sync, 0, kWaitSliceNanoseconds);
  }

  void release(Marker marker) override {
    if (marker) glDeleteSync(static_cast<GLsync>(marker));
  }
};

}  // namespace

FrameFence::FrameFence() : FrameFence(std::make_unique<GlSyncMarkers>()) {}

FrameFence::FrameFence(std::unique_ptr<Markers> markers, std::size_t framesInFlight)
    : markers_(std::move(markers)), limit_(framesInFlight) {
  RICKSHAW_ASSERT(markers_, "a frame fence needs markers");
  RICKSHAW_ASSERT(limit_ > 0, "at least the frame just submitted is in flight");
}

FrameFence::~FrameFence() {
  for (Markers::Marker marker : pending_) markers_->release(marker);
}

void FrameFence::frameSubmitted() {
  pending_.push_back(markers_->place());
  while (pending_.size() > limit_) {
    markers_->waitFor(pending_.front());
    markers_->release(pending_.front());
    pending_.pop_front();
  }
}

}  // namespace engine
