#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/Transform.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/AnimatorDriver.h"

namespace {
// Zero-duration transitions may chain; this many per step at most.
constexpr int kMaxSwitchesPerStep = 8;

const char* ParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}
}  // namespace

Animator::Animator(const Animator& other)
    : Component(other), speed(other.speed), updateMode(other.updateMode), controller_(other.controller_) {
  ResetParameters();
  if (controller_) state_ = controller_->defaultState();
}

// --- controller -------------------------------------------------------------

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
  if (controller == controller_) return;
  controller_ = std::move(controller);
  Rebind();
}

bool Animator::SetRuntimeAnimatorController(const std::string& name) {
  auto controller = AnimationLibrary::GetController(name);
  SetRuntimeAnimatorController(controller);
  return controller != nullptr;
}

// --- parameters -------------------------------------------------------------

int Animator::CheckedParameter(int index, const std::string& shownName, AnimatorParameterType type,
                               bool report) const {
  if (index < 0) {
    if (report)
      Log::Warn("animator on '", name(), "': ", controller_ ? "parameter '" + shownName + "' does not exist"
                                                            : "no controller for parameter '" + shownName + "'");
    return -1;
  }
  const AnimatorParameterType actual = controller_->parameters()[index].type;
  if (actual != type) {
    if (report)
      Log::Warn("animator on '", name(), "': parameter '", shownName, "' is a ", ParameterTypeName(actual), ", not a ",
                ParameterTypeName(type));
    return -1;
  }
  return index;
}

int Animator::Parameter(const std::string& paramName, AnimatorParameterType type, bool report) const {
  const int index = controller_ ? controller_->FindParameter(paramName) : -1;
  return CheckedParameter(index, paramName, type, report);
}

int Animator::Parameter(int hash, AnimatorParameterType type, bool report) const {
  const int index = controller_ ? controller_->FindParameter(hash) : -1;
  return CheckedParameter(index, index >= 0 ? controller_->parameters()[index].name : "#" + std::to_string(hash),
                          type, report);
}

void Animator::ResetParameters() {
  values_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters()) {
    ParameterValue v;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    v.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
    values_.push_back(v);
  }
}

template <class T>
void Animator::Store(T& slot, T value) {
  // Bit for bit, so that a float's change of sign at zero or to another NaN counts too.
  if (std::memcmp(&slot, &value, sizeof(T)) == 0) return;
  slot = value;
  ++parameterChanges_;
}

void Animator::SetBool(const std::string& n, bool value) {
  if (int i = Parameter(n, AnimatorParameterType::Bool, true); i >= 0) Store(values_[i].b, value);
}
void Animator::SetBool(int hash, bool value) {
  if (int i = Parameter(hash, AnimatorParameterType::Bool, true); i >= 0) Store(values_[i].b, value);
}
bool Animator::GetBool(const std::string& n) const {
  const int i = Parameter(n, AnimatorParameterType::Bool, true);
  return i >= 0 && values_[i].b;
}
bool Animator::GetBool(int hash) const {
  const int i = Parameter(hash, AnimatorParameterType::Bool, true);
  return i >= 0 && values_[i].b;
}
void Animator::SetInteger(const std::string& n, int value) {
  if (int i = Parameter(n, AnimatorParameterType::Int, true); i >= 0) Store(values_[i].i, value);
}
void Animator::SetInteger(int hash, int value) {
  if (int i = Parameter(hash, AnimatorParameterType::Int, true); i >= 0) Store(values_[i].i, value);
}
int Animator::GetInteger(const std::string& n) const {
  const int i = Parameter(n, AnimatorParameterType::Int, true);
  return i >= 0 ? values_[i].i : 0;
}
int Animator::GetInteger(int hash) const {
  const int i = Parameter(hash, AnimatorParameterType::Int, true);
  return i >= 0 ? values_[i].i : 0;
}
void Animator::SetFloat(const std::string& n, float value) {
  if (int i = Parameter(n, AnimatorParameterType::Float, true); i >= 0) Store(values_[i].f, value);
}
void Animator::SetFloat(int hash, float value) {
  if (int i = Parameter(hash, AnimatorParameterType::Float, true); i >= 0) Store(values_[i].f, value);
}
float Animator::GetFloat(const std::string& n) const {
  const int i = Parameter(n, AnimatorParameterType::Float, true);
  return i >= 0 ? values_[i].f : 0.0f;
}
float Animator::GetFloat(int hash) const {
  const int i = Parameter(hash, AnimatorParameterType::Float, true);
  return i >= 0 ? values_[i].f : 0.0f;
}
void Animator::SetTrigger(const std::string& n) {
  if (int i = Parameter(n, AnimatorParameterType::Trigger, true); i >= 0) Store(values_[i].b, true);
}
void Animator::SetTrigger(int hash) {
  if (int i = Parameter(hash, AnimatorParameterType::Trigger, true); i >= 0) Store(values_[i].b, true);
}
void Animator::ResetTrigger(const std::string& n) {
  if (int i = Parameter(n, AnimatorParameterType::Trigger, true); i >= 0) Store(values_[i].b, false);
}
void Animator::ResetTrigger(int hash) {
  if (int i = Parameter(hash, AnimatorParameterType::Trigger, true); i >= 0) Store(values_[i].b, false);
}
bool Animator::IsTriggerSet(const std::string& n) const {
  const int i = Parameter(n, AnimatorParameterType::Trigger, true);
  return i >= 0 && values_[i].b;
}
bool Animator::HasParameter(const std::string& n) const { return controller_ && controller_->FindParameter(n) >= 0; }

