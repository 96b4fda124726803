#pragma once

#include <vector>

namespace engine {

// When and how far the governor moves the 3D resolution.
struct RenderScaleRule {
  // The frame time to keep under: 60 frames a second, with a little room so
  // frames held to a 60 Hz display's refresh don't count as running long.
  double frameBudgetMs = 17.5;
  float minScale = 0.5f;                 // of the window's width and height
  float maxScale = 1.0f;
  // Below the floor only to stay playable: frames that miss this budget (30
  // a second, with the same room) even at minScale are drawn smaller again,
  // down to lowestScale, and climb back to minScale once they fit it.
  double playableBudgetMs = 35.0;
  float lowestScale = 0.375f;
  float step = 0.125f;                   // one move, of the width and height
  int framesPerVerdict = 30;             // frames looked at before each move
  // A higher scale is taken only when the frame, grown by the extra pixels,
  // would still fit this share of the budget: room left so the next verdict
  // does not take it straight back.
  double raiseWithin = 0.8;
};

// Chooses the scale the 3D pass is drawn at from how long frames take: a
// software GL shades every pixel on the CPU, so a frame that runs long is
// drawn smaller and scaled up under a full-resolution UI. Looks at the
// median of a window of frames, so one slow frame (a scene loading, the
// machine busy for a moment) moves nothing; after each move it waits for a
// whole new window.
class RenderScaleGovernor {
 public:
  explicit RenderScaleGovernor(RenderScaleRule rule = {});

  // One frame's time, milliseconds; returns the scale for the next frame.
  float observe(double frameMs);
  float scale() const { return scale_; }
  const RenderScaleRule& rule() const { return rule_; }

 private:
  float verdict(double medianMs) const;

  RenderScaleRule rule_;
  float scale_;
  std::vector<double> window_;
};

}  // namespace engine
