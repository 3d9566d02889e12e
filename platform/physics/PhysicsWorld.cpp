#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <cassert>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/Ref.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/KeptAngle.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsUnits.h"
#include "platform/physics/PointEffector2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SolverStepTimer.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TriggerPass.h"

using PhysicsUnits::AngleOf;
using PhysicsUnits::ToMeters;
using PhysicsUnits::ToUnits;

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kDefaultFriction = 0.4f;

// Solid bodies meet by the layer matrix; triggers never make solver contacts (the trigger
// pass is ours).
class LayerFilter : public b2ContactFilter {
public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    if (a->IsSensor() || b->IsSensor()) return false;
    return PhysicsLayers::Meets(PhysicsWorld::LayerOf(a), PhysicsWorld::LayerOf(b));
  }
};

// The tables hold plain pointers: a body or collider leaves its table before it is destroyed.
struct BodySlot {
  Rigidbody2D* body = nullptr;
  Transform* transform = nullptr;  // its object's, which it keeps for life
  b2Body* solver = nullptr;  // its body's solver body, kept for life
  b2Transform stepStart;      // where the body stood when the last step began
  float stepStartAngle = 0;
  // Where it stands now between steps (after the last step, or where it was put since): where
  // the next step begins.
  b2Transform nextStart;
  float nextStartAngle = 0;
  bool moveDue = false;  // a MovePosition or MoveRotation waits for the next step
  // The transform's change count when its world pose was last seen to be the one the body
  // holds (syncedPosition and syncedRotation); while the count stands, there is nothing to read.
  uint32_t mark = 0;
  bool marked = false;
  KeptAngle angle;  // the turn of the pose last read
};

// A collider in the table, with what the step checks for one on its body's own object kept
// flat beside it: while its object's layer and its scale match these, there is nothing to do.
struct ColliderSlot {
  Collider2D* collider = nullptr;
  const GameObject* object = nullptr;  // its own, for life
  const Transform* transform = nullptr;
  Vector2 scale;
  int layer = 0;
  bool onBodyObject = false;  // with a fixture on its body's own object
};

// Quaternion::AngleAxis(degrees, Vector3::forward()), whose axis needs no normalising: the
// very same numbers.
Quaternion TurnAboutZ(float degrees) {
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {0.0f * s, 0.0f * s, 1.0f * s, std::cos(half)};
}

template <class T>
struct Table {
  std::vector<T> items;
  std::vector<int> free;
  int Add(T item) {
    if (!free.empty()) {
      const int slot = free.back();
      free.pop_back();
      items[slot] = std::move(item);
      return slot;
    }
    items.push_back(std::move(item));
    return static_cast<int>(items.size()) - 1;
  }
  void Remove(int slot) {
    if (slot < 0 || slot >= static_cast<int>(items.size())) return;
    items[slot] = T{};
    free.push_back(slot);
  }
  void Clear() {
    items.clear();
    free.clear();
  }
};

struct WorldState {
  std::unique_ptr<b2World> world;
  LayerFilter filter;
  Table<ColliderSlot> colliders;
  Table<BodySlot> bodies;
  Table<Ref<SphereCollider>> spheres;
  std::vector<Ref<PointEffector2D>> effectors;
  TriggerPass triggers;
  uint32_t nextSerial = 1;
  Vector2 gravity;
  bool stepping = false;
  bool installed = false;
};

WorldState& S() {
  static WorldState state;
  return state;
}

b2World& World() {
  PhysicsWorld::EnsureInstalled();
  WorldState& s = S();
  if (!s.world) {
    s.world = std::make_unique<b2World>(ToMeters(s.gravity));
    s.world->SetContactFilter(&s.filter);
    SolverStepTimer::Use();
  }
  return *s.world;
}

uint32_t NextSerial() {
  WorldState& s = S();
  if (s.nextSerial == 0) s.nextSerial = 1;  // 0 names nothing
  return s.nextSerial++;
}

