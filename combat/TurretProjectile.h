// What the turret weapons share: mounting a stream on its turret (a pooled copy half a unit
// ahead, turned -90 degrees about z), spawning shots and effects, and telling a gone target.
#pragma once
#include <map>
#include <string>

#include "platform/Quaternion.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

class Collider2D;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
class Ship_Behaviour;

namespace TurretProjectile {
// The mounted copy, or null without a template.
GameObject* Mount(const GameObject* bulletTemplate, GameObject& turret);
// Switches the looping of a stream emitter: on plays it, off lets the current cycle and the
// particles in flight finish.
void SetStreaming(ParticleSystem& emitter, bool on);
// Where hits of the player's weapons come from: the player's ship, or the origin without one.
Vector3 PlayerShipPosition();

// A pooled copy of a shot at `position` and `rotation` under the level's holder of
// temporary objects, or null without a template.
GameObject* SpawnShot(const GameObject* shotTemplate, const Vector3& position, const Quaternion& rotation);
// A pooled body back at rest: a reused shot never carries its last flight's speed or spin.
void AtRest(Rigidbody2D* body);
// Plays a pooled effect at (x, y, 0) and turns its up axis along `up` (none for zero).
ParticleSystem* PlayEffect(ParticleSystem* effect, const Vector2& position, const Quaternion& rotation,
                           const Vector2& up = Vector2(0, 0));
// The target has gone: no ship, killed (exploding) or parked.
bool TargetGone(const Ship_Behaviour* target);
// The ship of the object a shot touched, if it has one.
Ship_Behaviour* ShipOf(const Collider2D& touched);
// Hits the turret weapons have dealt since the process started, by weapon name ("Bolter",
// "Laser", "Rocket", "Beam", "Fuser", "Cluster"): what a run's watch reads at its start and end.
void NoteHit(const char* weapon);
const std::map<std::string, long long>& Hits();
}  // namespace TurretProjectile
