// The enabled components of active objects, in the order they became live: the list the
// frame loop walks for its per-frame, after-frame and physics-step hooks.
#pragma once
#include <functional>
#include <vector>

class Component;

class LiveComponents {
public:
  static void Add(Component& component);
  static void Remove(Component& component);
  // Walks the components live when the walk starts; those removed meanwhile are skipped.
  static void ForEach(const std::function<void(Component&)>& fn);
  static size_t Count();
  static void Clear();
};
