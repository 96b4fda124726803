/*
 * Keeps a banner in step with the store's unsaved state and retries the save on a countdown. Each
 * frame updates the countdown first and the banner second, so a retry that succeeds at once hides
 * the banner in that same frame.
 */
#include "progress/UnsavedProgressNotice.h"

#include "engine/core/Time.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/store/ProgressStore.h"

namespace progress {

void UnsavedProgressNotice::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.require("banner", banner);
  check.require("reason", reason);
}

void UnsavedProgressNotice::onFirstFrame() { show(); }

void UnsavedProgressNotice::onFrame() {
  engine::ProgressStore& progress = store();
  if (progress.hasUnsavedChanges()) {
    secondsToRetry_ -= time().unscaledDeltaTime();
    if (secondsToRetry_ <= 0.0f) {
      secondsToRetry_ = kRetrySeconds;
      progress.retrySave();
    }
  } else {
    // Refilled while nothing is unsaved, so a new problem waits the full 3 seconds before its
    // first retry here.
    secondsToRetry_ = kRetrySeconds;
  }
  show();
}

void UnsavedProgressNotice::show() {
  const engine::ProgressStore& progress = store();
  const bool unsaved = progress.hasUnsavedChanges();
  if (reason && unsaved) {
    const std::string& why = progress.saveProblem();
    reason->text = why.empty() ? std::string("Progress not saved") : "Progress not saved: " + why;
  }
  // The state is compared first, so setActive runs only on a change.
  if (banner && banner->activeSelf() != unsaved) banner->setActive(unsaved);
}

}  // namespace progress
