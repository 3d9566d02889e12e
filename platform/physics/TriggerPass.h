// Our trigger pass: after each solver step it finds every overlapping trigger pair (swept for
// fast movers), compares them with the last step's pairs and delivers enter and exit callbacks.
#pragma once
#include <box2d/b2_collision.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/physics/PhysicsLayers.h"

class b2Body;
class b2Fixture;
class b2Shape;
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
  // Calls `f(a, b)` for each pair found at the last run whose two sides still exist: two
  // colliders, or the sphere and a collider.
  template <class F>
  void ForEachPair(F&& f) const {
    for (const Pair& p : pairs_)
      if (Collider2D* a = p.a.get(); a)
        if (Collider2D* b = p.b.get(); b) f(*a, *b);
    for (const SpherePair& p : spherePairs_)
      if (SphereCollider* s = p.sphere.get(); s)
        if (Collider2D* c = p.collider.get(); c) f(*s, *c);
  }

private:
  // A weak handle read as a Ref reads it, copied plainly: the pass's lists are never part of
  // a copy of objects, so they need none of the bookkeeping a Ref does for one.
  template <class T>
  struct Weak {
    uint32_t index = 0, generation = 0;
    Weak() = default;
    Weak(const T* object)
        : index(object ? object->HandleIndex() : 0), generation(object ? object->HandleGeneration() : 0) {}
    T* get() const { return static_cast<T*>(Object::Resolve(index, generation)); }
    explicit operator bool() const { return get() != nullptr; }
  };
  // Two colliders overlapping, named by their serials (the lower first).
  struct Pair {
    uint64_t key = 0;
    Weak<Collider2D> a, b;
    Weak<GameObject> bodyA, bodyB;  // the objects of their Rigidbody2Ds, when not their own
    bool delivered = false;         // its enter was delivered, so its exit is due
  };
  // The sphere and a 2D collider.
  struct SpherePair {
    uint64_t key = 0;
    Weak<SphereCollider> sphere;
    Weak<Collider2D> collider;
    Weak<GameObject> body;
    bool delivered = false;
  };
  struct Found {
    uint64_t key;
    int slotA, slotB;  // collider slots, or sphere slot then collider slot
    bool operator<(const Found& o) const { return key < o.key; }
  };

  // A collider in the world, as it stays while the world's set of fixtures and their layers
  // are unchanged.
  struct Entry {
    const b2AABB* box = nullptr;  // the solver's bounds of it (swept over the step)
    const b2Fixture* fixture = nullptr;
    const b2Body* body = nullptr;
    const b2Shape* shape = nullptr;
    uint32_t serial = 0;
    int slot = -1;
    int layer = 0;
    bool trigger = false;
    bool rigid = false;  // a Rigidbody2D carries its body
  };

  void FindColliderPairs();
  // Turns the pairs found into this step's pairs, with enters and exits for the changes.
  void MergeColliderPairs();
  void IndexPairs();
  int IndexOf(uint64_t key) const;  // the pair's place in pairs_, or -1
  // Reads what the solver holds afresh, keeping last step's order of the entries still there.
  void GatherEntries();
  // Triggers against the solids near them along x, and against each other. `layers` and
  // `rigidLayers` hold the layers of all entries and of those a Rigidbody2D carries.
  void SweepTriggers(uint32_t layers, uint32_t rigidLayers);
  void Consider(const Entry& a, const Entry& b);
  void FindSpherePairs();
  bool Touching(const Entry& a, const Entry& b) const;
  static void Fill(Entry& e, const b2Fixture& f, const b2Body& body, int slot, const Collider2D& collider);
  Pair MakePair(uint64_t key, Collider2D& a, Collider2D& b) const;
  SpherePair MakeSpherePair(uint64_t key, SphereCollider& sphere, Collider2D& collider) const;
  void DeliverEnter(const Pair& pair);
  void DeliverExit(const Pair& pair);
  void DeliverEnter(const SpherePair& pair);
  void DeliverExit(const SpherePair& pair);

  std::vector<Pair> pairs_;  // sorted by key
  // Where each of pairs_ is, by key (open addressing; key 0 marks a free slot), while kept.
  struct IndexSlot {
    uint64_t key = 0;
    uint32_t pair = 0;
  };
  std::vector<IndexSlot> index_;
  int indexShift_ = 60;
  bool indexKept_ = false;
  std::vector<uint8_t> seen_;  // by pair: found again this step
  std::vector<Found> fresh_;   // found, and not among last step's pairs
  std::vector<SpherePair> spherePairs_;
  std::vector<Pair> enters_, exits_;
  std::vector<SpherePair> sphereEnters_, sphereExits_;
  std::vector<Found> found_, sphereFound_;
  std::vector<b2Fixture*> candidates_;
  std::vector<Entry> entries_;    // kept between steps while the fixtures stand
  uint64_t entriesVersion_ = 0;  // the world's fixture version they were gathered at
  // By collider slot, while gathering: the gather that met it and its place in walked_, and
  // the gather that kept it in its old place.
  struct Mark {
    uint32_t walked = 0, at = 0, taken = 0;
  };
  std::vector<Mark> marks_;
  uint32_t gather_ = 0;
  std::vector<Entry> walked_;   // the fixtures met, in the solver's order: the next entries
  std::vector<int> newcomers_;  // the slots of those not kept in their old place
  // An entry's bounds, read every step, flat, with what the sweep asks of its entry. The solids
  // and the triggers are each kept in order of their left edges between steps, so that an
  // insertion sort restores it.
  struct Box {
    const b2AABB* aabb;
    float left, right, bottom, top;
    uint32_t entry;
    uint8_t layer;  // clamped into the matrix
    bool rigid;
    bool wide;  // wider than kNarrowWidth, or not a number
  };
  std::vector<Box> solids_, triggers_;
  uint32_t layers_ = 0, rigidLayers_ = 0;  // of all entries, and of those a Rigidbody2D carries
  std::vector<Box> spareSolids_, spareTriggers_;  // the next lists while gathering
  // A solid or a trigger still in reach of the sweep: its bounds, and its place in its list
  // (shifted up six) with its layer and, for a solid, bit 5 set when it is wide.
  struct Active {
    float left, right, bottom, top;
    uint32_t ref;
  };
  std::vector<Active> inReach_;  // room for every solid and trigger twice
  // The layer matrix as last read; by each layer the layers that meet it, and those it meets
  // either way round.
  std::array<uint32_t, PhysicsLayers::kCount> masks_{}, metBy_{}, meetsEither_{};
  bool masksRead_ = false;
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