// Bit for bit, so that a transform that is not a number is reported once, not every step.
template <class T>
bool Same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// Internal helpers that reach the components' world state.
class PhysicsWorldDetail {
public:
  // Copies into the collider's table slot what the step checks without reaching the collider.
  static void Note(const Collider2D& c) {
    auto& items = S().colliders.items;
    if (c.rt_.slot < 0 || c.rt_.slot >= static_cast<int>(items.size())) return;
    ColliderSlot& slot = items[c.rt_.slot];
    if (slot.collider != &c) return;
    slot.onBodyObject = c.rt_.onBodyObject && c.rt_.fixture;
    slot.scale = c.rt_.frame.scale;
    slot.layer = c.rt_.layer;
  }

  // The nearest enabled Rigidbody2D with a body, on the collider's object or above it.
  static Rigidbody2D* NearestBody(const Collider2D& c) {
    for (GameObject* o = c.gameObject(); o; o = o->parent()) {
      Rigidbody2D* rb = o->GetComponent<Rigidbody2D>();
      if (rb && rb->isActiveAndEnabled() && rb->rt_.body) return rb;
    }
    return nullptr;
  }

  // Names the chain of parents above the collider's object.
  static uint64_t ChainKey(const Collider2D& c) {
    uint64_t key = 0;
    for (const GameObject* o = c.gameObject() ? c.gameObject()->parent() : nullptr; o; o = o->parent())
      key = key * 1099511628211ull + ((uint64_t{o->HandleIndex()} << 32) | o->HandleGeneration());
    return key;
  }

  static ColliderFrame FrameOf(Collider2D& c) {
    const Transform& t = c.transform();
    const Vector3 scale = t.lossyScale();
    ColliderFrame frame;
    frame.scale = {scale.x, scale.y};
    const Rigidbody2D* rb = c.rt_.attached.get();
    if (!rb || c.rt_.onBodyObject) return frame;
    const Transform& bt = rb->transform();
    const Vector3 bp = bt.position(), cp = t.position();
    float cs, sn;
    const float ba = c.rt_.bodyAngle.Of(bt.rotation(), cs, sn);
    const float dx = cp.x - bp.x, dy = cp.y - bp.y;
    frame.position = {cs * dx + sn * dy, -sn * dx + cs * dy};
    frame.angle = c.rt_.ownAngle.Of(t.rotation()) - ba;
    return frame;
  }

  static void CreateFixture(Collider2D& c, b2Body* body, const ColliderFrame& frame) {
    ColliderShape storage;
    const b2Shape& shape = c.BuildShape(frame, storage);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    def.friction = kDefaultFriction;
    def.restitution = 0;
    def.isSensor = c.isTrigger();
    def.userData.pointer = static_cast<uintptr_t>(c.rt_.slot + 1);
    def.filter = LayerFilterData(c.rt_.layer);
    c.rt_.fixture = body->CreateFixture(&def);
    PhysicsWorld::NoteChange();
    PhysicsWorld::NoteFixturesChanged();
    c.rt_.frame = frame;
    Note(c);
  }

  // The solver's own filter fields are unused (our filter decides), so they carry the layer
  // where the step can read it without reaching the component.
  static b2Filter LayerFilterData(int layer) {
    b2Filter filter;
    filter.groupIndex = static_cast<int16_t>(PhysicsLayers::Clamp(layer));
    return filter;
  }

  static void DropFixture(Collider2D& c) {
    if (!c.rt_.fixture) return;
    b2Body* body = c.rt_.fixture->GetBody();
    body->DestroyFixture(c.rt_.fixture);
    PhysicsWorld::NoteChange();
    PhysicsWorld::NoteFixturesChanged();
    c.rt_.fixture = nullptr;
    Note(c);
    if (Rigidbody2D* rb = c.rt_.attached.get(); rb && rb->rt_.body == body) rb->ApplyMass();
  }

