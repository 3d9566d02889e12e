#include "platform/LiveComponents.h"

#include <algorithm>

namespace {
// Which hook lists a class's overrides put it in.
constexpr uint8_t kListHook[4] = {Component::kStartHook, Component::kFixedUpdateHook, Component::kUpdateHook,
                                  Component::kLateUpdateHook};
}  // namespace

// Never freed, like the handle table: a component still alive at process exit may leave late.
// Slot 4 is the list of every live component.
LiveComponents::List* LiveComponents::Lists() {
  static auto* lists = new List[5];
  return lists;
}

void LiveComponents::Put(List& l, Component& c, int list) {
  int& index = IndexIn(c, list);
  if (index >= 0) return;
  index = static_cast<int>(l.items.size());
  l.items.push_back(&c);
  ++l.count;
}

void LiveComponents::Take(List& l, Component& c, int list) {
  int& index = IndexIn(c, list);
  if (index < 0) return;
  // Indices change only when holes are squeezed out, at the start of a walk.
  l.items[static_cast<size_t>(index)] = nullptr;
  l.holes = true;
  --l.count;
  index = -1;
}

void LiveComponents::Squeeze(List& l, int list) {
  std::erase(l.items, nullptr);
  for (size_t i = 0; i < l.items.size(); ++i) IndexIn(*l.items[i], list) = static_cast<int>(i);
  l.holes = false;
}

void LiveComponents::Add(Component& c) {
  if (c.liveIndex_ >= 0) return;
  List* lists = Lists();
  Put(lists[4], c, -1);
  const uint8_t hooks = c.OverriddenHooks();
  if (!c.started_) Put(lists[kStarts], c, kStarts);
  for (int k = kFixedUpdates; k <= kLateUpdates; ++k)
    if (hooks & kListHook[k]) Put(lists[k], c, k);
}

void LiveComponents::Remove(Component& c) {
  List* lists = Lists();
  Take(lists[4], c, -1);
  for (int k = kStarts; k <= kLateUpdates; ++k) Take(lists[k], c, k);
}

void LiveComponents::Started(Component& c) {
  c.started_ = true;
  Take(Lists()[kStarts], c, kStarts);
}

void LiveComponents::ForEach(const std::function<void(Component&)>& fn) {
  List& l = Lists()[4];
  if (l.walking == 0 && l.holes) Squeeze(l, -1);
  struct Walking {
    int& n;
    ~Walking() { --n; }
  } walking{++l.walking};
  const size_t count = l.items.size();
  for (size_t i = 0; i < count; ++i)
    if (Component* c = l.items[i]) fn(*c);
}

size_t LiveComponents::Count() { return Lists()[4].count; }

void LiveComponents::Clear() {
  List* lists = Lists();
  for (int k = 0; k < 5; ++k) {
    for (Component* c : lists[k].items)
      if (c) IndexIn(*c, k == 4 ? -1 : k) = -1;
    lists[k].items.clear();
    lists[k].count = 0;
    lists[k].holes = false;
  }
}
