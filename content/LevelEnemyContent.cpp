/*
 * Turns the rows of the enemy table into templates and hands them out by name or role. Read checks
 * the rows, Records keeps them for the life of the program, and RegisterModels gives the rows
 * their builders; Get triggers that registration, and OfRole goes through Get. Build sends bosses
 * down their own path and arms and equips the rest. Apart from rows that are no object or have no
 * name, a faulty row is reported and still kept.
 */
#include "content/LevelEnemyContent.h"

#include <algorithm>
#include <map>

#include "combat/CameraPaceScript.h"
#include "combat/Enemy_Stat.h"
#include "content/BossContent.h"
#include "content/EliteContent.h"
#include "content/EnemyContent.h"
#include "content/EnemyWeaponContent.h"
#include "platform/GameData.h"
#include "platform/Log.h"
#include "platform/Templates.h"
#include "platform/animation/Animator.h"

namespace {

const GameData::Required kLevelEnemyTable(LevelEnemyContent::kFile);

// Read on first use and not changed afterwards, so the reference stays valid, even while Get loops
// over the rows inside OfRole's own loop.
const std::vector<LevelEnemyRecord>& Records() {
  static std::vector<LevelEnemyRecord> records;
  static bool read = false;
  if (!read) {
    DataTable table(LevelEnemyContent::kFile);
    records = LevelEnemyContent::Read(table);
    read = true;
  }
  return records;
}

Enemy_Stat::EnemyTypeList KindOf(const LevelEnemyRecord& r) {
  static const std::map<std::string, Enemy_Stat::EnemyTypeList> kinds = {
      {"EliteBomb", Enemy_Stat::EnemyTypeList::EliteBomb},       {"EliteShield", Enemy_Stat::EnemyTypeList::EliteShield},
      {"EliteChain", Enemy_Stat::EnemyTypeList::EliteChain},     {"EliteDamage", Enemy_Stat::EnemyTypeList::EliteDamage},
      {"EliteDrone", Enemy_Stat::EnemyTypeList::EliteDrone},     {"EliteHeal", Enemy_Stat::EnemyTypeList::EliteHeal},
      {"EliteSpecial", Enemy_Stat::EnemyTypeList::EliteSpecial}, {"EnemyTuto", Enemy_Stat::EnemyTypeList::EnemyTuto},
      {"EnemyTutoPattern", Enemy_Stat::EnemyTypeList::EnemyTutoPattern},
      {"EnemyTutoElite", Enemy_Stat::EnemyTypeList::EnemyTutoElite}, {"Marked", Enemy_Stat::EnemyTypeList::Marked},
      {"EliteDPSMetter", Enemy_Stat::EnemyTypeList::EliteDPSMetter}, {"Radioactive", Enemy_Stat::EnemyTypeList::Radioactive}};
  // The role settles turrets before eliteType is looked at.
  if (r.role == "turret" || r.role == "wallTurret") return Enemy_Stat::EnemyTypeList::Turret;
  const auto it = kinds.find(r.eliteType);
  // An eliteType outside the map counts as Normal.
  return it == kinds.end() ? Enemy_Stat::EnemyTypeList::Normal : it->second;
}

void SetController(GameObject* body, const char* controller) {
  if (Animator* a = body->GetComponent<Animator>()) a->SetRuntimeAnimatorController(controller);
}

// The clips an enemy model flies: elites and marked enemies enter, fire while they weave in
// front of the ship and fly off, back to the pool, when not killed first; a radioactive one
// enters and drifts along one of three paths drawn at random.
const char* ControllerOf(const LevelEnemyRecord& r) {
  if (r.role == "wallTurret") return "WallTurret";
  // Tested before the elite and marked roles, so a radioactive enemy listed under either still
  // gets the drifting flight.
  if (r.eliteType == "Radioactive") return "RadioactiveFlight";
  if (r.role == "elite") return "EliteFlight";
  if (r.role == "marked") return "MarkedFlight";
  return "BiomeEnemy";
}

// A boss: the enemies' shape dressed with its parts (content/BossContent).
GameObject* BuildBoss(const LevelEnemyRecord& r) {
  // Bosses skip the steps of Build: the row's weapon, guns and eliteType are not used for them,
  // and a phased boss does not get the row's damage or spawn distance either.
  GameObject* carrier = EnemyContent::BuildShape(r.name.c_str(), r.hullSize);
  if (r.role == "phasedBoss")
    BossContent::DressPhased(carrier, r.name, r.initLife);
  else
    BossContent::Dress(carrier, r.name, r.initLife, r.initDamage, r.spawnDistance);
  // Comes after the dressing, so that the check covers the parts it added.
  EnemyContent::CheckShipParents(carrier);
  return carrier;
}

GameObject* Build(const LevelEnemyRecord& r) {
  if (r.role == "boss" || r.role == "phasedBoss") return BuildBoss(r);
  GameObject* carrier = EnemyContent::Build(r.name.c_str(), KindOf(r), r.hullSize);
  // The body, with the animator and Enemy_Stat, is expected as the carrier's first child; changing
  // the child order in EnemyContent::Build would break the steps below.
  GameObject* body = carrier->GetChild(0);
  SetController(body, ControllerOf(r));
  // Elites and marked enemies are placed ahead of the camera and fly their clip beside the
  // ship: their carrier keeps pace with it.
  if (r.role == "elite" || r.role == "marked") carrier->AddComponent<CameraPaceScript>();
  EnemyWeaponContent::Arm(carrier, r.weapon, r.guns);
  EliteContent::Equip(carrier, KindOf(r));
  auto* enemy = body->GetComponent<Enemy_Stat>();
  // Only the hammer role moves as Hammer; the other roles built here, turrets included, are set to
  // Hunter.
  enemy->EnemyMovement = r.role == "hammer" ? Enemy_Stat::EnemyMovementList::Hammer : Enemy_Stat::EnemyMovementList::Hunter;
  // The three values start equal, so a row with initLife 250 begins at 250 of 250.
  enemy->initLifePoints = enemy->lifePoints = enemy->maxLifePoints = r.initLife;
  enemy->initDamage = r.initDamage;
  return carrier;
}

// Each model becomes a template of its name the first time the table is needed.
void RegisterModels() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // The row is copied into the builder, which may run much later. A name that already has a
  // template is left alone, so of two rows sharing a name the first supplies the model.
  for (const LevelEnemyRecord& r : Records())
    if (!Templates::Has(r.name)) Templates::Register(r.name, [r] { return Build(r); });
}

}  // namespace

