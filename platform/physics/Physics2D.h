// The 2D physics settings and queries: gravity, layers and their collision matrix, overlaps,
// ray casts on the play field and 3D rays against the colliders at their depth.
#pragma once
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/Vector2.h"
#include "platform/physics/ContactFilter2D.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/Ray.h"

class Collider2D;

class Physics2D {
public:
  static constexpr int AllLayers = ~0;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  // What the mask-taking queries use unless told otherwise: every layer but "Ignore Raycast".
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // --- settings ------------------------------------------------------------------------------
  // (0, 0) until set: the game plays in space.
  static Vector2 gravity();
  static void SetGravity(const Vector2& gravity);
  // Whether the mask-taking queries report trigger colliders (true until set). Queries with a
  // ContactFilter2D follow its useTriggers instead.
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  // Queries see the world as the last step left it, plus every change made through the physics
  // components since (teleports, colliders switched, resized or added). Transforms moved since
  // are read by the next step, by SyncTransforms, or before every query while autoSyncTransforms
  // is on (off until set: it reads every body's transform, too dear for a query per particle).
  static bool autoSyncTransforms();
  static void SetAutoSyncTransforms(bool sync);
  static void SyncTransforms();

  // --- layers --------------------------------------------------------------------------------
  // Names and the matrix go back to the built-in state on Engine::Reset. The game declares its
  // own with AddLayerSetup (a static initialiser may call it): the set-up runs at once and again
  // after every reset.
  static void AddLayerSetup(std::function<void()> setup);
  static void SetLayerName(int layer, const std::string& name);
  static std::string LayerToName(int layer);
  static int NameToLayer(const std::string& name);  // -1 for an unknown name
  // The mask of the named layers; unknown names are reported and left out.
  static int GetMask(std::initializer_list<std::string> names);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static int GetLayerCollisionMask(int layer);
  static void SetLayerCollisionMask(int layer, int mask);

  // --- overlaps ------------------------------------------------------------------------------
  // Colliders overlapping `collider` (itself excepted) that pass the filter, in the order they
  // joined the world. Fills at most results.size() entries (the capacity, as given) and
  // returns how many; entries past that count are left as they were.
  static int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                             std::vector<Ref<Collider2D>>& results);
  static Ref<Collider2D> OverlapCircle(const Vector2& point, float radius, int layerMask = DefaultRaycastLayers);
  static int OverlapCircle(const Vector2& point, float radius, const ContactFilter2D& filter,
                           std::vector<Ref<Collider2D>>& results);
  static std::vector<Ref<Collider2D>> OverlapCircleAll(const Vector2& point, float radius,
                                                       int layerMask = DefaultRaycastLayers);
  static Ref<Collider2D> OverlapPoint(const Vector2& point, int layerMask = DefaultRaycastLayers);
  static std::vector<Ref<Collider2D>> OverlapPointAll(const Vector2& point, int layerMask = DefaultRaycastLayers);

  // --- ray casts on the play field -------------------------------------------------------------
  // Hits along the ray up to `distance`, nearest first. A collider that contains the origin
  // is hit at the origin, distance 0, with the normal against the ray. A zero direction hits
  // nothing.
  static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance = Infinity,
                              int layerMask = DefaultRaycastLayers);
  // The nearest `maxResults` hits into `results`; returns how many.
  static int Raycast(const Vector2& origin, const Vector2& direction, float distance, int layerMask,
                     RaycastHit2D* results, int maxResults);
  // The same under a contact filter, into at most results.size() entries.
  static int Raycast(const Vector2& origin, const Vector2& direction, const ContactFilter2D& filter,
                     std::vector<RaycastHit2D>& results, float distance = Infinity);
  static std::vector<RaycastHit2D> RaycastAll(const Vector2& origin, const Vector2& direction,
                                              float distance = Infinity, int layerMask = DefaultRaycastLayers);

  // --- 3D rays against the 2D colliders --------------------------------------------------------
  // Each collider lies in the plane z = its object's world z; a hit is where the ray crosses
  // that plane inside the shape, `distance` along the ray. Nearest first. A ray parallel to the
  // planes hits nothing. The normal of such a hit is zero.
  static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = Infinity,
                                         int layerMask = DefaultRaycastLayers);
  static std::vector<RaycastHit2D> GetRayIntersectionAll(const Ray& ray, float distance = Infinity,
                                                         int layerMask = DefaultRaycastLayers);
  static int GetRayIntersection(const Ray& ray, float distance, int layerMask, RaycastHit2D* results,
                                int maxResults);

private:
  friend class PhysicsWorld;
  static void ResetSettings();
};
