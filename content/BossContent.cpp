/*
 * Dresses an enemy carrier as a mission boss from the records of the boss table. Dress handles the
 * part-driven bosses and DressPhased the phased ones; both look up the record, prepare the
 * carrier's first child as the body, put the stat component on it and then add the parts. AddPart
 * gives a part its colliders, timing and weapon, and AddPartModel its look. Dress links part and
 * boss both ways, while DressPhased sorts the parts into one list per phase. The table is read
 * once and shared by all bosses.
 */
#include "content/BossContent.h"

#include <algorithm>

#include "combat/BossPart_Stat.h"
#include "combat/Boss_Stat.h"
#include "combat/Boss_Stat_Reworked.h"
#include "combat/CameraPaceScript.h"
#include "combat/GameLayers.h"
#include "combat/MouseColliderEnemyScript.h"
#include "combat/OtherShip_Weapon_Global.h"
#include "content/EnemyWeaponContent.h"
#include "content/RunObjectContent.h"
#include "platform/GameData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Quaternion.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {

const GameData::Required kBossTable(BossContent::kFile);
constexpr float kPartRadius = 0.6f;
// The touch circle reaches 0.3 beyond the hull's.
constexpr float kTouchRadius = 0.9f;
// The attacks a table may name. WeaponOf knows the first four by name and gives the others a bare
// mount, so a new attack with its own projectile has to be added in both places.
const char* kActions[] = {"RocketLaunch", "LaserShoot", "BeamShoot", "MineLand", "RayShoot", "FinalBeam"};

// The first call reads the table and logs its faults; later calls return the same vector. Nothing
// changes it after that, so the record pointers handed out by Find stay valid.
const std::vector<BossRecord>& Records() {
  static std::vector<BossRecord> records;
  static bool read = false;
  if (!read) {
    DataTable table(BossContent::kFile);
    records = BossContent::Read(table);
    for (const std::string& fault : table.faults()) Log::Error(fault);
    read = true;
  }
  return records;
}

// The enemies' laser, beam, missile and mine templates, fired or dropped as pooled copies. The
// ray and the final beam do their damage by their own cast: their gun is a mount that shows
// nothing and deals nothing.
GameObject* WeaponOf(GameObject* partObject, const std::string& action) {
  // The four templates are shared objects and do not become children of the part. Only the
  // fallback creates something under `partObject`, and an attack name that is not in the list ends
  // there too.
  if (action == "LaserShoot") return Templates::Get(EnemyWeaponContent::kLaser);
  if (action == "BeamShoot") return Templates::Get(EnemyWeaponContent::kBeam);
  if (action == "RocketLaunch") return Templates::Get(EnemyWeaponContent::kMissile);
  if (action == "MineLand") return Templates::Get(EnemyWeaponContent::kMine);
  GameObject* gun = GameObject::Create("Weapon", partObject);
  gun->AddComponent<OtherShip_Weapon_Global>();
  return gun;
}

// Each boss's parts have their own look: "BossPart_Warden_0" is the Warden's first part. The
// model is the part's last child, turned back upright (the part itself points at the player).
void AddPartModel(GameObject* partObject, const std::string& bossName, size_t index) {
  // rfind with position 0 can match only at the start, which makes it a prefix test. The 5 is the
  // length of "Boss_"; a name without the prefix is used whole.
  const std::string shortName = bossName.rfind("Boss_", 0) == 0 ? bossName.substr(5) : bossName;
  GameObject* model = GameObject::Create("PartModel", partObject);
  // Cancels the 90 degrees AddPart gives the part, so the two angles must change together.
  model->transform().SetLocalRotation(Quaternion::Euler(0, 0, -90));
  model->AddComponent<SpriteRenderer>()->SetSprite("BossPart_" + shortName + "_" + std::to_string(index));
}

