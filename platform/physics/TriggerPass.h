// Our trigger pass: after each solver step it finds every overlapping trigger pair (swept for
// fast movers), compares them with the last step's pairs and delivers enter and exit callbacks.
#pragma once
#include <box2d/b2_collision.h>

#include <cstdint>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"

class b2Fixture;
class Collider2D;
class SphereCollider;

class TriggerPass {
public:
  // Finds the pairs overlapping now; pairs that began or ended become pending callbacks.
  void Run();
  // Delivers the pending callbacks: every exit, then every enter.
  void Dispatch();
  // A destroyed collider's or sphere's exits are delivered at once, while it still exists.
  void ColliderDestroyed(uint32_t serial);
  void SphereDestroyed(uint32_t serial);
  void Clear();

  size_t pairCount() const { return pairs_.size() + spherePairs_.size(); }

private:
  // Two colliders overlapping, named by their serials (the lower first).
  struct Pair {
    uint64_t key = 0;
    Ref<Collider2D> a, b;
    Ref<GameObject> bodyA, bodyB;  // the objects of their Rigidbody2Ds, when not their own
    bool delivered = false;        // its enter was delivered, so its exit is due
  };
  // The sphere and a 2D collider.
  struct SpherePair {
    uint64_t key = 0;
    Ref<SphereCollider> sphere;
    Ref<Collider2D> collider;
    Ref<GameObject> body;
    bool delivered = false;
  };
  struct Found {
    uint64_t key;
    int slotA, slotB;  // collider slots, or sphere slot then collider slot
    bool operator<(const Found& o) const { return key < o.key; }
  };

  // A collider in the world, by its bounds.
  struct Entry {
    b2AABB box;
    const b2Fixture* fixture;
    int slot;
    bool trigger;
  };

  void FindColliderPairs();
  void Consider(const Entry& a, const Entry& b);
  void FindSpherePairs();
  bool Touching(const b2Fixture& fa, const b2Fixture& fb) const;
  Pair MakePair(uint64_t key, Collider2D& a, Collider2D& b) const;
  SpherePair MakeSpherePair(uint64_t key, SphereCollider& sphere, Collider2D& collider) const;
  void DeliverEnter(const Pair& pair);
  void DeliverExit(const Pair& pair);
  void DeliverEnter(const SpherePair& pair);
  void DeliverExit(const SpherePair& pair);

  std::vector<Pair> pairs_;  // sorted by key
  std::vector<SpherePair> spherePairs_;
  std::vector<Pair> enters_, exits_;
  std::vector<SpherePair> sphereEnters_, sphereExits_;
  std::vector<Found> found_, sphereFound_;
  std::vector<b2Fixture*> candidates_;
  std::vector<Entry> entries_;  // in order of their left edges, kept between steps
  std::vector<Entry> current_;  // by collider slot, this step
  std::vector<int> activeTriggers_, activeSolids_;
  std::vector<Pair> nextPairs_;
  std::vector<SpherePair> nextSpherePairs_;
  // The callbacks being delivered.
  struct Due {
    std::vector<Pair> exits, enters;
    std::vector<SpherePair> sphereExits, sphereEnters;
  };
  Due due_;
  bool dispatching_ = false;
};