// --- playback control -------------------------------------------------------

void Animator::Rebind() {
  ResetParameters();
  state_ = -1;
  ++generation_;
  bindings_.clear();
  bindingsBuilt_ = false;
  entryPending_ = false;
  if (controller_ && controller_->defaultState() >= 0) EnterState(controller_->defaultState(), 0);
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
  const int index = controller_ ? controller_->FindState(stateName) : -1;
  if (index < 0) {
    Log::Error("animator on '", name(), "': no state '", stateName, "' to play",
               controller_ ? " in controller '" + controller_->name() + "'" : std::string(" (no controller)"));
    return;
  }
  EnterState(index, std::max(0.0f, normalizedTime) * double(controller_->states()[index].Length()));
}

void Animator::Play(int stateHash, float normalizedTime) {
  const int index = controller_ ? controller_->FindStateByHash(stateHash) : -1;
  if (index < 0) {
    Log::Error("animator on '", name(), "': no state #", stateHash, " to play");
    return;
  }
  EnterState(index, std::max(0.0f, normalizedTime) * double(controller_->states()[index].Length()));
}

const AnimatorState* Animator::CurrentState() const {
  if (!controller_ || state_ < 0 || state_ >= static_cast<int>(controller_->states().size())) return nullptr;
  return &controller_->states()[state_];
}

std::string Animator::GetCurrentStateName() const {
  const AnimatorState* s = CurrentState();
  return s ? s->name : std::string();
}

bool Animator::IsInState(const std::string& stateName) const {
  const AnimatorState* s = CurrentState();
  return s && s->name == stateName;
}

float Animator::GetCurrentNormalizedTime() const {
  const AnimatorState* s = CurrentState();
  return s ? static_cast<float>(time_ / s->Length()) : 0.0f;
}

void Animator::OnEnable() {
  AnimatorDriver::Add(*this);
  Rebind();
}

void Animator::OnDisable() {
  AnimatorDriver::Remove(*this);
  RestoreDefaults();
}

void Animator::RecordDefault(GameObject* target, int kind) {
  if (!target) return;
  for (const DefaultValue& d : defaults_)
    if (d.kind == kind && d.target.get() == target) return;
  DefaultValue d;
  d.target = target;
  d.kind = kind;
  const Transform& tr = target->transform();
  if (kind == 0) d.value = tr.localPosition();
  if (kind == 1) d.value = tr.localEulerAngles();
  if (kind == 2) d.value = tr.localScale();
  if (kind == 3) d.active = target->activeSelf();
  defaults_.push_back(d);
}

void Animator::RestoreDefaults() {
  // Copied: restoring an object's activity may run code that touches this animator.
  const std::vector<DefaultValue> defaults = defaults_;
  for (const DefaultValue& d : defaults) {
    GameObject* target = d.target.get();
    if (!target) continue;
    Transform& tr = target->transform();
    if (d.kind == 0) tr.SetLocalPosition(d.value);
    if (d.kind == 1) tr.SetLocalEulerAngles(d.value);
    if (d.kind == 2) tr.SetLocalScale(d.value);
    // The animator's own object is being switched off: its activity is not the clip's to give.
    if (d.kind == 3 && target != gameObject() && target->activeSelf() != d.active) target->SetActive(d.active);
  }
}

