/*
 * Registers builders for the area bursts, the bomb, the skull and the escort under their template
 * names, and fits extra parts onto enemies that are already built. Equip does the fitting: it
 * finds the Enemy_Stat on the carrier's child 0 and adds objects according to the kind, so it has
 * to run after EnemyContent::Build. Parts that the elite must reach later are handed over through
 * its aux_Objects slots.
 */
#include "content/EliteContent.h"

#include "combat/CameraPaceScript.h"
#include "combat/EliteBomb.h"
#include "combat/EliteBurst.h"
#include "combat/EliteShield_Stat.h"
#include "combat/EliteSkullScript.h"
#include "combat/GameLayers.h"
#include "combat/MouseColliderEnemyScript.h"
#include "content/EnemyContent.h"
#include "content/EnemyWeaponContent.h"
#include "content/EnemyWeaponTableFile.h"
#include "content/RunObjectContent.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace EliteContent {
namespace {

// Wider than the 0.35 circle that takes hits, yet neighbouring generators sit 2 apart, so their
// touch circles (1.2 across) do not overlap.
constexpr float kGeneratorTouchRadius = 0.6f;

CircleCollider2D* Circle(GameObject* object, float radius, bool enabled = true) {
  auto* circle = object->AddComponent<CircleCollider2D>();
  circle->SetRadius(radius);
  circle->SetIsTrigger(true);
  circle->SetEnabled(enabled);
  return circle;
}

// Fills aux_Objects slots 1 to 6 and leaves slot 0 to the weapon that EnemyWeaponContent::Arm puts
// there. Either order works: resize keeps an existing slot 0, and Arm resizes the list only when
// it is empty.
void AddShield(GameObject* body, Enemy_Stat& elite) {
  elite.aux_Objects.resize(7);
  // Counter-clockwise from the upper left, in the body's local space; slot numbers follow this
  // order, so the upper left generator is slot 1 and the upper right one slot 4.
  static const Vector3 kCorners[4] = {{-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}};
  for (int i = 0; i < 4; ++i) {
    GameObject* generator = GameObject::Create("ShieldGenerator_" + std::to_string(i), body);
    generator->SetLayer(GameLayers::kEnemy);
    generator->transform().SetLocalPosition(kCorners[i]);
    generator->AddComponent<MeshFilter>();
    generator->AddComponent<MeshRenderer>()->SetMaterialName("ShieldGenerator");
    Circle(generator, 0.35f);
    auto* stat = generator->AddComponent<EliteShield_Stat>();
    stat->initLifePoints = EnemyWeaponTableFile::Number("ShieldGenerator", "life");
    GameObject* touch = GameObject::Create("TouchCollider", generator);  // the finger picks it
    touch->SetLayer(GameLayers::kEnemyTouch);
    Circle(touch, kGeneratorTouchRadius);
    touch->AddComponent<MouseColliderEnemyScript>();
    elite.aux_Objects[static_cast<size_t>(i) + 1] = generator;
  }
  GameObject* core = GameObject::Create("ShieldCore", body);
  core->SetLayer(GameLayers::kEnemy);
  // Starts disabled, so the core has no active collider until something enables it through slot 5.
  Circle(core, 0.5f, false);
  elite.aux_Objects[5] = core;
  GameObject* bubble = GameObject::Create("ShieldBubble", body);
  bubble->AddComponent<SpriteRenderer>()->SetSprite("EliteShieldBubble");
  elite.aux_Objects[6] = bubble;
}

// A burst: a trigger circle on the burst layer, its effect and its clips.
GameObject* BuildBurst(const char* name, EliteBurst::BurstType type, float radius, const char* controller) {
  // The same radius goes to the trigger circle and to EliteBurst, so the two agree as built; a
  // change to just one of them later would part them.
  GameObject* root = RunObjectContent::BuildEffect(name, 1.0f, 60);
  root->SetLayer(GameLayers::kBurst);
  root->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  Circle(root, radius);
  auto* burst = root->AddComponent<EliteBurst>();
  burst->burstType = type;
  burst->radius = radius;
  root->AddComponent<Animator>()->SetRuntimeAnimatorController(controller);
  return root;
}

const TemplateRegistration kIEM(kIEMBurst, [] {
  return BuildBurst(kIEMBurst, EliteBurst::BurstType::IEMBurst, 30, "IEMBurst");
});
const TemplateRegistration kRadioactive(RunObjectContent::kRadioactiveBurst, [] {
  return BuildBurst(RunObjectContent::kRadioactiveBurst, EliteBurst::BurstType::RadioActiveBurst, 6, "RadioactiveBurst");
});
const TemplateRegistration kBombBurst(kEliteBombBurst, [] {
  return BuildBurst(kEliteBombBurst, EliteBurst::BurstType::EliteBombBurst, 9, "EliteBombBurst");
});
// This burst and the crit burst below share the "ShortBurst" controller and differ in type and
// radius, so a change to those clips shows in both.
const TemplateRegistration kChain(kChainBurst, [] {
  return BuildBurst(kChainBurst, EliteBurst::BurstType::EliteChainBurst, 2.5f, "ShortBurst");
});
const TemplateRegistration kCrit(kCritBurst, [] {
  return BuildBurst(kCritBurst, EliteBurst::BurstType::EnemyCritBurst, 1.5f, "ShortBurst");
});

// The bomb holds the burst's template, looked up by name when this builder runs, so the burst has
// to be registered by then.
const TemplateRegistration kBombTemplate(kBomb, [] {
  GameObject* root = GameObject::Create(kBomb);
  root->AddComponent<SpriteRenderer>()->SetSprite("EliteBomb");
  root->AddComponent<EliteBomb>()->burstToInstantiate = Templates::Get(kEliteBombBurst);
  root->AddComponent<Animator>()->SetRuntimeAnimatorController("EliteBomb");
  return root;
});

// A skull built here has no eliteToFollow yet; Equip makes its own skulls and sets it there.
const TemplateRegistration kSkullTemplate(kSkull, [] {
  GameObject* root = GameObject::Create(kSkull);
  root->AddComponent<SpriteRenderer>()->SetSprite("EliteSkull");
  root->AddComponent<EliteSkullScript>();
  return root;
});

// The drone elite's escort: a small gunner of its own kind, flying beside its elite and off
// with it.
const TemplateRegistration kEscortTemplate(kEscort, [] {
  // Build gives a complete enemy with a hull 0.6 wide and 0.36 high (0.6 * 0.6). The steps after
  // it depend on that: the animator being switched from "Enemy" to "EscortFlight" is on child 0,
  // and Arm does nothing without the Enemy_Stat found there.
  GameObject* carrier = EnemyContent::Build(kEscort, Enemy_Stat::EnemyTypeList::EliteDrone_Add, 0.6f);
  carrier->AddComponent<CameraPaceScript>();
  if (auto* animator = carrier->GetChild(0)->GetComponent<Animator>()) animator->SetRuntimeAnimatorController("EscortFlight");
  EnemyWeaponContent::Arm(carrier, "Gun");
  return carrier;
});

}  // namespace

