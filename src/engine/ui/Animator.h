#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

// One test on a parameter. If / IfNot read a bool or a trigger; the others
// compare a float or int with the threshold.
struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};

// From a state (empty: from any state) to another, when every condition holds
// and the source state has run for at least exitTime seconds. Triggers that
// a transition used are consumed when it fires.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  float exitTime = 0.0f;
};

// What a state does to its object while it plays: eases the UIRect's anchored
// position and the transform's local scale to these values over the duration.
struct AnimatorMotion {
  std::optional<Vector2> anchoredPosition;
  std::optional<Vector3> localScale;
  float duration = 0.25f;
};

struct AnimatorState {
  std::string name;
  AnimatorMotion motion;
};

// Named parameters that behaviours set and read, and an optional small state
// machine driven by them. Without states it is just the parameters.
//
// Setting a parameter that was never declared declares it with that type; a
// set of the wrong type is refused with a warning naming the parameter. Reads
// of an unknown name give false or 0. Triggers stay set until a transition
// consumes them or resetTrigger clears them.
class Animator : public Behaviour {
 public:
  // Off: runs on game time, frozen by a time scale of 0.
  bool useUnscaledTime = false;
  float speed = 1.0f;

  void addParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
  bool hasParameter(std::string_view name) const;
  std::optional<AnimatorParameterType> parameterType(std::string_view name) const;

  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool getTrigger(std::string_view name) const;

  // The first state added is the default unless another is named.
  void addState(AnimatorState state);
  void addTransition(AnimatorTransition transition);
  void setDefaultState(std::string name);
  // Empty while there are no states.
  const std::string& currentStateName() const { return current_; }
  bool isInState(std::string_view name) const { return current_ == name; }
  // Seconds since the current state began.
  float stateTime() const { return stateTime_; }
  // Jumps to a state now, without a transition; unknown names are refused with a warning.
  bool play(std::string_view state);

  // One step of the state machine; the frame hook calls it while the animator
  // is switched on. A step with no time in it (paused) changes nothing.
  void update(float seconds);

  void onEnabled() override;
  void onFrame() override;

  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }

 private:
  struct Parameter {
    std::string name;
    AnimatorParameterType type;
    float value;  // bools and triggers as 0 or 1, ints as whole values
  };
  Parameter* find(std::string_view name);
  const Parameter* find(std::string_view name) const;
  Parameter* ensure(std::string_view name, AnimatorParameterType type);
  bool holds(const AnimatorCondition& condition) const;
  const AnimatorState* findState(std::string_view name) const;
  void enter(const std::string& state);
  void stepMotion();

  std::vector<Parameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::string defaultState_;
  std::string current_;
  float stateTime_ = 0.0f;
  // Where the motion of the current state started from.
  std::optional<Vector2> motionStartPosition_;
  std::optional<Vector3> motionStartScale_;
};

}  // namespace engine