// The index keeps parts with the same attack apart, as in BossPart_LaserShoot_0 and
// BossPart_LaserShoot_1. The caller still has to link the part to its boss or put it in a phase
// list.
BossPart_Stat* AddPart(GameObject* body, const BossPartRecord& p, size_t index) {
  GameObject* partObject = GameObject::Create("BossPart_" + p.actionType + "_" + std::to_string(index), body);
  partObject->SetLayer(GameLayers::kEnemy);
  partObject->transform().SetLocalPosition(Vector3(p.x, p.y, 0));
  // Every attack leaves the part along its up axis, which points back at the player.
  partObject->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
  auto* hull = partObject->AddComponent<CircleCollider2D>();
  hull->SetRadius(kPartRadius);
  hull->SetIsTrigger(true);
  auto* part = partObject->AddComponent<BossPart_Stat>();
  part->actionType = p.actionType;
  part->timerMainAction = p.timerMainAction;
  part->internalDelay = p.internalDelay;
  // Stays 0 for a part-driven boss, because ReadPart reads a life only for phased ones.
  part->initLifePoints = p.initLife;
  // The ray strikes the ship and the repair drones' shields in its way.
  part->raycastContact.SetLayerMask(GameLayers::Mask(GameLayers::kPlayer) | GameLayers::Mask(GameLayers::kDrone));
  part->aux_Objects = {WeaponOf(partObject, p.actionType)};
  // A child of its own, since an object has one layer and the hull already uses kEnemy.
  GameObject* touch = GameObject::Create("TouchCollider", partObject);
  touch->SetLayer(GameLayers::kEnemyTouch);
  auto* circle = touch->AddComponent<CircleCollider2D>();
  circle->SetRadius(kTouchRadius);
  circle->SetIsTrigger(true);
  touch->AddComponent<MouseColliderEnemyScript>();
  return part;
}

// Both kinds of boss share one list and are told apart by bossType alone, empty for part-driven.
// With `phased` true a record matches when its bossType is not empty, with false when it is. The
// result is null when nothing matches, and both callers test for that.
const BossRecord* Find(const std::string& name, bool phased) {
  for (const BossRecord& r : Records())
    if (r.name == name && r.bossType.empty() != phased) return &r;
  Log::Error("BossContent: the boss '", name, "' is not in ", BossContent::kFile, "; it has no parts");
  return nullptr;
}

// An effect on the boss's body, played by its operations.
ParticleSystem* BodyEffect(GameObject* body, const char* name, float duration, int burst) {
  GameObject* effect = RunObjectContent::BuildEffect(name, duration, burst);
  effect->SetParent(body, false);
  return effect->GetComponent<ParticleSystem>();
}

// The flames left where a part was destroyed: they burn for a while and go back to the pool.
const TemplateRegistration kBossPartFlames(BossContent::kPartFlames, [] {
  // The burst is 0, so the flames come from the rate below: 12 a second, about 36 over the
  // duration of 3.
  GameObject* root = RunObjectContent::BuildEffect(BossContent::kPartFlames, 3, 0);
  auto* ps = root->GetComponent<ParticleSystem>();
  // A copy starts burning as soon as it wakes, without a call to play it.
  ps->main.playOnAwake = true;
  ps->main.startSpeed = 0.6f;
  ps->main.startLifetime = 0.8f;
  ps->emission.rateOverTime = 12.0f;
  return root;
});

// The carrier must already have a child, and its first one is taken as the body. The pace script
// goes on the carrier, the controller on the body's animator if it has one.
GameObject* Body(GameObject* carrier, const char* controller) {
  carrier->AddComponent<CameraPaceScript>();
  GameObject* body = carrier->GetChild(0);
  if (Animator* a = body->GetComponent<Animator>()) a->SetRuntimeAnimatorController(controller);
  return body;
}