// A null carrier, one without children, or a child 0 without Enemy_Stat is left untouched and
// nothing is reported. Call it once per carrier, since nothing checks for parts already added and
// a second call would add another skull, dial or halo. New parts must come after the body's
// existing children, because the model is expected at child 0 and the touch collider at child 1.
void Equip(GameObject* carrier, Enemy_Stat::EnemyTypeList kind) {
  GameObject* body = carrier && carrier->childCount() > 0 ? carrier->GetChild(0) : nullptr;
  auto* elite = body ? body->GetComponent<Enemy_Stat>() : nullptr;
  if (!elite) return;
  if (kind == Enemy_Stat::EnemyTypeList::EliteShield) AddShield(body, *elite);
  // Every elite (not its escorts) carries the skull marker that hangs below it.
  const bool isElite = kind >= Enemy_Stat::EnemyTypeList::EliteBomb && kind <= Enemy_Stat::EnemyTypeList::EliteDPSMetter &&
                       kind != Enemy_Stat::EnemyTypeList::EliteDrone_Add;
  // The test above is a range over the enum's order, so a kind inserted between EliteBomb and
  // EliteDPSMetter gets a skull unless it is excluded like the escort.
  if (isElite) {
    // Parented to the carrier rather than the body, so the body's own turns and moves do not carry
    // it along; eliteToFollow tells it which ship to track.
    GameObject* skull = GameObject::Create(kSkull, carrier);
    skull->AddComponent<SpriteRenderer>()->SetSprite("EliteSkull");
    skull->AddComponent<EliteSkullScript>()->eliteToFollow = body;
  }
  if (kind == Enemy_Stat::EnemyTypeList::EliteHeal)
    if (auto* animator = body->GetComponent<Animator>()) animator->SetRuntimeAnimatorController("EliteHealer");
  // The damage-measuring elite wears a red dial on its plating.
  if (kind == Enemy_Stat::EnemyTypeList::EliteDPSMetter) {
    // A child of the body, unlike the skull, so it moves and turns with the ship.
    GameObject* dial = GameObject::Create(kDPSMeterDial, body);
    dial->AddComponent<SpriteRenderer>()->SetSprite(kDPSMeterDial);
  }
  // A radioactive enemy glows: a pulsing green halo (its clips beat it) warns not to shoot.
  if (kind == Enemy_Stat::EnemyTypeList::Radioactive) {
    GameObject* glow = GameObject::Create(kRadioactiveGlow, body);
    glow->AddComponent<SpriteRenderer>()->SetSprite(kRadioactiveGlow);
  }
}

}  // namespace EliteContent
