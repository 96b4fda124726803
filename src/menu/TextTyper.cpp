/*
 * Types text into a label from a routine, one letter per step, with an optional tick sound.
 * Enabling picks the message, empties the label and starts TypeText(), which ends by stopping the
 * sound and calling the virtual onTyped(). TextTyper1 reuses that routine with a greeting chosen
 * by the stored driver, and uses onTyped() to schedule the hiding of its canvas.
 */
#include "menu/TextTyper.h"

#include <array>

#include "engine/store/ProgressStore.h"
#include "menu/IndexGuard.h"
#include "engine/audio/AudioSource.h"
#include "progress/ProgressKeys.h"

namespace menu {
namespace {

constexpr std::array<const char*, 3> kGreetings{
    "Hi Kelmi! Drive towards the rikshaw!",
    "Hi Ostra! Drive towards the rikshaw!",
    "Hi Zuvan! Drive towards the rikshaw!",
};

}  // namespace

TextTyper::TextTyper() {
  bindMethod("InvokeStop", &TextTyper::InvokeStop);
  bindRoutine("TypeText", &TextTyper::TypeText);
}

void TextTyper::onEnabled() {
  textComp = sceneObject().getComponent<engine::UIText>();
  message = messagetoShow;
  // Without this, enabling the object a second time would append the message to the old text.
  if (textComp) textComp->text.clear();
  startRoutine("TypeText", TypeText());
}

void TextTyper::InvokeStop() {
  if (auto* tick = sceneObject().getComponent<engine::AudioSource>()) tick->stop();
}

engine::Routine TextTyper::TypeText() {
  for (char letter : message) {
    if (textComp) textComp->text.push_back(letter);
    if (auto* tick = sceneObject().getComponent<engine::AudioSource>()) tick->play();
    co_await engine::nextFrame();
    // Comes on top of the one-frame wait, so at 0.2 seconds a 36-letter greeting takes at least
    // 7.2 seconds.
    co_await engine::waitSeconds(letterPause);
  }
  InvokeStop();
  onTyped();
}

// The bound name must match the string that onTyped() passes to invoke().
TextTyper1::TextTyper1() { bindMethod("InvokeStop1", &TextTyper1::InvokeStop1); }

std::string TextTyper1::greetingFor(int driver) {
  // The range is tested before the cast, so -1 and 3 both fall back to the first greeting.
  return driver >= 0 && driver < static_cast<int>(kGreetings.size()) ? kGreetings[static_cast<std::size_t>(driver)]
                                                                      : kGreetings[0];
}

void TextTyper1::onEnabled() {
  textComp = sceneObject().getComponent<engine::UIText>();
  const int stored = store().getInt(progress::keys::kCharacterNo);
  message = greetingFor(checkedIndex(stored, kGreetings.size(), "Stored driver", log()));
  if (textComp) textComp->text.clear();
  startRoutine("TypeText", TypeText());
}

void TextTyper1::onTyped() { invoke("InvokeStop1", 2.0f); }

void TextTyper1::InvokeStop1() {
  if (canvasWrite) canvasWrite->setActive(false);
}

}  // namespace menu