// The defaults passed are the record's own initial values, so they are changed in BossPartRecord,
// not here. A value out of range is reported but kept, so users of the record cannot rely on the
// ranges. Phase and life are read only for phased bosses.
BossPartRecord ReadPart(DataTable& t, const nlohmann::json& pe, const std::string& pw, bool phased) {
  BossPartRecord p;
  p.actionType = t.Text(pe, "actionType", pw, {}, true);
  if (std::find(std::begin(kActions), std::end(kActions), p.actionType) == std::end(kActions))
    t.Fault(pw, "\"actionType\" '" + p.actionType + "' is none of the parts' attacks");
  p.timerMainAction = t.Float(pe, "timerMainAction", pw, p.timerMainAction);
  if (p.timerMainAction <= 0) t.Fault(pw, "\"timerMainAction\" is above 0");
  p.internalDelay = t.Float(pe, "internalDelay", pw, p.internalDelay);
  p.x = t.Float(pe, "x", pw, p.x);
  p.y = t.Float(pe, "y", pw, p.y);
  if (phased) {
    p.phase = t.Int(pe, "phase", pw, 0);
    if (p.phase < 0 || p.phase > 3) t.Fault(pw, "\"phase\" is 0 to 3");
    p.initLife = t.Float(pe, "initLife", pw, 0);
    if (p.initLife <= 0) t.Fault(pw, "\"initLife\" is above 0");
  }
  return p;
}

}  // namespace

// Two passes fill one vector, first "bosses", then "phasedBosses", each with its own numbering in
// the faults.
std::vector<BossRecord> BossContent::Read(DataTable& t) {
  std::vector<BossRecord> out;
  for (const bool phased : {false, true}) {
    int index = 0;
    const char* list = phased ? "phasedBosses" : "bosses";
    for (const nlohmann::json& e : t.List(list)) {
      std::string where = std::string(list) + " " + std::to_string(index++);
      if (!e.is_object()) {
        t.Fault(where, "it is not an object");
        continue;
      }
      BossRecord r;
      r.name = t.Text(e, "name", where, {}, true);
      // Bosses are looked up by name, so an entry without one is dropped; entries with other
      // faults are kept.
      if (r.name.empty()) continue;
      where += " '" + r.name + "'";
      if (phased) {
        r.bossType = t.Text(e, "bossType", where, {}, true);
        if (r.bossType != "Boss01" && r.bossType != "Boss02" && r.bossType != "Boss03")
          t.Fault(where, "\"bossType\" is Boss01, Boss02 or Boss03");
      } else {
        r.animationNumber = t.Int(e, "animationNumber", where, 0);
        r.numberOfPartsToDestroyBoss = t.Int(e, "numberOfPartsToDestroyBoss", where, 1);
        if (r.numberOfPartsToDestroyBoss < 1) t.Fault(where, "\"numberOfPartsToDestroyBoss\" is at least 1");
      }
      const nlohmann::json* parts = e.contains("parts") ? &e["parts"] : nullptr;
      if (!parts || !parts->is_array() || parts->empty()) {
        t.Fault(where, "\"parts\" is a list of at least one part");
      } else {
        for (const nlohmann::json& pe : *parts) {
          const std::string pw = where + " part " + std::to_string(r.parts.size());
          if (!pe.is_object()) {
            t.Fault(pw, "it is not an object");
            continue;
          }
          r.parts.push_back(ReadPart(t, pe, pw, phased));
        }
        // Only part-driven bosses need a final beam. The test sits in this branch so that a
        // missing or empty part list yields one fault, not two.
        const bool beam = std::any_of(r.parts.begin(), r.parts.end(),
                                      [](const BossPartRecord& p) { return p.actionType == "FinalBeam"; });
        if (!phased && !beam) t.Fault(where, "it has no \"FinalBeam\" part");
      }
      // Runs before the push, so a record is not compared with itself. `out` holds both kinds by
      // then, so a phased boss may not reuse a part-driven boss's name either.
      for (const BossRecord& other : out)
        if (other.name == r.name) t.Fault(where, "a boss of this name is already listed");
      out.push_back(std::move(r));
    }
  }
  return out;
}

