// The pickups, debris and enemy touch colliders awake in the scenes, kept as they wake and as
// they are destroyed, so that the scripted player finds what it may tap without a walk of
// every object; it lists them in the order such a walk meets them.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/Ref.h"

class Component;
class Garbage_Stat;
class IngameLoots;
class MouseColliderEnemyScript;

class TouchOffers {
public:
  // From the classes' own Awake and OnDestroy.
  static void Add(Component& offer);
  static void Remove(const Component& offer);

  // Those a walk of the loaded scenes' active objects reaches, each kind in the walk's order
  // (root by root, an object before its children, children and components in their order).
  struct Found {
    std::vector<IngameLoots*> loots;
    std::vector<Garbage_Stat*> debris;
    std::vector<MouseColliderEnemyScript*> touches;
    void clear() {
      loots.clear();
      debris.clear();
      touches.clear();
    }
  };
  static void Collect(Found& found);

  // How many are kept (the destroyed ones never are).
  static size_t KeptCount();
};
