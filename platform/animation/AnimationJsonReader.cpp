/*
 * Reads animation clips and animator controllers out of one JSON text. Read parses the text and
 * passes the objects of its two lists to ReadClip and ReadController, which build the object and
 * hand its nested entries to the smaller readers. A malformed entry is logged with its source and
 * left out, and a malformed field gets a fallback, while reading goes on; an exception instead
 * drops the whole result. Within a controller the order matters: parameters come before
 * transitions, whose conditions look them up by name.
 */
#include "platform/animation/AnimationJsonReader.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/JsonDocuments.h"

using nlohmann::json;

namespace {

// Ties a property name in the file to the channel it drives. The component also decides the shape
// of the keys: -1 asks for a list of three numbers, anything else for a single value.
struct PropertyName {
  const char* name;
  AnimatedProperty property;
  int component;  // -1: all three, from a vector value
};

// "rotation" is another name for "eulerAngles.z", so it takes one number and not three. "active"
// has component 0 so that it is read as a single value too.
constexpr PropertyName kProperties[] = {
    {"position", AnimatedProperty::Position, -1},     {"position.x", AnimatedProperty::Position, 0},
    {"position.y", AnimatedProperty::Position, 1},    {"position.z", AnimatedProperty::Position, 2},
    {"eulerAngles", AnimatedProperty::EulerAngles, -1}, {"eulerAngles.x", AnimatedProperty::EulerAngles, 0},
    {"eulerAngles.y", AnimatedProperty::EulerAngles, 1}, {"eulerAngles.z", AnimatedProperty::EulerAngles, 2},
    {"rotation", AnimatedProperty::EulerAngles, 2},   {"scale", AnimatedProperty::Scale, -1},
    {"scale.x", AnimatedProperty::Scale, 0},          {"scale.y", AnimatedProperty::Scale, 1},
    {"scale.z", AnimatedProperty::Scale, 2},          {"active", AnimatedProperty::Active, 0},
};

// Typed fields: a missing one gives the fallback; one of the wrong type is reported (with
// `where`: the file and the entry) and gives the fallback too.
float Number(const json& j, const char* key, float fallback, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  // Whole numbers and fractions both pass, so 2 and 2.0 read the same; a quoted "2" is reported.
  if (it->is_number()) return it->get<float>();
  Log::Error(where, ": \"", key, "\" is not a number; ", fallback, " is used");
  return fallback;
}

bool Flag(const json& j, const char* key, bool fallback, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  // Only a JSON true or false counts: 0 and 1 are reported and give the fallback.
  if (it->is_boolean()) return it->get<bool>();
  Log::Error(where, ": \"", key, "\" is not true or false; ", fallback ? "true" : "false", " is used");
  return fallback;
}

// A missing field and one of the wrong type both come back empty. A caller that has to tell them
// apart must look at the JSON itself, as NonEmptyText and ReadTransition do.
std::string Text(const json& j, const char* key, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return std::string();
  if (it->is_string()) return it->get<std::string>();
  Log::Error(where, ": \"", key, "\" is not a text; it is left out");
  return std::string();
}

// The objects of the list `key` (none when it is missing); a value that is no list, and an
// entry that is no object, are reported and left out.
std::vector<const json*> Objects(const json& j, const char* key, const std::string& where) {
  std::vector<const json*> out;
  auto it = j.find(key);
  if (it == j.end()) return out;
  if (!it->is_array()) {
    Log::Error(where, ": \"", key, "\" is not a list; it is left out");
    return out;
  }
  for (const json& e : *it) {
    // The pointers lead into the parsed document and last only as long as it does.
    if (e.is_object()) out.push_back(&e);
    else Log::Error(where, ": \"", key, "\" holds ", e.dump(), ", which is not an object; it is left out");
  }
  return out;
}

// A text that, when given, must not be empty (a state's name to start in, a condition's mode).
std::string NonEmptyText(const json& j, const char* key, const std::string& where) {
  const std::string text = Text(j, key, where);
  // Text has already reported a value of the wrong type, so only a real empty string is reported
  // here. The contains check has to come first, because [] on a const JSON object must not be
  // given a missing key.
  if (text.empty() && j.contains(key) && j[key].is_string()) Log::Error(where, ": \"", key, "\" is empty");
  return text;
}

// A scalar key value: a number, or a bool for on/off channels.
bool ScalarValue(const json& v, float& out) {
  if (v.is_number()) {
    out = v.get<float>();
    return true;
  }
  // Lets an on/off curve be written as [0.5, true], which is stored as the value 1 at 0.5 s.
  if (v.is_boolean()) {
    out = v.get<bool>() ? 1.0f : 0.0f;
    return true;
  }
  return false;
}

// Gathers all the keys before it touches the clip, so one bad key drops the whole curve and leaves
// no part of it behind.
bool ReadCurve(const json& c, const std::string& clipName, const std::string& source, AnimationClip& clip) {
  const std::string where = source + ": clip '" + clipName + "'";
  const std::string propertyName = Text(c, "property", where);
  const PropertyName* prop = nullptr;
  for (const PropertyName& p : kProperties)
    if (propertyName == p.name) prop = &p;
  auto keys = c.find("keys");
  if (!prop || keys == c.end() || !keys->is_array()) {
    Log::Error(source, ": clip '", clipName, "' has a curve with an unknown property '", propertyName,
               "' or without keys; skipped");
    return false;
  }
  const std::string path = Text(c, "path", where);
  // A single-value property fills only the first list, whichever component it drives; a vector
  // property fills one list for each of x, y and z.
  std::vector<Keyframe> channels[3];
  for (const json& k : *keys) {
    // A key is a pair of time and value: [0.5, 3] for "scale.x", [0.5, [1, 2, 3]] for "scale". The
    // second puts (0.5, 1), (0.5, 2) and (0.5, 3) into the x, y and z lists.
    bool ok = k.is_array() && k.size() == 2 && k[0].is_number();
    if (ok) {
      const float time = k[0].get<float>();
      if (prop->component >= 0) {
        float v = 0;
        ok = ScalarValue(k[1], v);
        if (ok) channels[0].push_back({time, v});
      } else {
        ok = k[1].is_array() && k[1].size() == 3 && k[1][0].is_number() && k[1][1].is_number() &&
             k[1][2].is_number();
        if (ok)
          for (int i = 0; i < 3; ++i) channels[i].push_back({time, k[1][i].get<float>()});
      }
    }
    if (!ok) {
      Log::Error(source, ": clip '", clipName, "', curve '", propertyName, "': bad key ", k.dump(), "; skipped");
      return false;
    }
  }
  if (prop->component >= 0) {
    // The component is named here, not by the list: for "position.y" the first list goes to
    // component 1.
    clip.AddCurve(path, prop->property, prop->component, AnimationCurve(std::move(channels[0])));
  } else {
    for (int i = 0; i < 3; ++i) clip.AddCurve(path, prop->property, i, AnimationCurve(std::move(channels[i])));
  }
  return true;
}

// An event needs a function name and a numeric time, or it is skipped. A bad argument doesn't cost
// the event, which is then added without one.
void ReadEvent(const json& e, const std::string& clipName, const std::string& source, AnimationClip& clip) {
  const std::string where = source + ": clip '" + clipName + "'";
  const std::string function = Text(e, "function", where);
  auto time = e.find("time");
  if (function.empty() || time == e.end() || !time->is_number()) {
    Log::Error(source, ": clip '", clipName, "' has an event without a function name or time; skipped");
    return;
  }
  OpArg arg;
  const std::string at = where + ", event '" + function + "'";
  // The first of int, float, text and bool that is present with the right type wins. An "int" of
  // 2.5 is passed over: with a "float" of 1 beside it the event gets 1 and nothing is reported,
  // while alone it is reported by the loop at the end, which runs only when no argument was taken.
  if (auto it = e.find("int"); it != e.end() && it->is_number_integer()) arg = it->get<int>();
  else if (auto it = e.find("float"); it != e.end() && it->is_number()) arg = it->get<float>();
  else if (auto it = e.find("text"); it != e.end() && it->is_string()) arg = it->get<std::string>();
  else if (auto it = e.find("bool"); it != e.end() && it->is_boolean()) arg = it->get<bool>();
  else
    for (const char* key : {"int", "float", "text", "bool"})
      if (e.contains(key)) Log::Error(at, ": its argument \"", key, "\" is of the wrong type; it is called without one");
  clip.AddEvent(time->get<float>(), function, arg);
}

std::shared_ptr<AnimationClip> ReadClip(const json& c, const std::string& source) {
  // The name is read first because the later messages use it to say where a fault in the file is.
  const std::string name = Text(c, "name", source + ": a clip");
  if (name.empty()) {
    Log::Error(source, ": a clip without a name; skipped");
    return nullptr;
  }
  const std::string where = source + ": clip '" + name + "'";
  // The length has to be in place before the events are read, since AddEvent clamps to it: in a
  // clip of length 2 an event at 1.5 stays there, but against the default length of 1 it would be
  // moved to 1.
  auto clip = std::make_shared<AnimationClip>(name, Number(c, "length", 1, where), Flag(c, "loop", false, where));
  for (const json* curve : Objects(c, "curves", where)) ReadCurve(*curve, name, source, *clip);
  for (const json* e : Objects(c, "events", where)) ReadEvent(*e, name, source, *clip);
  return clip;
}

// A default of the wrong type is reported but doesn't cost the parameter, which is still added,
// with false or 0. Dropping it would also drop the transitions whose conditions name it.
void ReadParameter(const json& p, const std::string& source, AnimatorController& ctl) {
  const std::string where = source + ": controller '" + ctl.name() + "', a parameter";
  const std::string name = Text(p, "name", where);
  const std::string type = Text(p, "type", where);
  auto def = p.find("default");
  const bool hasDefault = def != p.end();
  if (hasDefault && !(type == "bool" ? def->is_boolean() : def->is_number()))
    Log::Error(source, ": controller '", ctl.name(), "': parameter '", name, "' has a \"default\" of the wrong type");
  if (name.empty()) {
    Log::Error(source, ": controller '", ctl.name(), "' has a parameter without a name; skipped");
  } else if (type == "bool") {
    ctl.AddBool(name, hasDefault && def->is_boolean() && def->get<bool>());
  } else if (type == "int") {
    // A fraction is cut off: a default of 2.7 gives 2.
    ctl.AddInt(name, hasDefault && def->is_number() ? def->get<int>() : 0);
  } else if (type == "float") {
    ctl.AddFloat(name, hasDefault && def->is_number() ? def->get<float>() : 0.0f);
  } else if (type == "trigger") {
    ctl.AddTrigger(name);
  } else {
    Log::Error(source, ": controller '", ctl.name(), "': parameter '", name, "' has an unknown type '", type,
               "'; skipped");
  }
}

bool ReadConditionMode(const std::string& mode, AnimatorParameterType type, AnimatorConditionMode& out) {
  // Without a mode a bool or trigger is tested for being set. A number has no such natural test,
  // so its condition must name a mode.
  if (mode.empty()) {
    if (type != AnimatorParameterType::Bool && type != AnimatorParameterType::Trigger) return false;
    out = AnimatorConditionMode::If;
    return true;
  }
  static const std::pair<const char*, AnimatorConditionMode> kModes[] = {
      {"true", AnimatorConditionMode::If},          {"set", AnimatorConditionMode::If},
      {"false", AnimatorConditionMode::IfNot},      {"greater", AnimatorConditionMode::Greater},
      {"less", AnimatorConditionMode::Less},        {"equals", AnimatorConditionMode::Equals},
      {"notEqual", AnimatorConditionMode::NotEqual},
  };
  for (const auto& [name, value] : kModes)
    if (mode == name) {
      out = value;
      return true;
    }
  return false;
}

// The transition is built on the side and added at the very end, so the early returns leave the
// controller as it was. One bad condition drops all of it, because without that condition it would
// be taken on other terms than the file states.
void ReadTransition(const json& t, const std::string& source, AnimatorController& ctl) {
  const std::string where = source + ": controller '" + ctl.name() + "', a transition";
  const std::string from = Text(t, "from", where);
  const std::string to = Text(t, "to", where);
  const std::string at = source + ": controller '" + ctl.name() + "', transition " + from + " -> " + to;
  AnimatorTransition tr;
  tr.hasExitTime = Flag(t, "hasExitTime", false, at);
  tr.exitTime = Number(t, "exitTime", 1, at);
  tr.canTransitionToSelf = Flag(t, "canTransitionToSelf", false, at);
  // Refused here, as going on would turn a malformed list into a transition with other conditions
  // than the file gives, or none.
  if (auto conds = t.find("conditions"); conds != t.end() && !conds->is_array()) {
    Log::Error(at, ": \"conditions\" is not a list; transition skipped");
    return;
  }
  if (auto conds = t.find("conditions"); conds != t.end()) {
    for (const json& c : *conds) {
      AnimatorCondition cond;
      // An entry that is no object gets an empty parameter name, which matches nothing because
      // ReadParameter refuses unnamed parameters; the check below then rejects it.
      cond.parameter = c.is_object() ? Text(c, "parameter", at) : std::string();
      const int index = ctl.FindParameter(cond.parameter);
      // A mode given must name one; only a missing mode stands for the default.
      const bool modeGiven = c.is_object() && c.contains("mode");
      const std::string mode = modeGiven ? Text(c, "mode", at) : std::string();
      // The index test must stay first: the last operand uses the index to fetch the parameter's
      // type, and -1 must not get that far.
      if (index < 0 || (modeGiven && mode.empty()) || !ReadConditionMode(mode, ctl.parameters()[index].type, cond.mode)) {
        Log::Error(source, ": controller '", ctl.name(), "': transition ", from, " -> ", to, " has a bad condition ",
                   c.dump(), "; transition skipped");
        return;
      }
      // Without a "value" the threshold is 0, so "greater" alone means greater than 0.
      cond.threshold = Number(c, "value", 0, at);
      tr.conditions.push_back(cond);
    }
  }
  ctl.AddTransition(from, to, std::move(tr));
}

std::shared_ptr<AnimatorController> ReadController(const json& c, const std::string& source) {
  const std::string name = Text(c, "name", source + ": a controller");
  if (name.empty()) {
    Log::Error(source, ": a controller without a name; skipped");
    return nullptr;
  }
  auto ctl = std::make_shared<AnimatorController>(name);
  const std::string where = source + ": controller '" + name + "'";
  for (const json* p : Objects(c, "parameters", where)) ReadParameter(*p, source, *ctl);
  // States are added before the default state and the transitions, which refer to them by name.
  for (const json* state : Objects(c, "states", where)) {
    const json& s = *state;
    const std::string stateName = Text(s, "name", where);
    if (stateName.empty()) {
      Log::Error(source, ": controller '", name, "' has a state without a name; skipped");
      continue;
    }
    const std::string at = where + ", state '" + stateName + "'";
    const int index = ctl->AddState(stateName, Text(s, "clip", at), Number(s, "speed", 1, at));
    // A given "loop" sets the state's override to 1 or 0; with none, or one of the wrong type, the
    // override stays as AddState left it.
    if (auto loop = s.find("loop"); loop != s.end() && loop->is_boolean())
      ctl->state(index)->loopOverride = loop->get<bool>() ? 1 : 0;
    else if (loop != s.end())
      Log::Error(at, ": \"loop\" is not true or false; the clip's own is used");
  }
  // With no name given, the controller's own choice of default state is left alone.
  if (const std::string def = NonEmptyText(c, "defaultState", where); !def.empty()) ctl->SetDefaultState(def);
  for (const json* t : Objects(c, "transitions", where)) ReadTransition(*t, source, *ctl);
  // Only a warning: a controller without states is still returned and ends up in the result.
  if (ctl->states().empty()) Log::Warn(source, ": controller '", name, "' has no states");
  return ctl;
}

}  // namespace

// True means that the text was a JSON object and could be walked to its end, not that every entry
// was kept: skipped ones show only in the log. On false the output is empty, whatever it held
// before.
bool AnimationJsonReader::Read(const std::string& text, const std::string& source, AnimationFileContents& out) {
  out = {};
  // Kept in a local for the whole call, since the lists from Objects point into it.
  const JsonDocuments::Document document = JsonDocuments::Parse(text);
  const json& root = *document;
  // A discarded value is how the JSON library marks a text it couldn't parse when it doesn't
  // throw.
  if (root.is_discarded() || !root.is_object()) {
    Log::Error(source, ": not a JSON object; nothing read");
    return false;
  }
  try {
    for (const json* c : Objects(root, "clips", source))
      if (auto clip = ReadClip(*c, source)) out.clips.push_back(std::move(clip));
    for (const json* c : Objects(root, "controllers", source))
      if (auto ctl = ReadController(*c, source)) out.controllers.push_back(std::move(ctl));
  } catch (const std::exception& e) {  // a number out of range for its type, and the like
    Log::Error(source, ": unreadable animation data: ", e.what());
    // Clears the clips and controllers read before the exception, so a failed read doesn't hand
    // over half a file.
    out = {};
    return false;
  }
  return true;
}