// Life, damage and distance are set before the lookup, so a boss missing from the table still has
// them; it lacks the effects, the animation number and the parts.
void BossContent::Dress(GameObject* carrier, const std::string& name, float life, int damage, float spawnDistance) {
  GameObject* body = Body(carrier, kController);
  auto* boss = body->AddComponent<Boss_Stat_Reworked>();
  boss->initLifePoints = boss->lifePoints = boss->maxLifePoints = life;
  boss->initDamage = damage;
  boss->spawnDistance = spawnDistance;
  boss->shipParent = carrier;
  const BossRecord* r = Find(name, false);
  if (!r) return;
  // Its defeat's explosion and burning, and the flames of destroyed parts, which ride along.
  boss->bossExplosionPS = BodyEffect(body, "BossExplosion", 1.5f, 60);
  boss->bossBurningPS = BodyEffect(body, "BossBurning", 2, 30);
  // This is the shared template's particle system, not a child of the body like the two effects
  // above. The Flames object is the body's own.
  boss->burningPartPS = Templates::Get(BossContent::kPartFlames)->GetComponent<ParticleSystem>();
  boss->FlamesParent = GameObject::Create("Flames", body);
  boss->animationNumber = r->animationNumber;
  boss->numberOfPartsToDestroyBoss = r->numberOfPartsToDestroyBoss;
  // The index also picks the part's sprite, so reordering parts in the table changes which look
  // each one gets.
  for (size_t i = 0; i < r->parts.size(); ++i) {
    BossPart_Stat* part = AddPart(body, r->parts[i], i);
    AddPartModel(part->gameObject(), name, i);
    part->bossParent = boss;
    boss->bossParts.push_back(part);
  }
}

void BossContent::DressPhased(GameObject* carrier, const std::string& name, float life) {
  // Looked up before the body is prepared, because the variant decides the animator controller.
  // Without a record both flags are false and the first controller is used.
  const BossRecord* r = Find(name, true);
  const bool second = r && r->bossType == "Boss02", third = r && r->bossType == "Boss03";
  GameObject* body = Body(carrier, third ? kPhasedController03 : second ? kPhasedController02 : kPhasedController);
  auto* boss = body->AddComponent<Boss_Stat>();
  boss->initLifePoints = boss->lifePoints = boss->maxLifePoints = life;
  boss->shipParent = carrier;
  if (!r) return;
  boss->burningPS = BodyEffect(body, "BossBurning", 2, 30);
  boss->protecShieldPS = BodyEffect(body, "BossShield", 1, 20);
  boss->protecShieldPS02 = BodyEffect(body, "BossShield02", 1, 20);
  boss->protecShieldPS03 = BodyEffect(body, "BossShield03", 1, 20);
  // Any type other than Boss02 and Boss03 counts as Boss01, the same fallback as for the
  // controller.
  boss->myBossType = r->bossType == "Boss03"   ? Boss_Stat::BossType::Boss03
                     : r->bossType == "Boss02" ? Boss_Stat::BossType::Boss02
                                               : Boss_Stat::BossType::Boss01;
  // Indexed by phase: 0 is the list outside the phases, 1 to 3 the phases themselves.
  std::vector<Ref<GameObject>>* lists[] = {&boss->bossPartIndependant, &boss->bossPartPhase1, &boss->bossPartPhase2,
                                           &boss->bossPartPhase3};
  for (size_t i = 0; i < r->parts.size(); ++i) {
    BossPart_Stat* part = AddPart(body, r->parts[i], i);
    AddPartModel(part->gameObject(), name, i);
    // ReadPart reports a bad phase but keeps it, so the clamp is what keeps the index inside the
    // four lists: 5 becomes 3 and -1 becomes 0.
    const int phase = std::clamp(r->parts[i].phase, 0, 3);
    lists[phase]->push_back(part->gameObject());
  }
}
