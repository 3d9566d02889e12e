/*
 * Rebuilds the set of linked enemies each time a link shot is fired. The set, the line and the
 * gate that admits a shot are shared by all Flak weapons, so a shot from one turret replaces the
 * links made by another. The old links are undone first, then the shoot order is walked, and last
 * the markers and the line are set on the new set.
 */
#include "combat/BulletFlak.h"

#include <algorithm>

#include "combat/Enemy_Stat.h"
#include "combat/LinkerMarkerScript.h"
#include "combat/LinkerScript.h"
#include "combat/MouseCursor.h"
#include "combat/WeaponFlak.h"
#include "core/AudioManager.h"
#include "core/TreeConverter.h"
#include "platform/Transform.h"
#include "run/WorldGenManager.h"

void BulletFlak::Setup(Transform*) {
  if (currentLinkerLine || !linkerLine) return;
  currentLinkerLine = Instantiate(linkerLine.get(), WorldGenManager::TMPObjects());
}

void BulletFlak::ShootLinker(Transform*, Ship_Behaviour*) {
  if (!activateShoot) return;
  // The gate closes before the task starts and opens a frame after the linking, so several Flaks
  // firing together make one link shot.
  activateShoot = false;
  AudioManager::Play("LinkerShot");
  StartTask(LinkEnemies());
}

int BulletFlak::LinkCapacity() {
  TreeConverter* talents = TreeConverter::instance.get();
  // The talent's fraction is cut off before the weapons are added: 2.9 with two Flaks links 4.
  return static_cast<int>(talents ? talents->linkerNUMBER : 0.0f) + WeaponFlak::linkerCount;
}

Task BulletFlak::LinkEnemies() {
  // The previous set is unlinked and its markers go.
  for (const Ref<GameObject>& member : WeaponFlak::linkedEnemies)
    if (GameObject* object = member.get())
      if (Enemy_Stat* enemy = object->GetComponent<Enemy_Stat>()) enemy->LinkWithPlasma(false);
  // Cleared only after the loop above, which needs the old members to unlink them.
  WeaponFlak::linkedEnemies.clear();
  LinkerScript::DespawnMarkers();

  // The shoot order's enemies in play, each once, up to the capacity.
  std::vector<Ref<GameObject>>& set = WeaponFlak::linkedEnemies;
  if (MouseCursor* picker = MouseCursor::instance.get()) {
    const int capacity = LinkCapacity();
    for (const Ref<Ship_Behaviour>& entry : picker->enemyTargetedList) {
      Ship_Behaviour* ship = entry.get();
      if (!ship || !ship->gameObject()->activeInHierarchy()) continue;
      GameObject* object = ship->gameObject();
      if (std::any_of(set.begin(), set.end(), [object](const Ref<GameObject>& m) { return m.get() == object; })) continue;
      Enemy_Stat* enemy = object->GetComponent<Enemy_Stat>();
      // Enemies past the capacity are skipped, so the earliest in the shoot order win.
      if (static_cast<int>(set.size()) >= capacity || !enemy) continue;
      set.push_back(object);
      enemy->LinkWithPlasma(true);
    }
  }

  if (LinkerScript* line = currentLinkerLine ? currentLinkerLine->GetComponent<LinkerScript>() : nullptr) {
    // Marker i stands for member i of the set, and all are placed before the line is told to link.
    // An empty set places none.
    for (size_t i = 0; i < set.size(); ++i) line->PlaceMarker(static_cast<int>(i));
    line->CallLinkEnemies();
  }
  co_await NextFrame();
  activateShoot = true;
}
