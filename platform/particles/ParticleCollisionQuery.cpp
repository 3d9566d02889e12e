#include "platform/particles/ParticleCollisionQuery.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactFilter2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/particles/ParticleCollisionModule.h"

bool ParticleCollisionQuery::Cast(const Vector2& from, const Vector2& to, const ParticleCollisionModule& settings,
                                  ParticleHit& hit) {
  ContactFilter2D filter;
  filter.SetLayerMask(settings.collidesWith);
  filter.useTriggers = settings.collidesWithTriggers;
  const Vector2 path = to - from;
  const float length = path.magnitude();
  // A path too short to have a direction still meets a collider it starts inside.
  const bool still = length < 1e-6f;
  static std::vector<RaycastHit2D> results(1);
  results.assign(1, RaycastHit2D());
  if (Physics2D::Raycast(from, still ? Vector2(1, 0) : path, filter, results, still ? 0.0f : length) < 1) return false;
  hit.collider = Ref<Component>(results[0].collider.get());
  hit.point = results[0].point;
  hit.normal = results[0].normal;
  return static_cast<bool>(hit.collider);
}
