// Plays an AnimatorController on its object: keeps the parameter values, runs transitions,
// samples the current state's clip onto the object and its children and fires clip events.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"
#include "platform/animation/AnimatorController.h"

class GameObject;

enum class AnimatorUpdateMode {
  Normal,        // scaled time: frozen at time scale 0
  UnscaledTime,  // real time
};

class Animator : public Component {
  GAME_COMPONENT(Animator)
public:
  Animator() = default;
  // A copy shares the controller and settings; it starts over from the default state.
  Animator(const Animator& other);

  // Swapping the controller restarts from its default state with its default parameter
  // values (Rebind). Assigning the one already in use changes nothing.
  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
  void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);
  // From the library; an unknown name logs and leaves the animator without a controller.
  bool SetRuntimeAnimatorController(const std::string& name);

  // Multiplies the playback rate of every state. 0 holds the animator; negative counts as 0.
  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  // The hash parameters and states can be named by (see AnimatorController::HashName).
  static int StringToHash(const std::string& name) { return AnimatorController::HashName(name); }

  // Parameters by name or hash. An unknown parameter, or one of another type, logs and is
  // left alone; a getter then returns the type's default.
  void SetBool(const std::string& name, bool value);
  void SetBool(int hash, bool value);
  bool GetBool(const std::string& name) const;
  bool GetBool(int hash) const;
  void SetInteger(const std::string& name, int value);
  void SetInteger(int hash, int value);
  int GetInteger(const std::string& name) const;
  int GetInteger(int hash) const;
  void SetFloat(const std::string& name, float value);
  void SetFloat(int hash, float value);
  float GetFloat(const std::string& name) const;
  float GetFloat(int hash) const;
  // A trigger stays set until a transition whose conditions use it is taken, or it is reset.
  void SetTrigger(const std::string& name);
  void SetTrigger(int hash);
  void ResetTrigger(const std::string& name);
  void ResetTrigger(int hash);
  bool IsTriggerSet(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  // Back to the default state at its start, every parameter at its default. Also runs each
  // time the animator becomes active and enabled (object reactivated, component re-enabled).
  // The value each animated property had before this animator first played it is its
  // default: when the animator is disabled (its object deactivated, parked in a pool) every
  // such property gets its default back, so that a reused object starts whole.
  void Rebind();
  // Jumps to a state at a normalized time (0 its start, 1 the end of its first play).
  // An unknown state logs and changes nothing.
  void Play(const std::string& stateName, float normalizedTime = 0);
  void Play(int stateHash, float normalizedTime = 0);

  // "" without a controller or state.
  std::string GetCurrentStateName() const;
  bool IsInState(const std::string& stateName) const;
  // Seconds played in the current state / its clip's length; grows past 1 as a state loops.
  float GetCurrentNormalizedTime() const;

  // Moves playback on by `seconds` (the frame's scaled or real delta; the animation stage
  // calls this). Nothing happens for 0 or less: no transition, event or sampling.
  void Advance(float seconds);

  void OnEnable() override;
  void OnDisable() override;

private:
  struct ParameterValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  // The channels of one animated object, as indices into the clip's curves (-1: none).
  struct TargetBinding {
    std::string path;
    Ref<GameObject> target;
    int position[3] = {-1, -1, -1};
    int euler[3] = {-1, -1, -1};
    int scale[3] = {-1, -1, -1};
    int active = -1;
    uint8_t channels = 0;  // which of the transform's channels any curve drives (k...Channels)
    // After the last sample: the target's change count and, with an active channel, the
    // activity the clip gave it.
    uint32_t heldCount = 0;
    bool heldActive = false;
  };

  static constexpr uint8_t kPositionChannels = 1, kEulerChannels = 2, kScaleChannels = 4, kEveryEulerChannel = 8;

  int Parameter(const std::string& name, AnimatorParameterType type, bool report) const;
  int Parameter(int hash, AnimatorParameterType type, bool report) const;
  int CheckedParameter(int index, const std::string& shownName, AnimatorParameterType type, bool report) const;
  void ResetParameters();
  // Stores a parameter's value; a value that differs from the one held counts as a change.
  template <class T>
  void Store(T& slot, T value);
  const AnimatorState* CurrentState() const;

  void EnterState(int index, double seconds);
  bool ConditionsHold(const AnimatorTransition& transition) const;
  void TakeTransition(const AnimatorTransition& transition);
  // The transition to take now, if any: FindReadyTransition, unless the last search found
  // none and nothing it read has changed since.
  const AnimatorTransition* ReadyTransition();
  // Also gives the time from which a transition still waiting for its exit time is reached
  // (infinity when none waits), if none is found.
  const AnimatorTransition* FindReadyTransition(double& waitUntil) const;
  bool ExitReached(const AnimatorTransition& transition, const AnimatorState& state, double seconds) const;
  double NextExitCrossing(const AnimatorTransition& transition, const AnimatorState& state, double seconds) const;
  // Fires the events of the current state's clip in (from, to], or [from, to] with
  // includeFrom. Returns false when an event changed the animator's course (state,
  // controller, activity).
  bool FireEvents(const AnimatorState& state, double from, double to, bool includeFrom);
  bool FireClipEvents(const AnimatorState& state, double from, double to, bool includeFrom);
  // Fires from event `first` of loop `k` on, the first one due.
  bool FireDueEvents(const AnimatorState& state, double k, size_t first, double lastLoop, double from, double to,
                     bool includeFrom);
  bool NoTransitionMoves(const AnimatorState& state, double to) const;
  bool PassesNoEvent(const AnimatorState& state, double to);
  void NoteNextEvent(const AnimationClip& clip, bool loops);
  // The whole step of `seconds` from the current state `state` on.
  [[gnu::noinline]] void PlayStep(float seconds, const AnimatorState* state);
  void BuildBindings();
  // Samples the current state's clip, unless it animates nothing or is known to write nothing.
  void SampleChanged(const AnimatorState& state);
  // Samples the current state's clip (which binds something) at the time played.
  void Sample(const AnimationClip& clip, bool loops);
  bool TargetsAsHeld() const;
  // Whether sampling `clip` at `t` would write nothing: the last sample wrote nothing, at the
  // same time of the same clip (or any time of a still one), with the same bindings, and no
  // target changed since.
  bool HoldsLastSample(const AnimationClip& clip, float t) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<ParameterValue> values_;
  unsigned parameterChanges_ = 0;  // counts the changes of any parameter's value
  int state_ = -1;
  double time_ = 0;  // seconds played in the current state, not wrapped
  bool entryPending_ = false;
  unsigned generation_ = 0;  // changes whenever playback is redirected
  std::vector<TargetBinding> bindings_;
  bool bindingsBuilt_ = false;
  // Per curve of the bound clip: where its key search starts next time.
  std::vector<size_t> curveHints_;

  // The last search found no transition ready: it stays so in the same course of play (the
  // generation), with the same parameters, until the time a waiting exit time is reached.
  bool noneReady_ = false;
  unsigned noneReadyGeneration_ = 0;
  unsigned noneReadyParameters_ = 0;
  double noneReadyUntil_ = 0;

  // No event of the clip lies after the time played and before nextEventAt_, in the same
  // course of play (the generation), clip and looping.
  bool nextEventKnown_ = false;
  unsigned nextEventGeneration_ = 0;
  const AnimationClip* nextEventClip_ = nullptr;
  bool nextEventLoops_ = false;
  double nextEventAt_ = 0;

  // The last sample wrote nothing to any target (see HoldsLastSample); bindings built anew
  // forget it.
  bool sampleHeld_ = false;
  const AnimationClip* heldClip_ = nullptr;
  float heldTime_ = 0;

  // The default of one animated property of one object (kind 0 position, 1 rotation, 2 scale,
  // 3 active), recorded when a clip first binds it.
  struct DefaultValue {
    Ref<GameObject> target;
    int kind = 0;
    Vector3 value;
    bool active = true;
  };
  void RecordDefault(GameObject* target, int kind);
  void RestoreDefaults();
  std::vector<DefaultValue> defaults_;
};
