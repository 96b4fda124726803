#pragma once

#include <cstddef>
#include <deque>
#include <memory>

namespace engine {

// Keeps the GL driver at most a fixed number of frames behind the game.
//
// A swap that does not block (SDL's offscreen driver, X servers that refuse a
// swap interval) lets a software GL queue every submitted frame: its memory
// then grows with each frame it has not drawn yet. After each frame's submit
// the fence marks the frame, and once more frames than allowed are marked it
// waits until the oldest one has been drawn.
class FrameFence {
 public:
  // The driver's side: one marker a frame, waited for and released in turn.
  class Markers {
   public:
    using Marker = void*;
    virtual ~Markers() = default;
    // Placed after everything submitted so far.
    virtual Marker place() = 0;
    // Returns once the GL has finished the work before the marker.
    virtual void waitFor(Marker marker) = 0;
    virtual void release(Marker marker) = 0;
  };

  static constexpr std::size_t kFramesInFlight = 2;

  // Uses GL sync objects of the current context, which must outlive the fence.
  FrameFence();
  explicit FrameFence(std::unique_ptr<Markers> markers, std::size_t framesInFlight = kFramesInFlight);
  ~FrameFence();
  FrameFence(const FrameFence&) = delete;
  FrameFence& operator=(const FrameFence&) = delete;

  // Called once a frame has been submitted (after the swap).
  void frameSubmitted();
  std::size_t framesInFlight() const { return pending_.size(); }

 private:
  std::unique_ptr<Markers> markers_;
  std::size_t limit_;
  std::deque<Markers::Marker> pending_;  // oldest first
};

}  // namespace engine
