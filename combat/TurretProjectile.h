// Mounting a stream weapon's projectile object on its turret: a pooled copy of the template,
// parented to the turret half a unit ahead, turned -90 degrees about z.
#pragma once
#include "platform/Vector3.h"

class GameObject;
class ParticleSystem;
class Ship_Behaviour;

namespace TurretProjectile {
// The mounted copy, or null without a template.
GameObject* Mount(const GameObject* bulletTemplate, GameObject& turret);
// Switches the looping of a stream emitter: on plays it, off lets the current cycle and the
// particles in flight finish.
void SetStreaming(ParticleSystem& emitter, bool on);
// Where hits of the player's weapons come from: the player's ship, or the origin without one.
Vector3 PlayerShipPosition();
}  // namespace TurretProjectile
