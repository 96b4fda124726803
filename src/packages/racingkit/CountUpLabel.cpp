/*
 * Steps a label's number from 0 to its target on unscaled time, one write per frame, and fires a
 * callback when the count ends.
 */
#include "packages/racingkit/CountUpLabel.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace packages {

void CountUpLabel::show(int shown) {
  engine::UIText* label = text ? text.get() : sceneObject().getComponent<engine::UIText>();
  if (label) label->text = std::to_string(shown);
}

void CountUpLabel::startCount() {
  counting_ = true;
  finished_ = false;
  elapsed_ = 0.0f;
  show(0);
}

void CountUpLabel::onFrame() {
  if (!counting_) return;
  elapsed_ += time().unscaledDeltaTime();
  const float t = seconds > 0.0f ? elapsed_ / seconds : 1.0f;
  if (t < 1.0f) {
    show(static_cast<int>(std::floor(static_cast<float>(value) * t)));
    return;
  }
  show(value);
  // State settles before the callback runs, so a listener may call startCount again and have the
  // new count stand.
  counting_ = false;
  finished_ = true;
  if (onFinished) onFinished();
}

}  // namespace packages