  static void DropOwnBody(Collider2D& c) {
    if (!c.rt_.ownBody) return;
    if (S().world) S().world->DestroyBody(c.rt_.ownBody);
    PhysicsWorld::NoteChange();
    PhysicsWorld::NoteFixturesChanged();
    c.rt_.ownBody = nullptr;
  }

  static void PlaceOwnBody(Collider2D& c) {
    const Transform& t = c.transform();
    c.rt_.ownPosition = t.position();
    c.rt_.ownRotation = t.rotation();
    const b2Vec2 p = ToMeters(Vector2(c.rt_.ownPosition));
    const float angle = AngleOf(c.rt_.ownRotation);
    if (!c.rt_.ownBody) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = p;
      def.angle = angle;
      c.rt_.ownBody = World().CreateBody(&def);
    } else if (PhysicsUnits::IsFinite(Vector2(c.rt_.ownPosition)) && std::isfinite(angle)) {
      c.rt_.ownBody->SetTransform(p, angle);
      PhysicsWorld::NoteChange();
    }
  }

  // Puts the collider's fixture on the body that should carry it now.
  static void Attach(Collider2D& c) {
    DropFixture(c);
    Rigidbody2D* rb = NearestBody(c);
    c.rt_.attached = rb;
    c.rt_.versionsKept = false;
    c.rt_.onBodyObject = rb && rb->gameObject() == c.gameObject();
    c.rt_.chain = ChainKey(c);
    c.rt_.layer = c.layer();
    b2Body* body = nullptr;
    if (rb) {
      DropOwnBody(c);
      body = rb->rt_.body;
    } else {
      PlaceOwnBody(c);
      body = c.rt_.ownBody;
    }
    CreateFixture(c, body, FrameOf(c));
    if (rb) rb->ApplyMass();
  }

  static void Rebuild(Collider2D& c, const ColliderFrame& frame) {
    b2Body* body = c.rt_.fixture->GetBody();
    body->DestroyFixture(c.rt_.fixture);
    PhysicsWorld::NoteChange();
    PhysicsWorld::NoteFixturesChanged();
    c.rt_.fixture = nullptr;
    CreateFixture(c, body, frame);
    if (Rigidbody2D* rb = c.rt_.attached.get()) rb->ApplyMass();
  }

  // While the transform's change count stands at the mark, there is nothing to read.
  static bool Unchanged(const BodySlot& slot) { return slot.marked && slot.transform->changeCount() == slot.mark; }

  static void SyncBody(BodySlot& slot) {
    Rigidbody2D& rb = *slot.body;
    const Transform& t = *slot.transform;
    if (Unchanged(slot)) return;
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    // Both are derived now, so that every later change here or above reaches the count.
    slot.mark = t.changeCount();
    slot.marked = true;
    if (Same(p, rb.rt_.syncedPosition) && Same(q, rb.rt_.syncedRotation)) return;
    rb.rt_.syncedPosition = p;
    rb.rt_.syncedRotation = q;
    const float angle = slot.angle.Of(q);
    if (!PhysicsUnits::IsFinite(Vector2(p)) || !std::isfinite(angle)) {
      Log::Warn("Rigidbody2D on '", rb.name(), "': its transform is not a number; the body stays where it was");
      return;
    }
    rb.rt_.body->SetTransform(ToMeters(Vector2(p)), angle);
    NotePlaced(slot);
    PhysicsWorld::NoteChange();
    if (rb.rt_.body->GetType() != b2_staticBody) rb.rt_.body->SetAwake(true);
  }

  // Only a collider whose transform, body's transform or layer changed is looked at again
  // (one on its body's own object costs no more to look at than to check).
  static void SyncCollider(Collider2D& c) {
    // A collider in the table is on an object (it leaves before it is taken off one).
    const GameObject& object = *c.gameObject();
    if (c.rt_.onBodyObject && c.rt_.fixture) {
      if (object.layer() == c.rt_.layer) {
        const Vector3 scale = object.transform().lossyScale();
        if (scale.x == c.rt_.frame.scale.x && scale.y == c.rt_.frame.scale.y) return;  // nothing to do
      }
      return SyncColliderPlace(c);
    }
    const Rigidbody2D* rb = c.rt_.attached.get();
    if (c.rt_.fixture && c.rt_.versionsKept && c.rt_.keptWithBody == (rb != nullptr) &&
        object.transform().worldVersion() == c.rt_.version &&
        (!rb || rb->gameObject()->transform().worldVersion() == c.rt_.bodyVersion) && object.layer() == c.rt_.layer)
      return;
    SyncColliderPlace(c);
    if (!c.rt_.fixture) return;
    rb = c.rt_.attached.get();
    c.rt_.version = c.transform().worldVersion();
    c.rt_.bodyVersion = rb ? rb->transform().worldVersion() : 0;
    c.rt_.keptWithBody = rb != nullptr;
    c.rt_.versionsKept = true;
  }

  static void SyncColliderPlace(Collider2D& c) {
    if (!c.rt_.fixture) {
      if (c.gameObject() && c.gameObject()->activeInHierarchy()) Attach(c);
      return;
    }
    const int layer = c.layer();
    if (layer != c.rt_.layer) {
      c.rt_.layer = layer;
      Note(c);
      c.rt_.fixture->SetFilterData(LayerFilterData(layer));
      PhysicsWorld::NoteFixturesChanged();  // the trigger pass keeps the layers with its entries
    }
    // Which body carries it changes only when its chain of parents does (bodies that come and
    // go re-attach the colliders below them themselves).
    if (!c.rt_.onBodyObject && ChainKey(c) != c.rt_.chain) {
      c.rt_.chain = ChainKey(c);
      if (NearestBody(c) != c.rt_.attached.get()) {
        Attach(c);
        return;
      }
    }
    if (c.rt_.onBodyObject) {
      // On its body's own object only the scale can change the shape.
      const Vector3 scale = c.transform().lossyScale();
      if (scale.x != c.rt_.frame.scale.x || scale.y != c.rt_.frame.scale.y) Rebuild(c, FrameOf(c));
      return;
    }
    const ColliderFrame frame = FrameOf(c);
    if (!frame.Near(c.rt_.frame)) Rebuild(c, frame);
    SyncOwnBody(c);
  }

  static void SyncOwnBody(Collider2D& c) {
    if (!c.rt_.ownBody) return;
    const Transform& t = c.transform();
    if (!Same(t.position(), c.rt_.ownPosition) || !Same(t.rotation(), c.rt_.ownRotation)) PlaceOwnBody(c);
  }

  static b2Body* MakeBody(Rigidbody2D& rb, int slot) {
    const Transform& t = rb.transform();
    rb.rt_.syncedPosition = t.position();
    rb.rt_.syncedRotation = t.rotation();
    b2BodyDef def;
    def.type = PhysicsUnits::SolverType(rb.bodyType_);
    const Vector2 p(rb.rt_.syncedPosition);
    const float angle = AngleOf(rb.rt_.syncedRotation);
    if (PhysicsUnits::IsFinite(p) && std::isfinite(angle)) {
      def.position = ToMeters(p);
      def.angle = angle;
    }
    def.linearVelocity = ToMeters(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation_;
    def.enabled = rb.simulated_;
    def.userData.pointer = static_cast<uintptr_t>(slot + 1);
    return World().CreateBody(&def);
  }

  // Every change of a solver body's pose between steps comes through here.
  static void NotePlaced(BodySlot& slot) {
    slot.nextStart = slot.solver->GetTransform();
    slot.nextStartAngle = slot.solver->GetAngle();
  }

  // Only a body with a move waiting is reached; the others begin where they stand.
  static void RecordStepStart(BodySlot& slot, float dt) {
    if (slot.moveDue) {
      Rigidbody2D& rb = *slot.body;
      b2Body* body = slot.solver;
      if (rb.rt_.hasMoveTarget) {
        rb.rt_.keptVelocity = body->GetLinearVelocity();
        body->SetLinearVelocity((1.0f / dt) * (ToMeters(rb.rt_.moveTarget) - body->GetPosition()));
      }
      if (rb.rt_.hasMoveRotation) {
        rb.rt_.keptAngularVelocity = body->GetAngularVelocity();
        body->SetAngularVelocity((rb.rt_.moveRotation - body->GetAngle()) / dt);
      }
    }
    slot.stepStart = slot.nextStart;
    slot.stepStartAngle = slot.nextStartAngle;
  }

  static void WriteBack(BodySlot& slot) {
    b2Body* body = slot.solver;
    if (slot.moveDue) {
      Rigidbody2D& rb = *slot.body;
      if (rb.rt_.hasMoveTarget) body->SetLinearVelocity(rb.rt_.keptVelocity);
      if (rb.rt_.hasMoveRotation) body->SetAngularVelocity(rb.rt_.keptAngularVelocity);
      rb.rt_.hasMoveTarget = rb.rt_.hasMoveRotation = false;
      slot.moveDue = false;
    }
    if (body->GetType() == b2_staticBody || !body->IsEnabled()) return;  // the step moved it not
    const b2Vec2 p = body->GetPosition();
    const float angle = body->GetAngle();
    slot.nextStart = body->GetTransform();
    slot.nextStartAngle = angle;
    const bool moved = p != slot.stepStart.p;
    const bool turned = angle != slot.stepStartAngle;
    if (!moved && !turned) return;
    Rigidbody2D& rb = *slot.body;
    Transform& t = *slot.transform;
    const Vector2 u = ToUnits(p);
    const Vector3 position{u.x, u.y, rb.rt_.syncedPosition.z};
    // Through a parent the values come back rounded.
    Transform::Pose pose;
    if (turned) {
      const float delta = (angle - slot.stepStartAngle) * Mathf::Rad2Deg;
      const Quaternion rotation = (TurnAboutZ(delta) * rb.rt_.syncedRotation).normalized();
      if (moved) {
        pose = t.SetPositionAndRotationAndReadBack(position, rotation);
      } else {
        t.SetRotation(rotation);
        pose = t.parentTransform() ? Transform::Pose{t.position(), t.rotation()}
                                   : Transform::Pose{t.localPosition(), t.localRotation()};
      }
    } else {
      pose = t.SetPositionAndReadBack(position);
    }
    rb.rt_.syncedPosition = pose.position;
    rb.rt_.syncedRotation = pose.rotation;
    // A root's count is reached by every change of its own (a new parent included); below a
    // parent the values were just derived.
    slot.mark = t.changeCount();
    slot.marked = true;
  }

  static void ClearRuntime(Collider2D& c) { c.rt_ = Collider2D::Runtime{}; }
  static void ClearRuntime(Rigidbody2D& rb) { rb.rt_ = Rigidbody2D::Runtime{}; }
};

