// The state machine an Animator plays: parameters, states (each playing one clip) and
// transitions on parameter conditions, from a state or from any state, with zero duration.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  int hash = 0;  // Animator::StringToHash(name)
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode {
  If,        // bool true, or trigger set
  IfNot,     // bool false
  Greater,   // int or float
  Less,      // int or float
  Equals,    // int or float
  NotEqual,  // int or float
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
  int parameterIndex = -1;  // filled in when the transition is added
};

struct AnimatorTransition {
  int destination = -1;  // state index, filled in when the transition is added
  std::vector<AnimatorCondition> conditions;
  // With an exit time the transition is taken only once playback has reached `exitTime`
  // (normalized: 1 = the end of the clip's first play). In a looping state an exit time
  // below 1 is reached once in every loop; otherwise it stays reached.
  bool hasExitTime = false;
  float exitTime = 1;
  // For transitions from any state: whether one may restart the state it leads to.
  bool canTransitionToSelf = false;
};

struct AnimatorState {
  std::string name;
  int hash = 0;
  std::string clipName;
  std::shared_ptr<const AnimationClip> clip;  // resolved from clipName by the library
  float speed = 1;
  int loopOverride = -1;  // -1 the clip's own loop flag, 0 no, 1 yes
  std::vector<AnimatorTransition> transitions;

  bool Loops() const { return loopOverride >= 0 ? loopOverride == 1 : (clip && clip->loop); }
  // Clip length; a state without a clip lasts 1 s.
  float Length() const { return clip ? clip->length() : 1.0f; }
};

class AnimatorController {
public:
  explicit AnimatorController(std::string name = "");

  const std::string& name() const { return name_; }

  // The stable hash of parameter and state names: 32-bit FNV-1a of the UTF-8 bytes, as an int.
  static int HashName(const std::string& name);

  // Returns the parameter's index; a repeated name keeps the first and logs.
  int AddParameter(const std::string& name, AnimatorParameterType type);
  int AddFloat(const std::string& name, float defaultValue = 0);
  int AddInt(const std::string& name, int defaultValue = 0);
  int AddBool(const std::string& name, bool defaultValue = false);
  int AddTrigger(const std::string& name);
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  int FindParameter(const std::string& name) const;
  int FindParameter(int hash) const;

  // The first state added is the default until SetDefaultState. Returns the state's index;
  // a repeated name logs and returns the existing state.
  int AddState(const std::string& name, const std::string& clipName, float speed = 1);
  int AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip, float speed = 1);
  AnimatorState* state(int index);
  const std::vector<AnimatorState>& states() const { return states_; }
  int FindState(const std::string& name) const;
  int FindStateByHash(int hash) const;
  bool SetDefaultState(const std::string& name);
  int defaultState() const { return defaultState_; }

  // Adds a transition from `from` (a state name, or "any" / "Any State" for any state) to
  // `to`. Parameters and states must exist already; an unknown name, or a condition that
  // does not fit its parameter's type, logs and the transition is not added.
  bool AddTransition(const std::string& from, const std::string& to, AnimatorTransition transition);
  const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyState_; }

  // Points every state's clip at the library's clip of its clip name; missing ones are logged.
  void ResolveClips();

private:
  bool PrepareConditions(AnimatorTransition& transition, const std::string& from, const std::string& to) const;

  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> anyState_;
  int defaultState_ = -1;
};
