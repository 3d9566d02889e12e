// The 2D world behind the physics components: the solver world, the tables of live colliders,
// bodies, spheres and effectors, and the physics step (transforms in, solve, poses out, triggers).
#pragma once
#include <box2d/b2_math.h>

#include <cstdint>

#include "platform/Vector2.h"

class b2Body;
class b2Fixture;
class b2World;
class Collider2D;
class PointEffector2D;
class Rigidbody2D;
class SphereCollider;

class PhysicsWorld {
public:
  // One physics step of `dt` seconds: transforms are read, the solver steps, dynamic and moving
  // kinematic bodies write their poses back, then the trigger pass runs and its callbacks are
  // delivered. The engine runs it in FrameStage::PhysicsStep with the fixed step.
  static void Step(float dt);
  // Reads every transform changed since the last step into the solver: poses (as teleports),
  // scales, parents (which body carries a collider) and layers.
  static void SyncTransforms();
  // Only the positions and rotations: what a query needs, at a fraction of the cost.
  static void SyncPoses();
  static bool IsStepping();

  static Vector2 Gravity();
  static void SetGravity(const Vector2& gravity);

  // The solver world, made on first use; null when nothing has used physics since the reset.
  static b2World* SolverWorld();
  // Hooks the step and the reset into the engine, once.
  static void EnsureInstalled();

  // --- called by the components -------------------------------------------------------------
  static void AddCollider(Collider2D& collider);
  static void RemoveCollider(Collider2D& collider);
  static void ColliderDestroyed(Collider2D& collider);
  static void RebuildFixture(Collider2D& collider);
  static void AddBody(Rigidbody2D& body);
  static void RemoveBody(Rigidbody2D& body);
  // After the body's solver pose was set outside a step (a teleport).
  static void BodyPlaced(Rigidbody2D& body);
  // A MovePosition or MoveRotation waits for the next step.
  static void BodyMoveDue(Rigidbody2D& body);
  static void AddSphere(SphereCollider& sphere);
  static void RemoveSphere(SphereCollider& sphere);
  static void SphereDestroyed(SphereCollider& sphere);
  static void AddEffector(PointEffector2D& effector);
  static void RemoveEffector(PointEffector2D& effector);
  // After a change of the layer matrix: contacts between bodies are filtered again.
  static void RefilterAll();

  // --- for the queries and the trigger pass ---------------------------------------------------
  // Counts every change of what the solver holds (fixtures made or dropped, bodies moved,
  // teleported, switched or stepped), so a query may keep what it read while it is unchanged.
  static uint64_t Revision();
  static void NoteChange();
  // Counts the changes of which fixtures the solver holds: made or dropped, a body switched
  // on or off, a collider turned trigger or solid or moved to another layer. The trigger pass
  // keeps its list between them.
  static uint64_t FixturesVersion();
  static void NoteFixturesChanged();
  static int ColliderSlots();
  static Collider2D* ColliderAt(int slot);
  static Collider2D* ColliderOf(const b2Fixture* fixture);
  // The collider's fixture while it is in the world (its body simulated), else null.
  static b2Fixture* FixtureOf(const Collider2D& collider);
  // The serial under which the collider joined the world; orders query results.
  static uint32_t SerialOf(const Collider2D& collider);
  static int SphereSlots();
  static SphereCollider* SphereAt(int slot);
  // Where the body stood when the current step began (its present transform outside a step).
  static b2Transform StepStartOf(const b2Body* body);
  // The layer of the collider the fixture belongs to, as the last step read it.
  static int LayerOf(const b2Fixture* fixture);
  // True when a Rigidbody2D carries the body (a static collider's own body has none).
  static bool IsRigidbody(const b2Body* body);

private:
  static void Reset();
};