// --- state machine ----------------------------------------------------------

void Animator::EnterState(int index, double seconds) {
  state_ = index;
  time_ = seconds;
  entryPending_ = true;  // the entry's events fire at the next step
  ++generation_;
  bindingsBuilt_ = false;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const ParameterValue& v = values_[c.parameterIndex];
    const AnimatorParameterType type = controller_->parameters()[c.parameterIndex].type;
    bool ok = false;
    if (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger) {
      ok = c.mode == AnimatorConditionMode::IfNot ? !v.b : v.b;
    } else if (type == AnimatorParameterType::Int) {
      const int threshold = static_cast<int>(std::lround(c.threshold));
      switch (c.mode) {
        case AnimatorConditionMode::Greater: ok = v.i > threshold; break;
        case AnimatorConditionMode::Less: ok = v.i < threshold; break;
        case AnimatorConditionMode::Equals: ok = v.i == threshold; break;
        case AnimatorConditionMode::NotEqual: ok = v.i != threshold; break;
        default: break;
      }
    } else {
      switch (c.mode) {
        case AnimatorConditionMode::Greater: ok = v.f > c.threshold; break;
        case AnimatorConditionMode::Less: ok = v.f < c.threshold; break;
        case AnimatorConditionMode::Equals: ok = v.f == c.threshold; break;
        case AnimatorConditionMode::NotEqual: ok = v.f != c.threshold; break;
        default: break;
      }
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::TakeTransition(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions)
    if (controller_->parameters()[c.parameterIndex].type == AnimatorParameterType::Trigger)
      values_[c.parameterIndex].b = false;
  EnterState(t.destination, 0);
}

bool Animator::ExitReached(const AnimatorTransition& t, const AnimatorState& s, double seconds) const {
  if (!t.hasExitTime || t.exitTime <= 0) return true;
  if (s.Loops() && t.exitTime < 1) return false;  // reached only at each loop's crossing
  return seconds >= double(t.exitTime) * s.Length() - 1e-7;
}

double Animator::NextExitCrossing(const AnimatorTransition& t, const AnimatorState& s, double seconds) const {
  const double length = s.Length();
  if (s.Loops() && t.exitTime < 1) {
    double k = std::floor(seconds / length - t.exitTime) + 1;
    double at = (k + t.exitTime) * length;
    while (at <= seconds) at += length;
    return at;
  }
  return double(t.exitTime) * length;
}

const AnimatorTransition* Animator::FindReadyTransition(double& waitUntil) const {
  for (const AnimatorTransition& t : controller_->anyStateTransitions()) {
    if (t.destination == state_ && !t.canTransitionToSelf) continue;
    if (ConditionsHold(t)) return &t;
  }
  const AnimatorState& s = controller_->states()[state_];
  waitUntil = std::numeric_limits<double>::infinity();
  for (const AnimatorTransition& t : s.transitions) {
    if (ExitReached(t, s, time_)) {
      if (ConditionsHold(t)) return &t;
    } else if (!(s.Loops() && t.exitTime < 1)) {
      // Reached from this time on, as ExitReached tells it.
      waitUntil = std::min(waitUntil, double(t.exitTime) * s.Length() - 1e-7);
    }
  }
  return nullptr;
}

const AnimatorTransition* Animator::ReadyTransition() {
  // Nothing found last time, and nothing the search reads has changed: the state (and the
  // controller) with the generation, the parameters with their count, and the time has not
  // reached any waiting exit time (time only grows within a generation).
  if (noneReady_ && noneReadyGeneration_ == generation_ && noneReadyParameters_ == parameterChanges_ &&
      time_ < noneReadyUntil_)
    return nullptr;
  double waitUntil = 0;
  const AnimatorTransition* t = FindReadyTransition(waitUntil);
  noneReady_ = t == nullptr;
  noneReadyGeneration_ = generation_;
  noneReadyParameters_ = parameterChanges_;
  noneReadyUntil_ = waitUntil;
  return t;
}

// Most clips have no events: that much is told here, inline in the step.
inline bool Animator::FireEvents(const AnimatorState& state, double from, double to, bool includeFrom) {
  if (!state.clip || state.clip->events().empty()) return true;
  return FireClipEvents(state, from, to, includeFrom);
}

bool Animator::FireClipEvents(const AnimatorState& state, double from, double to, bool includeFrom) {
  const AnimationClip& events = *state.clip;
  const double length = events.length();
  double firstLoop = 0, lastLoop = 0;
  if (state.Loops()) {
    firstLoop = std::floor(from / length);
    lastLoop = std::floor(to / length);
  } else {
    to = std::min(to, length);
  }
  // Most steps pass no event: the first one due is looked for before anything is held.
  const std::vector<AnimationEvent>& list = events.events();
  for (double k = firstLoop; k <= lastLoop; ++k) {
    for (size_t i = 0; i < list.size(); ++i) {
      const double at = k * length + list[i].time;
      if (at > to) break;
      if (at < from || (at == from && !includeFrom)) continue;
      return FireDueEvents(state, k, i, lastLoop, from, to, includeFrom);
    }
  }
  return true;
}

bool Animator::FireDueEvents(const AnimatorState& state, double k, size_t first, double lastLoop, double from,
                             double to, bool includeFrom) {
  // The clip is kept alive through the calls, which may redirect or end this animator.
  const std::shared_ptr<const AnimationClip> clip = state.clip;
  const Ref<Animator> self(this);
  const unsigned generation = generation_;
  const double length = clip->length();
  for (; k <= lastLoop; ++k, first = 0) {
    for (size_t i = first; i < clip->events().size(); ++i) {
      const AnimationEvent& e = clip->events()[i];
      const double at = k * length + e.time;
      if (at > to) break;
      if (at < from || (at == from && !includeFrom)) continue;
      try {
        Operations::Call(*gameObject(), e.functionName, e.argument);
      } catch (const std::exception& ex) {
        Log::Error("animation event '", e.functionName, "' of clip '", clip->name(), "' on '", name(),
                   "' failed: ", ex.what());
      }
      if (!self || generation_ != generation || !isActiveAndEnabled()) return false;
    }
  }
  return true;
}

// No transition can be taken in a step of this state to `to`: none leads anywhere, or the last
// search found none ready and nothing it read has changed, and none that waits for its exit
// time is crossed.
inline bool Animator::NoTransitionMoves(const AnimatorState& s, double to) const {
  if (controller_->anyStateTransitions().empty() && s.transitions.empty()) return true;
  if (!(noneReady_ && noneReadyGeneration_ == generation_ && noneReadyParameters_ == parameterChanges_ &&
        time_ < noneReadyUntil_))
    return false;
  for (const AnimatorTransition& t : s.transitions) {
    if (!t.hasExitTime || ExitReached(t, s, time_)) continue;
    // An exit time reached in every loop is left to the whole step.
    if (s.Loops() && t.exitTime < 1) return false;
    if (!(to < double(t.exitTime) * s.Length())) return false;
  }
  return true;
}

// Whether playing on from the time played to `to` passes none of the clip's events.
inline bool Animator::PassesNoEvent(const AnimatorState& s, double to) {
  if (!s.clip || s.clip->events().empty()) return true;
  const bool loops = s.Loops();
  if (!nextEventKnown_ || nextEventGeneration_ != generation_ || nextEventClip_ != s.clip.get() ||
      nextEventLoops_ != loops || !(time_ < nextEventAt_))
    NoteNextEvent(*s.clip, loops);
  return to < nextEventAt_;
}

void Animator::NoteNextEvent(const AnimationClip& clip, bool loops) {
  nextEventKnown_ = true;
  nextEventGeneration_ = generation_;
  nextEventClip_ = &clip;
  nextEventLoops_ = loops;
  // The first event time after the time played, worked out as the step's event search does;
  // times only grow within a generation, so it stays the next one until it is passed.
  const double from = time_;
  const double length = clip.length();
  const std::vector<AnimationEvent>& list = clip.events();
  nextEventAt_ = std::numeric_limits<double>::infinity();
  if (!loops) {
    for (const AnimationEvent& e : list)
      if (const double at = 0.0 * length + e.time; at > from) {
        nextEventAt_ = at;
        return;
      }
    return;
  }
  // From the loop before the one the division names (it may round up), a few loops on.
  double k = std::max(0.0, std::floor(from / length) - 1);
  for (int n = 0; n < 4; ++n, ++k)
    for (const AnimationEvent& e : list)
      if (const double at = k * length + e.time; at > from) {
        nextEventAt_ = at;
        return;
      }
  nextEventAt_ = from;  // none found (a time beyond counting): every step looks
}

void Animator::Advance(float seconds) {
  if (!(seconds > 0)) return;
  const AnimatorState* s = CurrentState();
  if (!s) return;
  // Most steps move nothing but the time played, and at most sample the clip: such a step is
  // told here and played at once, as the whole step below would play it.
  if (!entryPending_) {
    const double remaining = double(seconds) * std::max(0.0f, speed);
    const bool moves = !(remaining <= 0 || s->speed <= 0);
    const double to = moves ? time_ + remaining * double(s->speed) : time_;
    if (NoTransitionMoves(*s, to) && (!moves || PassesNoEvent(*s, to))) {
      time_ = to;
      SampleChanged(*s);
      return;
    }
  }
  PlayStep(seconds, s);
}

void Animator::PlayStep(float seconds, const AnimatorState* s) {
  // The state is looked up again only after something may have moved it: a transition, or
  // events that left the course of play as it was.
  if (entryPending_) {
    entryPending_ = false;
    if (!FireEvents(*s, time_, time_, true)) return;
    s = &controller_->states()[state_];
  }
  double remaining = double(seconds) * std::max(0.0f, speed);
  int switches = 0;
  while (true) {
    // Most states of most controllers lead nowhere: nothing to look for then.
    const bool mayLeave = !controller_->anyStateTransitions().empty() || !s->transitions.empty();
    if (mayLeave && switches < kMaxSwitchesPerStep) {
      if (const AnimatorTransition* t = ReadyTransition()) {
        TakeTransition(*t);
        ++switches;
        entryPending_ = false;
        s = &controller_->states()[state_];
        if (!FireEvents(*s, time_, time_, true)) return;
        s = &controller_->states()[state_];
        continue;
      }
    }
    if (remaining <= 0 || s->speed <= 0) break;
    const double rate = s->speed;
    const double from = time_;
    double to = from + remaining * rate;
    const AnimatorTransition* exit = nullptr;
    if (switches < kMaxSwitchesPerStep) {
      for (const AnimatorTransition& t : s->transitions) {
        if (!t.hasExitTime || ExitReached(t, *s, from)) continue;
        const double at = NextExitCrossing(t, *s, from);
        if (at > from && (exit ? at < to : at <= to) && ConditionsHold(t)) {
          exit = &t;
          to = at;
        }
      }
    }
    if (!FireEvents(*s, from, to, false)) return;
    time_ = to;
    if (!exit) break;
    remaining -= (to - from) / rate;
    TakeTransition(*exit);
    ++switches;
    entryPending_ = false;
    s = &controller_->states()[state_];
    if (!FireEvents(*s, time_, time_, true)) return;
    s = &controller_->states()[state_];
  }
  SampleChanged(*s);
}

// --- sampling ---------------------------------------------------------------

void Animator::BuildBindings() {
  bindings_.clear();
  bindingsBuilt_ = true;
  sampleHeld_ = false;  // other objects may answer the paths now
  const AnimatorState* s = CurrentState();
  if (!s || !s->clip) return;
  const auto& curves = s->clip->curves();
  curveHints_.assign(curves.size(), 0);
  for (size_t i = 0; i < curves.size(); ++i) {
    const AnimationCurveBinding& c = curves[i];
    auto it = std::find_if(bindings_.begin(), bindings_.end(), [&](const TargetBinding& b) { return b.path == c.path; });
    if (it == bindings_.end()) {
      TargetBinding b;
      b.path = c.path;
      GameObject* target = c.path.empty() ? gameObject() : gameObject()->FindByPath(c.path);
      if (!target)
        Log::Warn("clip '", s->clip->name(), "' on '", name(), "': no object at path '", c.path, "'");
      b.target = target;
      bindings_.push_back(b);
      it = bindings_.end() - 1;
    }
    const int index = static_cast<int>(i);
    RecordDefault(it->target.get(), static_cast<int>(c.property == AnimatedProperty::Position      ? 0
                                                     : c.property == AnimatedProperty::EulerAngles ? 1
                                                     : c.property == AnimatedProperty::Scale       ? 2
                                                                                                   : 3));
    switch (c.property) {
      case AnimatedProperty::Position: it->position[c.component] = index; break;
      case AnimatedProperty::EulerAngles: it->euler[c.component] = index; break;
      case AnimatedProperty::Scale: it->scale[c.component] = index; break;
      case AnimatedProperty::Active: it->active = index; break;
    }
  }
  for (TargetBinding& b : bindings_) {
    auto any = [](const int (&channels)[3]) { return channels[0] >= 0 || channels[1] >= 0 || channels[2] >= 0; };
    b.channels = (any(b.position) ? kPositionChannels : 0) | (any(b.euler) ? kEulerChannels : 0) |
                 (any(b.scale) ? kScaleChannels : 0) |
                 (b.euler[0] >= 0 && b.euler[1] >= 0 && b.euler[2] >= 0 ? kEveryEulerChannel : 0);
  }
}

inline bool Animator::TargetsAsHeld() const {
  // Any change of a target's own values moves its count; its activity is checked as it stands.
  for (const TargetBinding& b : bindings_) {
    const GameObject* target = b.target.get();
    if (!target) continue;
    if (target->transform().changeCount() != b.heldCount) return false;
    if (b.active >= 0 && target->activeSelf() != b.heldActive) return false;
  }
  return true;
}

inline bool Animator::HoldsLastSample(const AnimationClip& clip, float t) const {
  if (!sampleHeld_ || heldClip_ != &clip || (!clip.still() && std::memcmp(&heldTime_, &t, sizeof t) != 0))
    return false;
  return TargetsAsHeld();
}

void Animator::SampleChanged(const AnimatorState& s) {
  if (!bindingsBuilt_) BuildBindings();
  // A state without a clip, or with a clip that animates nothing here, has nothing to sample.
  if (!s.clip || bindings_.empty()) return;
  // A still clip held over its targets needs not even the time it is at.
  if (sampleHeld_ && heldClip_ == s.clip.get() && s.clip->still() && TargetsAsHeld()) return;
  Sample(*s.clip, s.Loops());
}

void Animator::Sample(const AnimationClip& clip, bool loops) {
  const auto& curves = clip.curves();
  const double length = clip.length();
  const float t = static_cast<float>(loops ? clip.LoopTime(time_) : std::min(time_, length));
  // A clip that holds its values (at its end, a still clip, or at a standstill) over objects
  // nothing else moved gives them what they have: the same sample would write nothing. A
  // write can still change what a later sample reads (the unanimated angles of a turned
  // object), so only a sample that wrote nothing is known to be repeated by the next one.
  if (HoldsLastSample(clip, t)) return;
  sampleHeld_ = false;
  bool wroteNothing = true;
  size_t* const hints = curveHints_.data();
  auto apply = [&](const int (&channels)[3], Vector3 value) {
    if (channels[0] >= 0) value.x = curves[channels[0]].curve.Evaluate(t, hints[channels[0]]);
    if (channels[1] >= 0) value.y = curves[channels[1]].curve.Evaluate(t, hints[channels[1]]);
    if (channels[2] >= 0) value.z = curves[channels[2]].curve.Evaluate(t, hints[channels[2]]);
    return value;
  };
  for (TargetBinding& b : bindings_) {
    GameObject* target = b.target.get();
    if (!target) continue;
    Transform& tr = target->transform();
    const uint32_t before = tr.changeCount();
    if (b.channels & kPositionChannels) tr.SetLocalPosition(apply(b.position, tr.localPosition()));
    if (b.channels & kEulerChannels)
      tr.SetLocalEulerAngles(apply(b.euler, (b.channels & kEveryEulerChannel) ? Vector3() : tr.localEulerAngles()));
    if (b.channels & kScaleChannels) tr.SetLocalScale(apply(b.scale, tr.localScale()));
    b.heldCount = tr.changeCount();
    if (b.heldCount != before) wroteNothing = false;
    if (b.active >= 0) {
      const bool active = curves[b.active].curve.EvaluateStep(t) >= 0.5f;
      b.heldActive = active;
      if (target->activeSelf() != active) {
        // Switching an object runs its code, which may redirect or end this animator: the clip
        // is kept alive for the calls, and sampling stops if it did.
        const std::shared_ptr<const AnimationClip> keep = controller_->states()[state_].clip;
        const Ref<Animator> self(this);
        const unsigned generation = generation_;
        target->SetActive(active);
        if (!self || generation_ != generation || !isActiveAndEnabled()) return;
        wroteNothing = false;
      }
    }
  }
  sampleHeld_ = wroteNothing;
  heldClip_ = &clip;
  heldTime_ = t;
}
