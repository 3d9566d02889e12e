/*
 * Registers, under fixed names, the builders that assemble the turret weapons' projectiles and
 * their effects. A builder creates an object, adds its components and returns it; AddStream and
 * BuildShot do the shared work for particle weapons and flying bodies, with numbers from the
 * weapon table. Builders reach other templates by name through Templates, as the linker's holder
 * does for its line and the line for its marker. BulletTemplateName then maps positions in the
 * ship manager's list to these names.
 */
#include "content/WeaponContent.h"

#include "combat/BulletBolter.h"
#include "combat/BulletBeam.h"
#include "combat/BulletCluster.h"
#include "combat/BulletFlak.h"
#include "combat/BulletFuser.h"
#include "combat/BulletGravity.h"
#include "combat/BulletLaser.h"
#include "combat/BulletRocket.h"
#include "combat/LinkerMarkerScript.h"
#include "combat/LinkerScript.h"
#include "combat/GameLayers.h"
#include "content/WeaponTableFile.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/particles/ParticleSystem.h"
#include "content/RunObjectContent.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PointEffector2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace WeaponContent {
namespace {

// A stream along the emitter's local +y (the turret's aim once mounted), striking enemy hulls,
// with the numbers of its entry in the weapon table.
ParticleSystem* AddStream(GameObject* object) {
  // The object's name is the key into the table, so the object must be created under its template
  // name before this call. An unknown name yields a stream with rate 0, which emits nothing.
  const WeaponStream numbers = WeaponTableFile::Find(object->name());
  auto* ps = object->AddComponent<ParticleSystem>();
  // One play emits for a tenth of a second and then stops, and nothing starts by itself: the
  // stream has to be played for a volley. At a rate of 50 per second, one play would give about 5
  // particles.
  ps->main.duration = 0.1f;
  ps->main.loop = false;
  ps->main.playOnAwake = false;
  ps->main.startLifetime = numbers.lifetime;
  ps->main.startSpeed = numbers.speed;
  ps->main.startSize = numbers.size;
  // In world space, particles already in flight keep their course when the turret turns or the
  // ship moves.
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps->main.maxParticles = 200;
  ps->emission.rateOverTime = numbers.rate;
  ps->shape.shapeType = ParticleSystemShapeType::Cone;
  ps->shape.angle = numbers.angle;
  ps->shape.radius = 0.02f;
  // A cone emits along its local +z; turning it by -90 degrees about x points that axis along +y.
  ps->shape.rotation = Vector3(-90, 0, 0);
  ps->collision.enabled = true;
  ps->collision.collidesWith = GameLayers::kTurretShotMask;
  // A loss of 1 takes the whole lifetime, so a particle ends at its first hit instead of bouncing
  // on.
  ps->collision.lifetimeLoss = 1;
  // Without these messages the hits would not be reported to the scripts, which need them to act
  // on a collision.
  ps->collision.sendCollisionMessages = true;
  return ps;
}

// A shot that flies by its body: dynamic, no gravity, a trigger circle on the player's shot
// layer (it meets enemy hulls only, never the ship it starts inside); mass, radius and
// inertia from the weapon table.
GameObject* BuildShot(const char* name, const char* sprite) {
  const WeaponShot numbers = WeaponTableFile::FindShot(name);
  GameObject* shot = GameObject::Create(name);
  shot->SetLayer(GameLayers::kPlayerShot);
  auto* body = shot->AddComponent<Rigidbody2D>();
  body->SetMass(numbers.mass);
  body->SetGravityScale(0);
  // An inertia of 0 in the table means that the body keeps the one from its shape, so it must not
  // be written to the body.
  if (numbers.inertia > 0) body->SetInertia(numbers.inertia);
  auto* circle = shot->AddComponent<CircleCollider2D>();
  circle->SetRadius(numbers.radius);
  // A trigger reports the overlap without pushing either body.
  circle->SetIsTrigger(true);
  shot->AddComponent<SpriteRenderer>()->SetSprite(sprite);
  return shot;
}

// Returns the particle system on the shared template itself, not on a copy made here. The name
// must be registered, because the result of the lookup is dereferenced at once.
ParticleSystem* EffectTemplate(const char* name) { return Templates::Get(name)->GetComponent<ParticleSystem>(); }

const TemplateRegistration kPlasmaImpactTemplate(kPlasmaImpact, [] { return RunObjectContent::BuildEffect(kPlasmaImpact, 0.3f, 8); });
const TemplateRegistration kRocketExplosionTemplate(kRocketExplosion,
                                                    [] { return RunObjectContent::BuildEffect(kRocketExplosion, 0.6f, 24); });

const TemplateRegistration kPlasma(kPlasmaBall, [] {
  GameObject* ball = BuildShot(kPlasmaBall, "PlasmaBall");
  auto* trail = ball->AddComponent<TrailRenderer>();
  trail->SetTime(0.3f);
  auto* plasma = ball->AddComponent<BulletFuser>();
  // The effect is held by reference to its template, so a change to that template reaches the
  // users that point to it.
  plasma->fuserImpact = EffectTemplate(kPlasmaImpact);
  return ball;
});

const TemplateRegistration kRocketTemplate(kRocket, [] {
  // Its inertia keeps the steering steady: the turn torque settles within the flight.
  GameObject* rocket = BuildShot(kRocket, "Rocket");
  auto* flight = rocket->AddComponent<BulletRocket>();
  flight->ExplosionPS = EffectTemplate(kRocketExplosion);
  // The blast strikes enemy hulls only: the touch colliders would fill its 10 slots.
  flight->rocketContactFilter.SetLayerMask(GameLayers::Mask(GameLayers::kEnemy));
  return rocket;
});

const TemplateRegistration kClusterSplitTemplate(kClusterSplit, [] { return RunObjectContent::BuildEffect(kClusterSplit, 0.4f, 12); });
const TemplateRegistration kGammaImpactTemplate(kGammaImpact, [] { return RunObjectContent::BuildEffect(kGammaImpact, 0.3f, 10); });

const TemplateRegistration kClusterTemplate(kClusterShell, [] {
  GameObject* shell = BuildShot(kClusterShell, "ClusterShell");
  shell->AddComponent<BulletCluster>()->particleDivisionPS = EffectTemplate(kClusterSplit);
  return shell;
});

const TemplateRegistration kGammaRayTemplate(kGammaRay, [] {
  // The ray does not go through BuildShot: it has no body or collider, and is given a filter for
  // casting instead.
  GameObject* ray = GameObject::Create(kGammaRay);
  auto* line = ray->AddComponent<LineRenderer>();
  // The points are in the object's own space, from its origin to the beam's reach along +y, so
  // turning the object turns the whole line with it.
  line->SetUseWorldSpace(false);
  line->SetPositions({Vector3(0, 0, 0), Vector3(0, BulletBeam::kReach, 0)});
  line->SetStartWidth(0.15f);
  line->SetEndWidth(0.05f);
  auto* beam = ray->AddComponent<BulletBeam>();
  beam->beamImpact = EffectTemplate(kGammaImpact);
  // This mask decides which layers the cast can meet. It is separate from the drawn line, whose
  // length is fixed here at the full reach.
  beam->contactForRaycast.SetLayerMask(GameLayers::kBeamCastMask);
  return ray;
});

const TemplateRegistration kGravityWellTemplate(kGravityWell, [] {
  GameObject* well = GameObject::Create(kGravityWell);
  well->SetLayer(GameLayers::kPlayerShot);  // it meets enemy hulls only
  auto* circle = well->AddComponent<CircleCollider2D>();
  circle->SetIsTrigger(true);
  auto* effector = well->AddComponent<PointEffector2D>();
  // The effector ignores its own mask unless this is on, and the mask on the next line would then
  // have no effect.
  effector->SetUseColliderMask(true);
  effector->SetColliderMask(GameLayers::Mask(GameLayers::kEnemy));
  effector->SetDrag(2);
  auto* gravity = well->AddComponent<BulletGravity>();
  GameObject* ring = GameObject::Create("Circle", well);
  auto* circleEffect = ring->AddComponent<ParticleSystem>();
  circleEffect->main.loop = true;
  // With no start speed the rings appear and stay at the well's centre, about 4 a second for as
  // long as the system plays.
  circleEffect->main.startSpeed = 0;
  circleEffect->emission.rateOverTime = 4;
  gravity->circleGravity = circleEffect;
  return well;
});

const TemplateRegistration kLinkerMarkerTemplate(kLinkerMarker, [] {
  GameObject* marker = GameObject::Create(kLinkerMarker);
  marker->AddComponent<SpriteRenderer>()->SetSprite("LinkerMarker");
  marker->AddComponent<LinkerMarkerScript>();
  return marker;
});

const TemplateRegistration kLinkerLineTemplate(kLinkerLine, [] {
  GameObject* line = GameObject::Create(kLinkerLine);
  line->AddComponent<LineRenderer>()->SetStartWidth(0.08f);
  line->AddComponent<Animator>()->SetRuntimeAnimatorController("LinkerLine");
  // The second line is on a child object, which leaves the first renderer on the parent to be
  // drawn and animated separately.
  GameObject::Create("ToShip", line)->AddComponent<LineRenderer>()->SetStartWidth(0.05f);
  line->AddComponent<LinkerScript>()->linkerMarker = Templates::Get(kLinkerMarker);
  return line;
});

const TemplateRegistration kLinkerHolderTemplate(kLinkerHolder, [] {
  GameObject* holder = GameObject::Create(kLinkerHolder);
  // Fetching the line template here leads on to the marker template, which the line's builder
  // fetches in turn. A cycle among such lookups would have no end, so the chain must stay one-way:
  // holder, line, marker.
  holder->AddComponent<BulletFlak>()->linkerLine = Templates::Get(kLinkerLine);
  return holder;
});

const TemplateRegistration kBolter(kBolterCannon, [] {
  GameObject* cannon = GameObject::Create(kBolterCannon);
  ParticleSystem* stream = AddStream(cannon);
  auto* bullet = cannon->AddComponent<BulletBolter>();
  // The script is given the very stream built above, so it plays the system that carries the
  // table's numbers.
  bullet->allParticlesArray = {stream};
  return cannon;
});

const TemplateRegistration kLaser(kLaserBeam, [] {
  GameObject* beam = GameObject::Create(kLaserBeam);
  ParticleSystem* stream = AddStream(beam);
  auto* bullet = beam->AddComponent<BulletLaser>();
  // The laser has a drawn line besides its particle stream; the stream carries the collision
  // settings, and the line is for show.
  bullet->laserLR = beam->AddComponent<LineRenderer>();
  bullet->psToEnable = {stream};
  return beam;
});

}  // namespace

// Entries 8 to 13 reuse the normal templates, but not at a fixed distance: 11 goes with 3 (8
// apart), 12 with 5 (7 apart) and 13 with 7 (6 apart), because 4 and 6 have no alpha entry. The
// pairs must therefore be listed, not computed. A negative index or one of 14 and above gives the
// empty name. A new case also needs a larger kBulletListSize.
std::string BulletTemplateName(int index) {
  switch (index) {
    case 0:
    case 8: return kBolterCannon;
    case 1:
    case 9: return kPlasmaBall;
    case 2:
    case 10: return kLaserBeam;
    case 3:
    case 11: return kRocket;
    case 4: return kGravityWell;
    case 5:
    case 12: return kClusterShell;
    case 6: return kLinkerHolder;
    case 7:
    case 13: return kGammaRay;
    default: return "";
  }
}

}  // namespace WeaponContent