using D = PhysicsWorldDetail;

// --- engine hooks --------------------------------------------------------------------------

void PhysicsWorld::EnsureInstalled() {
  WorldState& s = S();
  if (s.installed) return;
  s.installed = true;
  Engine::AddStageHook(FrameStage::PhysicsStep, [] { PhysicsWorld::Step(Time::fixedDeltaTime()); });
  Engine::AddResetHook([] { PhysicsWorld::Reset(); });
}

void PhysicsWorld::Reset() {
  WorldState& s = S();
  s.triggers.Clear();
  for (ColliderSlot& slot : s.colliders.items)
    if (slot.collider) D::ClearRuntime(*slot.collider);
  for (BodySlot& slot : s.bodies.items)
    if (slot.body) D::ClearRuntime(*slot.body);
  for (Ref<SphereCollider>& ref : s.spheres.items)
    if (SphereCollider* sphere = ref.get()) sphere->rt_ = SphereCollider::Runtime{};
  for (Ref<PointEffector2D>& ref : s.effectors)
    if (PointEffector2D* e = ref.get()) e->rt_.registered = false;
  s.colliders.Clear();
  s.bodies.Clear();
  s.spheres.Clear();
  s.effectors.clear();
  s.world.reset();
  NoteChange();
  NoteFixturesChanged();
  s.gravity = Vector2::zero();
  s.stepping = false;
  PhysicsLayers::Reset();
  Physics2D::ResetSettings();
}