std::vector<LevelEnemyRecord> LevelEnemyContent::Read(DataTable& t) {
  static const char* kRoles[] = {"hunter", "hammer", "turret", "wallTurret", "elite", "tuto", "marked", "boss", "phasedBoss"};
  std::vector<LevelEnemyRecord> out;
  int index = 0;
  for (const nlohmann::json& e : t.List("enemies")) {
    // Counts the places in the list from 0; a row that is skipped still uses up its number.
    std::string where = "enemy " + std::to_string(index++);
    if (!e.is_object()) {
      t.Fault(where, "it is not an object");
      continue;
    }
    LevelEnemyRecord r;
    r.name = t.Text(e, "name", where, {}, true);
    // Without a name there is nothing to register the template under, so the row is dropped.
    if (r.name.empty()) continue;
    where += " '" + r.name + "'";
    r.role = t.Text(e, "role", where, {}, true);
    // The row stays in spite of an unknown role: Get still finds it by name, but no lookup by one
    // of the listed roles returns it.
    if (std::find(std::begin(kRoles), std::end(kRoles), r.role) == std::end(kRoles))
      t.Fault(where, "\"role\" '" + r.role + "' is none of the level's roles");
    r.group = t.Int(e, "group", where, 0);
    if (r.role == "hunter" && (r.group < 1 || r.group > 3)) t.Fault(where, "a hunter's \"group\" is 1, 2 or 3");
    r.eliteType = t.Text(e, "eliteType", where);
    r.initLife = t.Float(e, "initLife", where, r.initLife);
    r.initDamage = t.Int(e, "initDamage", where, r.initDamage);
    r.hullSize = t.Float(e, "hullSize", where, r.hullSize);
    r.spawnDistance = t.Float(e, "spawnDistance", where, r.spawnDistance);
    static const char* kWeapons[] = {"", "None", "Gun", "Laser", "Missile", "Beam", "Heal", "Tether", "Mine"};
    r.weapon = t.Text(e, "weapon", where);
    if (std::find(std::begin(kWeapons), std::end(kWeapons), r.weapon) == std::end(kWeapons))
      t.Fault(where, "\"weapon\" '" + r.weapon + "' is none of the enemies' weapons");
    r.guns = t.Int(e, "guns", where, 1);
    if (r.guns < 1 || r.guns > 8) t.Fault(where, "\"guns\" is 1 to 8");
    // Compares with the rows kept so far, so the later of two equal names is the one reported.
    for (const LevelEnemyRecord& other : out)
      if (other.name == r.name) t.Fault(where, "an enemy of this name is already listed");
    out.push_back(std::move(r));
  }
  return out;
}

GameObject* LevelEnemyContent::Get(const std::string& name) {
  RegisterModels();
  // The name has to be in this table; a template registered elsewhere does not count as an enemy
  // model.
  for (const LevelEnemyRecord& r : Records())
    if (r.name == name) return Templates::Get(name);
  Log::Error("LevelEnemyContent: no enemy model named '", name, "'");
  return nullptr;
}

// Group 0 means any group: ("hunter", 2) gives the second model group, ("hammer") the hammers of
// whatever group. A model that comes back null is left out, so the result can be shorter than the
// matching rows but holds no null.
std::vector<GameObject*> LevelEnemyContent::OfRole(const std::string& role, int group) {
  std::vector<GameObject*> out;
  for (const LevelEnemyRecord& r : Records())
    if (r.role == role && (group == 0 || r.group == group))
      if (GameObject* model = Get(r.name)) out.push_back(model);
  return out;
}
