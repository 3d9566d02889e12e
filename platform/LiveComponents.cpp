#include "platform/LiveComponents.h"

#include <algorithm>

#include "platform/Component.h"

namespace {
struct LiveState {
  std::vector<Component*> list;
  int walking = 0;
  bool holes = false;
};
// Never freed, like the handle table: a component still alive at process exit may leave it late.
LiveState& State() {
  static auto* state = new LiveState();
  return *state;
}
}  // namespace

void LiveComponents::Add(Component& c) {
  if (c.liveIndex_ >= 0) return;
  LiveState& s = State();
  c.liveIndex_ = static_cast<int>(s.list.size());
  s.list.push_back(&c);
}

void LiveComponents::Remove(Component& c) {
  if (c.liveIndex_ < 0) return;
  LiveState& s = State();
  // Indices change only when holes are squeezed out, at the start of a walk.
  s.list[static_cast<size_t>(c.liveIndex_)] = nullptr;
  s.holes = true;
  c.liveIndex_ = -1;
}

void LiveComponents::ForEach(const std::function<void(Component&)>& fn) {
  LiveState& s = State();
  if (s.walking == 0 && s.holes) {
    std::erase(s.list, nullptr);
    for (size_t i = 0; i < s.list.size(); ++i) s.list[i]->liveIndex_ = static_cast<int>(i);
    s.holes = false;
  }
  ++s.walking;
  const size_t count = s.list.size();
  for (size_t i = 0; i < count; ++i)
    if (Component* c = s.list[i]) fn(*c);
  --s.walking;
}

size_t LiveComponents::Count() {
  const LiveState& s = State();
  return static_cast<size_t>(std::count_if(s.list.begin(), s.list.end(), [](Component* c) { return c; }));
}

void LiveComponents::Clear() {
  for (Component* c : State().list)
    if (c) c->liveIndex_ = -1;
  State().list.clear();
  State().holes = false;
}