// --- the step ------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
  WorldState& s = S();
  if (!s.world || s.stepping || !(dt > 0) || !std::isfinite(dt)) return;
  SyncTransforms();
  for (BodySlot& slot : s.bodies.items)
    if (slot.body) D::RecordStepStart(slot, dt);
  for (size_t i = 0; i < s.effectors.size(); ++i)
    if (PointEffector2D* e = s.effectors[i].get(); e && e->isActiveAndEnabled()) e->ApplyForces();

  s.stepping = true;
  s.world->Step(dt, kVelocityIterations, kPositionIterations);
  s.stepping = false;
  NoteChange();

  for (BodySlot& slot : s.bodies.items)
    if (slot.body) D::WriteBack(slot);
  s.triggers.Run();
  s.triggers.Dispatch();
}

void PhysicsWorld::SyncTransforms() {
  WorldState& s = S();
  if (!s.world || s.stepping) return;
  for (BodySlot& slot : s.bodies.items)
    if (slot.body && !D::Unchanged(slot)) D::SyncBody(slot);
  // Attaching may add bodies' colliders; walk by index.
  for (size_t i = 0; i < s.colliders.items.size(); ++i) {
    const ColliderSlot& slot = s.colliders.items[i];
    Collider2D* c = slot.collider;
    if (!c) continue;
    if (slot.onBodyObject) {
      assert(c->rt_.onBodyObject && c->rt_.fixture && c->rt_.layer == slot.layer);
      if (slot.object->layer() == slot.layer) {
        const Vector3 scale = slot.transform->lossyScale();
        if (scale.x == slot.scale.x && scale.y == slot.scale.y) continue;  // nothing to do
      }
      D::SyncColliderPlace(*c);  // (the slot may have moved)
      continue;
    }
    D::SyncCollider(*c);
  }
}

