/*
 * Runs a state machine of named states, steered by named parameters, and moves its object towards
 * the pose the current state asks for. Each frame adds scaled time, takes the first transition
 * whose source, exit time and conditions allow it, then writes the eased position and scale.
 * Parameters keep their value in one float whatever their type, so setters check the type and
 * getters answer false or 0 for a wrong one. Entering a state records the pose that its motion
 * blends from.
 */
#include "engine/ui/Animator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {
const char* typeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}
}  // namespace

Animator::Parameter* Animator::find(std::string_view name) {
  for (Parameter& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

const Animator::Parameter* Animator::find(std::string_view name) const {
  for (const Parameter& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

void Animator::addParameter(std::string name, AnimatorParameterType type, float defaultValue) {
  if (type == AnimatorParameterType::Int) defaultValue = std::round(defaultValue);
  if (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger)
    defaultValue = defaultValue != 0.0f ? 1.0f : 0.0f;
  if (Parameter* p = find(name)) {
    p->type = type;
    p->value = defaultValue;
    return;
  }
  parameters_.push_back({std::move(name), type, defaultValue});
}

bool Animator::hasParameter(std::string_view name) const { return find(name) != nullptr; }

std::optional<AnimatorParameterType> Animator::parameterType(std::string_view name) const {
  if (const Parameter* p = find(name)) return p->type;
  return std::nullopt;
}

// Finds the parameter or creates it at 0; null means that the name exists with another type. The
// pointer leads into the vector, so it holds only until the next parameter is added.
Animator::Parameter* Animator::ensure(std::string_view name, AnimatorParameterType type) {
  if (Parameter* p = find(name)) {
    if (p->type == type) return p;
    if (attached())
      log().warning("Animator on \"" + sceneObject().name() + "\": parameter \"" + std::string(name) + "\" is a " +
                    typeName(p->type) + ", not a " + typeName(type) + "; the set is ignored");
    return nullptr;
  }
  parameters_.push_back({std::string(name), type, 0.0f});
  return &parameters_.back();
}

void Animator::setBool(std::string_view name, bool value) {
  if (Parameter* p = ensure(name, AnimatorParameterType::Bool)) p->value = value ? 1.0f : 0.0f;
}
bool Animator::getBool(std::string_view name) const {
  const Parameter* p = find(name);
  return p && p->type == AnimatorParameterType::Bool && p->value != 0.0f;
}
void Animator::setFloat(std::string_view name, float value) {
  // NaN would satisfy neither Greater nor Less and yet count as nonzero, so it is stored as 0.
  if (Parameter* p = ensure(name, AnimatorParameterType::Float)) p->value = std::isnan(value) ? 0.0f : value;
}
float Animator::getFloat(std::string_view name) const {
  const Parameter* p = find(name);
  return (p && p->type == AnimatorParameterType::Float) ? p->value : 0.0f;
}
void Animator::setInteger(std::string_view name, int value) {
  if (Parameter* p = ensure(name, AnimatorParameterType::Int)) p->value = static_cast<float>(value);
}
int Animator::getInteger(std::string_view name) const {
  const Parameter* p = find(name);
  return (p && p->type == AnimatorParameterType::Int) ? static_cast<int>(p->value) : 0;
}
void Animator::setTrigger(std::string_view name) {
  if (Parameter* p = ensure(name, AnimatorParameterType::Trigger)) p->value = 1.0f;
}
void Animator::resetTrigger(std::string_view name) {
  if (Parameter* p = ensure(name, AnimatorParameterType::Trigger)) p->value = 0.0f;
}
bool Animator::getTrigger(std::string_view name) const {
  const Parameter* p = find(name);
  return p && p->type == AnimatorParameterType::Trigger && p->value != 0.0f;
}

void Animator::addState(AnimatorState state) {
  if (defaultState_.empty()) defaultState_ = state.name;
  states_.push_back(std::move(state));
  // Without a default chosen earlier, the first state added becomes the default and is entered
  // right away, even before the animator is attached.
  if (current_.empty()) enter(defaultState_);
}

void Animator::addTransition(AnimatorTransition transition) { transitions_.push_back(std::move(transition)); }

void Animator::setDefaultState(std::string name) {
  defaultState_ = std::move(name);
  // A new default takes over at once only while no time has passed in the current state; otherwise
  // it waits as the fallback for update().
  if (stateTime_ == 0.0f && findState(defaultState_)) enter(defaultState_);
}

const AnimatorState* Animator::findState(std::string_view name) const {
  for (const AnimatorState& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animator::play(std::string_view state) {
  if (!findState(state)) {
    if (attached())
      log().warning("Animator on \"" + sceneObject().name() + "\": no state named \"" + std::string(state) + "\"");
    return false;
  }
  enter(std::string(state));
  return true;
}

void Animator::enter(const std::string& state) {
  current_ = state;
  stateTime_ = 0.0f;
  // An animator that is not attached has no pose to record; the cleared values tell stepMotion()
  // to record it later.
  motionStartPosition_.reset();
  motionStartScale_.reset();
  if (!attached()) return;
  if (const UIRect* rect = sceneObject().getComponent<UIRect>()) motionStartPosition_ = rect->anchoredPosition;
  motionStartScale_ = sceneObject().transform().localScale();
}

bool Animator::holds(const AnimatorCondition& condition) const {
  const Parameter* p = find(condition.parameter);
  // An unknown parameter fails the condition in every mode, IfNot and NotEquals included.
  if (!p) return false;
  switch (condition.mode) {
    case AnimatorConditionMode::If: return p->value != 0.0f;
    case AnimatorConditionMode::IfNot: return p->value == 0.0f;
    case AnimatorConditionMode::Greater: return p->value > condition.threshold;
    case AnimatorConditionMode::Less: return p->value < condition.threshold;
    case AnimatorConditionMode::Equals: return p->value == condition.threshold;
    case AnimatorConditionMode::NotEquals: return p->value != condition.threshold;
  }
  return false;
}

void Animator::update(float seconds) {
  if (states_.empty()) return;
  if (!findState(current_)) enter(defaultState_);
  // A paused animator (no time passing for it) holds its state as well as its pose.
  const float step = seconds * speed;
  // Written as a negation so that NaN stops here too, along with zero and negative steps.
  if (!(step > 0.0f)) return;
  stateTime_ += step;
  // At most one transition a step, so a chain of states plays out over frames.
  for (const AnimatorTransition& t : transitions_) {
    if (!t.from.empty() && t.from != current_) continue;
    // An empty from matches any current state except the target itself; without this the
    // transition could restart its own target on every step.
    if (t.from.empty() && t.to == current_) continue;
    // Compared with time already scaled by speed: at speed 2, an exitTime of 1 is reached after
    // half a second. A transition without conditions is ready as soon as that time is reached.
    if (stateTime_ < t.exitTime) continue;
    bool all = true;
    for (const AnimatorCondition& c : t.conditions) all = all && holds(c);
    if (!all || !findState(t.to)) continue;
    // Triggers are used up by the transition that is taken, not by ones that were merely tested,
    // so an unused trigger stays set for a later step.
    for (const AnimatorCondition& c : t.conditions)
      if (Parameter* p = find(c.parameter); p && p->type == AnimatorParameterType::Trigger) p->value = 0.0f;
    enter(t.to);
    break;
  }
  stepMotion();
}

void Animator::stepMotion() {
  const AnimatorState* state = findState(current_);
  if (!state || !attached()) return;
  const AnimatorMotion& m = state->motion;
  // A state entered before the object existed starts from wherever the object is now.
  if (!motionStartPosition_)
    if (const UIRect* rect = sceneObject().getComponent<UIRect>()) motionStartPosition_ = rect->anchoredPosition;
  if (!motionStartScale_) motionStartScale_ = sceneObject().transform().localScale();
  // With no duration t is 1 and the pose jumps straight to its target. After 0.5 of 2 seconds t is
  // 0.25 and eased is 1 - 0.75 * 0.75 = 0.4375. Past the end t stays 1, so the target is written
  // again on each step while the state lasts.
  const float t = m.duration > 0.0f ? clamp01(stateTime_ / m.duration) : 1.0f;
  // Ease out: quick to start, gentle to settle, as a panel sliding into place.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);
  if (m.anchoredPosition && motionStartPosition_)
    if (UIRect* rect = sceneObject().getComponent<UIRect>())
      rect->anchoredPosition = Vector2::lerp(*motionStartPosition_, *m.anchoredPosition, eased);
  if (m.localScale && motionStartScale_)
    sceneObject().transform().setLocalScale(Vector3::lerp(*motionStartScale_, *m.localScale, eased));
}

void Animator::onEnabled() {
  // An animator that is enabled again with a current state keeps that state and its time.
  if (!states_.empty() && current_.empty()) enter(defaultState_);
}

void Animator::onFrame() { update(useUnscaledTime ? time().unscaledDeltaTime() : time().deltaTime()); }

}  // namespace engine
