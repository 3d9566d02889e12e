// The enabled components of active objects, in the order they became live: the lists the
// frame loop walks for its start, per-frame, after-frame and physics-step hooks. Each hook has
// its own list holding only the components whose class overrides it.
#pragma once
#include <cstddef>
#include <exception>
#include <functional>
#include <vector>

#include "platform/Component.h"

class LiveComponents {
public:
  // The per-hook lists: components waiting for their start, and those with each hook.
  enum HookList { kStarts = 0, kFixedUpdates = 1, kUpdates = 2, kLateUpdates = 3 };

  static void Add(Component& component);
  static void Remove(Component& component);
  // A component about to run its start is started from now on and leaves the list of starts.
  static void Started(Component& component);
  // Walks the components live when the walk starts; those removed meanwhile are skipped.
  static void ForEach(const std::function<void(Component&)>& fn);
  // The same walk over one hook's list. A `fn` that throws ends its call only: `fault` hears
  // of the component and the error, and the walk goes on with the next one.
  template <class F, class Fault>
  static void ForEachWith(HookList list, F&& fn, Fault&& fault);
  static bool AnyWaitingToStart() { return Lists()[kStarts].count > 0; }
  static size_t Count();
  static void Clear();

private:
  struct List {
    std::vector<Component*> items;
    size_t count = 0;  // entries that are not holes
    int walking = 0;
    bool holes = false;
  };
  static List* Lists();
  static int& IndexIn(Component& c, int list) { return list < 0 ? c.liveIndex_ : c.hookIndex_[list]; }
  static void Put(List& l, Component& c, int list);
  static void Take(List& l, Component& c, int list);
  static void Squeeze(List& l, int list);
};

template <class F, class Fault>
void LiveComponents::ForEachWith(HookList which, F&& fn, Fault&& fault) {
  List& l = Lists()[which];
  if (l.walking == 0 && l.holes) Squeeze(l, which);
  struct Walking {
    int& n;
    ~Walking() { --n; }
  } walking{++l.walking};
  const size_t count = l.items.size();
  size_t i = 0;
  // One exception frame for the walk, not one per call: after a fault it goes on past it.
  while (i < count) {
    Component* current = nullptr;
    try {
      for (; i < count; ++i)
        if ((current = l.items[i])) fn(*current);
    } catch (const std::exception& e) {
      fault(*current, e);
      ++i;
    }
  }
}