void PhysicsWorld::SyncPoses() {
  WorldState& s = S();
  if (!s.world || s.stepping) return;
  for (BodySlot& slot : s.bodies.items)
    if (slot.body && !D::Unchanged(slot)) D::SyncBody(slot);
  for (ColliderSlot& slot : s.colliders.items)
    if (Collider2D* c = slot.collider; c && c->rt_.fixture) D::SyncOwnBody(*c);
}

bool PhysicsWorld::IsStepping() { return S().stepping; }

Vector2 PhysicsWorld::Gravity() { return S().gravity; }

void PhysicsWorld::SetGravity(const Vector2& gravity) {
  EnsureInstalled();
  if (!PhysicsUnits::IsFinite(gravity)) {
    Log::Warn("Physics2D.gravity: not a number, ignored");
    return;
  }
  S().gravity = gravity;
  if (S().world) S().world->SetGravity(ToMeters(gravity));
}

b2World* PhysicsWorld::SolverWorld() { return S().world.get(); }

// --- colliders -----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider2D& c) {
  if (c.rt_.slot >= 0) return;
  World();
  ColliderSlot slot;
  slot.collider = &c;
  slot.object = c.gameObject();
  slot.transform = &c.transform();
  c.rt_.slot = S().colliders.Add(slot);
  c.rt_.serial = NextSerial();
  D::Attach(c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
  if (c.rt_.slot < 0) return;
  if (S().world) {
    D::DropFixture(c);
    D::DropOwnBody(c);
  }
  c.rt_.fixture = nullptr;
  c.rt_.ownBody = nullptr;
  c.rt_.attached = nullptr;
  c.rt_.versionsKept = false;
  S().colliders.Remove(c.rt_.slot);
  c.rt_.slot = -1;
}

