/*
 * Keeps a table from operation names to registered entries and sends calls through it. A call
 * looks up the name, takes the first entry whose matcher accepts the component, checks the
 * argument's kind and runs the invoker. Classes may share a name; where two entries fit one
 * component, such as a base and a derived class, the one registered first wins.
 */
#include "platform/Operations.h"

#include <map>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace {
struct Entry {
  std::string className;
  OpArgKind kind;
  Operations::Matcher matcher;
  Operations::Invoker invoker;
};
// Built on first use, because GAME_OPERATION registers from static initialisers, whose order
// across source files is not fixed.
std::map<std::string, std::vector<Entry>>& Table() {
  static std::map<std::string, std::vector<Entry>> table;
  return table;
}
}  // namespace

// The numbers follow the order of the alternatives in OpArg; change both together.
OpArgKind KindOf(const OpArg& arg) {
  switch (arg.index()) {
    case 0: return OpArgKind::None;
    case 1: return OpArgKind::Int;
    case 2: return OpArgKind::Float;
    case 3: return OpArgKind::Text;
    case 4: return OpArgKind::Bool;
    default: return OpArgKind::Object;
  }
}

const char* OpArgKindName(OpArgKind kind) {
  switch (kind) {
    case OpArgKind::None: return "none";
    case OpArgKind::Int: return "int";
    case OpArgKind::Float: return "float";
    case OpArgKind::Text: return "text";
    case OpArgKind::Bool: return "bool";
    case OpArgKind::Object: return "object";
  }
  return "?";
}

void Operations::RegisterRaw(const std::string& className, const std::string& name, OpArgKind kind, Matcher matcher,
                             Invoker invoker) {
  Table()[name].push_back({className, kind, matcher, std::move(invoker)});
}

bool Operations::Exists(const std::string& name) { return Table().count(name) > 0; }

namespace {
// Runs the first entry of `name` that fits the component; returns whether one did.
bool Invoke(Component& c, const std::string& name, const std::vector<Entry>& entries, const OpArg& arg) {
  for (const Entry& e : entries) {
    if (!e.matcher(c)) continue;
    OpArg passed = arg;
    // An operation without an argument accepts a call with one: an int 5 is simply dropped.
    if (e.kind == OpArgKind::None) passed = std::monostate{};
    if (KindOf(passed) != e.kind) {
      Log::Error("operation '", name, "' of ", e.className, " takes a ", OpArgKindName(e.kind), " argument, not a ",
                 OpArgKindName(KindOf(arg)));
      // Counts as found, so the callers don't add a second message about a missing operation.
      return true;
    }
    e.invoker(c, passed);
    return true;
  }
  return false;
}
}  // namespace

bool Operations::Call(GameObject& target, const std::string& name, const OpArg& arg) {
  auto it = Table().find(name);
  if (it == Table().end()) {
    Log::Error("unknown operation '", name, "' called on '", target.name(), "'");
    return false;
  }
  // Held as references, since an operation may destroy components further down the list.
  std::vector<Ref<Component>> components;
  for (const auto& c : target.components()) components.emplace_back(c.get());
  bool any = false;
  // Invoke stands left of the ||, so it still runs after an earlier component has answered.
  for (Ref<Component>& ref : components)
    if (Component* c = ref.get()) any = Invoke(*c, name, it->second, arg) || any;
  if (!any) Log::Error("no component on '", target.name(), "' has the operation '", name, "'");
  return any;
}

bool Operations::Call(Component& target, const std::string& name, const OpArg& arg) {
  auto it = Table().find(name);
  if (it == Table().end() || !Invoke(target, name, it->second, arg)) {
    Log::Error("unknown operation '", name, "' called on ", target.TypeName(), " of '", target.name(), "'");
    return false;
  }
  return true;
}
