#include "content/BossContent.h"

#include <algorithm>

#include "combat/BossPart_Stat.h"
#include "combat/Boss_Stat_Reworked.h"
#include "combat/GameLayers.h"
#include "combat/MouseColliderEnemyScript.h"
#include "combat/OtherShip_Weapon_Global.h"
#include "content/EnemyWeaponContent.h"
#include "platform/GameData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Quaternion.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CircleCollider2D.h"

namespace {

const GameData::Required kBossTable(BossContent::kFile);
constexpr float kPartRadius = 0.6f;
constexpr float kTouchRadius = 0.9f;
const char* kActions[] = {"RocketLaunch", "LaserShoot", "BeamShoot", "MineLand", "RayShoot", "FinalBeam"};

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
  if (action == "LaserShoot") return Templates::Get(EnemyWeaponContent::kLaser);
  if (action == "BeamShoot") return Templates::Get(EnemyWeaponContent::kBeam);
  if (action == "RocketLaunch") return Templates::Get(EnemyWeaponContent::kMissile);
  if (action == "MineLand") return Templates::Get(EnemyWeaponContent::kMine);
  GameObject* gun = GameObject::Create("Weapon", partObject);
  gun->AddComponent<OtherShip_Weapon_Global>();
  return gun;
}

void AddPart(GameObject* body, Boss_Stat_Reworked* boss, const BossPartRecord& p, size_t index) {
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
  part->bossParent = boss;
  part->raycastContact.SetLayerMask(1 << GameLayers::kPlayer);
  part->aux_Objects = {WeaponOf(partObject, p.actionType)};
  boss->bossParts.push_back(part);
  GameObject* touch = GameObject::Create("TouchCollider", partObject);
  touch->SetLayer(GameLayers::kEnemyTouch);
  auto* circle = touch->AddComponent<CircleCollider2D>();
  circle->SetRadius(kTouchRadius);
  circle->SetIsTrigger(true);
  touch->AddComponent<MouseColliderEnemyScript>();
}

}  // namespace

std::vector<BossRecord> BossContent::Read(DataTable& t) {
  std::vector<BossRecord> out;
  int index = 0;
  for (const nlohmann::json& e : t.List("bosses")) {
    std::string where = "boss " + std::to_string(index++);
    if (!e.is_object()) {
      t.Fault(where, "it is not an object");
      continue;
    }
    BossRecord r;
    r.name = t.Text(e, "name", where, {}, true);
    if (r.name.empty()) continue;
    where += " '" + r.name + "'";
    r.animationNumber = t.Int(e, "animationNumber", where, 0);
    r.numberOfPartsToDestroyBoss = t.Int(e, "numberOfPartsToDestroyBoss", where, 1);
    if (r.numberOfPartsToDestroyBoss < 1) t.Fault(where, "\"numberOfPartsToDestroyBoss\" is at least 1");
    bool finalBeam = false;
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
        BossPartRecord p;
        p.actionType = t.Text(pe, "actionType", pw, {}, true);
        if (std::find(std::begin(kActions), std::end(kActions), p.actionType) == std::end(kActions))
          t.Fault(pw, "\"actionType\" '" + p.actionType + "' is none of the parts' attacks");
        p.timerMainAction = t.Float(pe, "timerMainAction", pw, p.timerMainAction);
        if (p.timerMainAction <= 0) t.Fault(pw, "\"timerMainAction\" is above 0");
        p.internalDelay = t.Float(pe, "internalDelay", pw, p.internalDelay);
        p.x = t.Float(pe, "x", pw, p.x);
        p.y = t.Float(pe, "y", pw, p.y);
        finalBeam = finalBeam || p.actionType == "FinalBeam";
        r.parts.push_back(p);
      }
      if (!finalBeam) t.Fault(where, "it has no \"FinalBeam\" part");
    }
    for (const BossRecord& other : out)
      if (other.name == r.name) t.Fault(where, "a boss of this name is already listed");
    out.push_back(std::move(r));
  }
  return out;
}

void BossContent::Dress(GameObject* carrier, const std::string& name, float life, int damage, float spawnDistance) {
  GameObject* body = carrier->GetChild(0);
  if (Animator* a = body->GetComponent<Animator>()) a->SetRuntimeAnimatorController(kController);
  auto* boss = body->AddComponent<Boss_Stat_Reworked>();
  boss->initLifePoints = boss->lifePoints = boss->maxLifePoints = life;
  boss->initDamage = damage;
  boss->spawnDistance = spawnDistance;
  boss->shipParent = carrier;
  const auto& records = Records();
  const auto it = std::find_if(records.begin(), records.end(), [&](const BossRecord& r) { return r.name == name; });
  if (it == records.end()) {
    Log::Error("BossContent: the boss '", name, "' is not in ", kFile, "; it has no parts");
    return;
  }
  boss->animationNumber = it->animationNumber;
  boss->numberOfPartsToDestroyBoss = it->numberOfPartsToDestroyBoss;
  for (size_t i = 0; i < it->parts.size(); ++i) AddPart(body, boss, it->parts[i], i);
}