void PhysicsWorld::ColliderDestroyed(Collider2D& c) {
  RemoveCollider(c);
  if (c.rt_.serial) S().triggers.ColliderDestroyed(c.rt_.serial);
}

void PhysicsWorld::RebuildFixture(Collider2D& c) {
  if (!c.rt_.fixture) return;
  D::Rebuild(c, D::FrameOf(c));
}

// --- bodies --------------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
  if (rb.rt_.body) return;
  World();
  WorldState& s = S();
  BodySlot entry;
  entry.body = &rb;
  entry.transform = &rb.transform();
  const int slot = s.bodies.Add(entry);
  rb.rt_.slot = slot;
  rb.rt_.body = D::MakeBody(rb, slot);
  BodySlot& made = s.bodies.items[slot];
  made.solver = rb.rt_.body;
  made.stepStart = rb.rt_.body->GetTransform();
  made.stepStartAngle = rb.rt_.body->GetAngle();
  D::NotePlaced(made);
  made.moveDue = rb.rt_.hasMoveTarget || rb.rt_.hasMoveRotation;
  // Colliders below this object that are now nearer to it than to what carried them.
  GameObject* owner = rb.gameObject();
  for (size_t i = 0; i < s.colliders.items.size(); ++i) {
    Collider2D* c = s.colliders.items[i].collider;
    if (!c || !c->gameObject() || !c->gameObject()->IsChildOf(owner)) continue;
    if (c->rt_.attached.get() != &rb && D::NearestBody(*c) == &rb) D::Attach(*c);
  }
  rb.ApplyMass();
}

void PhysicsWorld::BodyPlaced(Rigidbody2D& rb) {
  auto& items = S().bodies.items;
  if (rb.rt_.body && rb.rt_.slot >= 0 && rb.rt_.slot < static_cast<int>(items.size()))
    D::NotePlaced(items[rb.rt_.slot]);
}

void PhysicsWorld::BodyMoveDue(Rigidbody2D& rb) {
  auto& items = S().bodies.items;
  if (rb.rt_.body && rb.rt_.slot >= 0 && rb.rt_.slot < static_cast<int>(items.size()))
    items[rb.rt_.slot].moveDue = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
  if (!rb.rt_.body) return;
  WorldState& s = S();
  b2Body* body = rb.rt_.body;
  rb.velocity_ = ToUnits(body->GetLinearVelocity());
  rb.angularVelocity_ = body->GetAngularVelocity() * Mathf::Rad2Deg;
  std::vector<Ref<Collider2D>> carried;
  for (ColliderSlot& slot : s.colliders.items) {
    Collider2D* c = slot.collider;
    if (!c || c->rt_.attached.get() != &rb) continue;
    if (c->rt_.fixture) body->DestroyFixture(c->rt_.fixture);
    PhysicsWorld::NoteChange();
    PhysicsWorld::NoteFixturesChanged();
    c->rt_.fixture = nullptr;
    c->rt_.attached = nullptr;
    c->rt_.versionsKept = false;
    D::Note(*c);
    carried.emplace_back(c);
  }
  if (s.world) s.world->DestroyBody(body);
  NoteChange();
  NoteFixturesChanged();
  rb.rt_.body = nullptr;
  s.bodies.Remove(rb.rt_.slot);
  rb.rt_.slot = -1;
  // Colliders that stay in the world move to the next body up, or become static.
  for (Ref<Collider2D>& ref : carried) {
    Collider2D* c = ref.get();
    if (c && c->rt_.slot >= 0 && c->gameObject() && c->gameObject()->activeInHierarchy()) D::Attach(*c);
  }
}

// --- spheres and effectors -------------------------------------------------------------------

