/*
 * Turns measured frame times into a resolution scale that moves at most one step at a time. Frame
 * times collect in a window; when it is full, its median goes to the verdict, which lowers, raises
 * or keeps the scale, and the window starts empty again. The scale starts at the rule's maximum.
 */
#include "engine/render/RenderScaleGovernor.h"

#include <algorithm>

#include "engine/core/Assert.h"

namespace engine {

RenderScaleGovernor::RenderScaleGovernor(RenderScaleRule rule) : rule_(rule), scale_(rule.maxScale) {
  RICKSHAW_ASSERT(rule_.lowestScale > 0.0f && rule_.lowestScale <= rule_.minScale && rule_.minScale <= rule_.maxScale,
                  "the scale range must be positive and ordered");
  RICKSHAW_ASSERT(rule_.playableBudgetMs >= rule_.frameBudgetMs, "the playable budget is the looser one");
  RICKSHAW_ASSERT(rule_.step > 0.0f, "the scale must move by a positive step");
  RICKSHAW_ASSERT(rule_.framesPerVerdict > 0, "a verdict needs at least one frame");
  window_.reserve(static_cast<std::size_t>(rule_.framesPerVerdict));
}

float RenderScaleGovernor::observe(double frameMs) {
  window_.push_back(frameMs);
  if (static_cast<int>(window_.size()) < rule_.framesPerVerdict) return scale_;
  const auto middle = window_.begin() + static_cast<std::ptrdiff_t>(window_.size() / 2);
  // Only the middle element has to land in its sorted place, so a partial sort is enough; the
  // shuffled window is cleared just below.
  std::nth_element(window_.begin(), middle, window_.end());
  scale_ = verdict(*middle);
  window_.clear();
  return scale_;
}

float RenderScaleGovernor::verdict(double medianMs) const {
  // Above the floor frames are held to the full budget; at and below it, only to the playable one.
  const bool missesPlayable = scale_ <= rule_.minScale && medianMs > rule_.playableBudgetMs;
  const float lowest = missesPlayable ? rule_.lowestScale : rule_.minScale;
  // With the default rule a 20 ms median takes 1.0 to 0.875, but at 0.5 it lowers nothing, since
  // 20 is within the playable 35.
  if (medianMs > rule_.frameBudgetMs && scale_ > lowest) return std::max(lowest, scale_ - rule_.step);
  // From 0.5 the next step is 0.625, which has 1.5625 times the pixels, so by default the median
  // must be at most 8.96 ms to climb.
  const float up = std::min(rule_.maxScale, scale_ + rule_.step);
  // Most of a software frame is shading, which grows with the pixel count.
  const double grown = medianMs * static_cast<double>((up * up) / (scale_ * scale_));
  const double budget = up <= rule_.minScale ? rule_.playableBudgetMs : rule_.frameBudgetMs;
  return grown <= budget * rule_.raiseWithin ? up : scale_;
}

}  // namespace engine
