/*
 * Builds the tables of a state machine and checks them while they are filled, so that playback can
 * work with indices instead of names. Parameters and states are only ever appended, which keeps
 * every index handed out, stored in a condition or used as a destination valid for the
 * controller's life. Parameters and states have to be added before the transitions that name them,
 * because AddTransition turns the names into indices at once. States given only a clip name get
 * their clip from the library when ResolveClips runs. Mistakes are logged and the faulty entry is
 * refused, leaving the rest usable.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/Log.h"
#include "platform/animation/AnimationLibrary.h"

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

int AnimatorController::HashName(const std::string& name) {
  uint32_t h = 2166136261u;
  // Bytes are read as unsigned, so those of non-ASCII characters are not sign-extended and the
  // hash is the same whether plain char is signed or not. The multiplication wraps modulo 2^32 by
  // design, and the result may be negative as an int.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

int AnimatorController::AddParameter(const std::string& name, AnimatorParameterType type) {
  if (int existing = FindParameter(name); existing >= 0) {
    Log::Warn("animator controller '", name_, "': parameter '", name, "' is declared twice; the first is kept");
    return existing;
  }
  AnimatorParameter p;
  p.name = name;
  p.hash = HashName(name);
  p.type = type;
  parameters_.push_back(p);
  return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorController::AddFloat(const std::string& name, float defaultValue) {
  const int i = AddParameter(name, AnimatorParameterType::Float);
  // A repeated name can return a parameter of another type. The check then leaves that parameter's
  // defaults alone, and the caller still gets its index.
  if (parameters_[i].type == AnimatorParameterType::Float) parameters_[i].defaultFloat = defaultValue;
  return i;
}

int AnimatorController::AddInt(const std::string& name, int defaultValue) {
  const int i = AddParameter(name, AnimatorParameterType::Int);
  if (parameters_[i].type == AnimatorParameterType::Int) parameters_[i].defaultInt = defaultValue;
  return i;
}

int AnimatorController::AddBool(const std::string& name, bool defaultValue) {
  const int i = AddParameter(name, AnimatorParameterType::Bool);
  if (parameters_[i].type == AnimatorParameterType::Bool) parameters_[i].defaultBool = defaultValue;
  return i;
}

int AnimatorController::AddTrigger(const std::string& name) { return AddParameter(name, AnimatorParameterType::Trigger); }

int AnimatorController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

// If two names share a hash, the one added first is found.
int AnimatorController::FindParameter(int hash) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].hash == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::AddState(const std::string& name, const std::string& clipName, float speed) {
  if (int existing = FindState(name); existing >= 0) {
    Log::Warn("animator controller '", name_, "': state '", name, "' is declared twice; the first is kept");
    return existing;
  }
  AnimatorState s;
  s.name = name;
  s.hash = HashName(name);
  s.clipName = clipName;
  s.speed = speed;
  // May move the whole vector, so pointers got from state() earlier must not be used after adding
  // a state.
  states_.push_back(std::move(s));
  if (defaultState_ < 0) defaultState_ = 0;
  return static_cast<int>(states_.size()) - 1;
}

int AnimatorController::AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip, float speed) {
  const int i = AddState(name, clip ? clip->name() : std::string(), speed);
  // A null clip leaves the clip name empty too, and ResolveClips then passes over the state. For a
  // repeated name, the clip is filled in only where the existing state has none.
  if (!states_[i].clip) states_[i].clip = std::move(clip);
  return i;
}

AnimatorState* AnimatorController::state(int index) {
  return index >= 0 && index < static_cast<int>(states_.size()) ? &states_[index] : nullptr;
}

int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindStateByHash(int hash) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].hash == hash) return static_cast<int>(i);
  return -1;
}

bool AnimatorController::SetDefaultState(const std::string& name) {
  const int i = FindState(name);
  if (i < 0) {
    Log::Error("animator controller '", name_, "': default state '", name, "' does not exist");
    return false;
  }
  defaultState_ = i;
  return true;
}

// Writes the parameter indices into the caller's transition and stops at the first bad condition.
// AddTransition passes its own copy, so a refusal leaves the controller as it was.
bool AnimatorController::PrepareConditions(AnimatorTransition& t, const std::string& from,
                                           const std::string& to) const {
  for (AnimatorCondition& c : t.conditions) {
    c.parameterIndex = FindParameter(c.parameter);
    if (c.parameterIndex < 0) {
      Log::Error("animator controller '", name_, "': transition ", from, " -> ", to, " uses unknown parameter '",
                 c.parameter, "'");
      return false;
    }
    const AnimatorParameterType type = parameters_[c.parameterIndex].type;
    const bool numeric = type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
    // If takes every type but Float, IfNot only Bool, and the comparisons only Int or Float:
    // Greater on a Trigger is refused, for example.
    const bool fits = c.mode == AnimatorConditionMode::If ? type != AnimatorParameterType::Float
                      : c.mode == AnimatorConditionMode::IfNot ? type == AnimatorParameterType::Bool
                                                               : numeric;
    if (!fits) {
      Log::Error("animator controller '", name_, "': transition ", from, " -> ", to, " has a condition that does not fit parameter '",
                 c.parameter, "'");
      return false;
    }
  }
  return true;
}

bool AnimatorController::AddTransition(const std::string& from, const std::string& to, AnimatorTransition t) {
  // These spellings are tested before the state names, so a state called "any" can be a
  // destination but not a source.
  const bool fromAny = from == "any" || from == "Any State" || from == "AnyState";
  const int source = fromAny ? -1 : FindState(from);
  t.destination = FindState(to);
  if ((!fromAny && source < 0) || t.destination < 0) {
    Log::Error("animator controller '", name_, "': transition ", from, " -> ", to, " names a state that does not exist");
    return false;
  }
  if (!PrepareConditions(t, from, to)) return false;
  // A transition needs something to wait for. From any state an exit time does not count, since it
  // is cleared below, so conditions are required there even if hasExitTime was set.
  if (t.conditions.empty() && (fromAny || !t.hasExitTime)) {
    Log::Error("animator controller '", name_, "': transition ", from, " -> ", to,
               " has neither conditions nor an exit time and is ignored");
    return false;
  }
  if (fromAny) {
    t.hasExitTime = false;  // a transition from any state cannot wait for an exit time
    anyState_.push_back(std::move(t));
  } else {
    states_[source].transitions.push_back(std::move(t));
  }
  return true;
}

void AnimatorController::ResolveClips() {
  for (AnimatorState& s : states_) {
    // A clip already set is kept, so a repeated call looks up only those still missing.
    if (s.clip || s.clipName.empty()) continue;
    s.clip = AnimationLibrary::FindClip(s.clipName);
    if (!s.clip)
      Log::Error("animator controller '", name_, "': clip '", s.clipName, "' of state '", s.name, "' not found");
  }
}