void PhysicsWorld::AddSphere(SphereCollider& sphere) {
  if (sphere.rt_.slot >= 0) return;
  World();
  sphere.rt_.slot = S().spheres.Add(Ref<SphereCollider>(sphere));
  sphere.rt_.serial = NextSerial();
}

void PhysicsWorld::RemoveSphere(SphereCollider& sphere) {
  if (sphere.rt_.slot < 0) return;
  S().spheres.Remove(sphere.rt_.slot);
  sphere.rt_.slot = -1;
}

void PhysicsWorld::SphereDestroyed(SphereCollider& sphere) {
  RemoveSphere(sphere);
  if (sphere.rt_.serial) S().triggers.SphereDestroyed(sphere.rt_.serial);
}

void PhysicsWorld::AddEffector(PointEffector2D& effector) {
  if (effector.rt_.registered) return;
  World();
  effector.rt_.registered = true;
  S().effectors.emplace_back(effector);
}

void PhysicsWorld::RemoveEffector(PointEffector2D& effector) {
  if (!effector.rt_.registered) return;
  effector.rt_.registered = false;
  auto& list = S().effectors;
  std::erase_if(list, [&](const Ref<PointEffector2D>& ref) { return ref.get() == &effector || !ref; });
}

void PhysicsWorld::RefilterAll() {
  for (ColliderSlot& slot : S().colliders.items)
    if (Collider2D* c = slot.collider; c && c->rt_.fixture) c->rt_.fixture->Refilter();
}

// --- lookups -------------------------------------------------------------------------------

namespace {
uint64_t g_revision = 0;
uint64_t g_fixturesVersion = 1;
}  // namespace

uint64_t PhysicsWorld::Revision() { return g_revision; }
void PhysicsWorld::NoteChange() { ++g_revision; }
uint64_t PhysicsWorld::FixturesVersion() { return g_fixturesVersion; }
void PhysicsWorld::NoteFixturesChanged() { ++g_fixturesVersion; }

int PhysicsWorld::ColliderSlots() { return static_cast<int>(S().colliders.items.size()); }

Collider2D* PhysicsWorld::ColliderAt(int slot) {
  auto& items = S().colliders.items;
  if (slot < 0 || slot >= static_cast<int>(items.size())) return nullptr;
  return items[slot].collider;
}

Collider2D* PhysicsWorld::ColliderOf(const b2Fixture* fixture) {
  if (!fixture) return nullptr;
  // The solver offers user data through non-const accessors only.
  const uintptr_t p = const_cast<b2Fixture*>(fixture)->GetUserData().pointer;
  return p ? ColliderAt(static_cast<int>(p) - 1) : nullptr;
}

b2Fixture* PhysicsWorld::FixtureOf(const Collider2D& c) {
  return c.rt_.fixture && c.rt_.fixture->GetBody()->IsEnabled() ? c.rt_.fixture : nullptr;
}

uint32_t PhysicsWorld::SerialOf(const Collider2D& c) { return c.rt_.serial; }

int PhysicsWorld::SphereSlots() { return static_cast<int>(S().spheres.items.size()); }

SphereCollider* PhysicsWorld::SphereAt(int slot) {
  auto& items = S().spheres.items;
  if (slot < 0 || slot >= static_cast<int>(items.size())) return nullptr;
  return items[slot].get();
}

b2Transform PhysicsWorld::StepStartOf(const b2Body* body) {
  const uintptr_t p = const_cast<b2Body*>(body)->GetUserData().pointer;
  auto& items = S().bodies.items;
  if (p == 0 || p > items.size()) return body->GetTransform();
  return items[p - 1].stepStart;
}

int PhysicsWorld::LayerOf(const b2Fixture* fixture) { return fixture->GetFilterData().groupIndex; }

bool PhysicsWorld::IsRigidbody(const b2Body* body) {
  return const_cast<b2Body*>(body)->GetUserData().pointer != 0;
}
