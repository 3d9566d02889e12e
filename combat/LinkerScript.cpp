/*
 * Draws the link from WeaponFlak::linkedEnemies, a shared set that this code reads but does not
 * change. CallLinkEnemies starts a task that places the line from the ship once, then rewrites the
 * line through the members every frame until the set is empty. Markers are separate: PlaceMarker
 * adds one per call to a static list, each then follows its ship by itself, and DespawnMarkers
 * clears the list for all instances together.
 */
#include "combat/LinkerScript.h"

#include "combat/LinkerMarkerScript.h"
#include "combat/Ship_Behaviour.h"
#include "combat/SpaceShipManager.h"
#include "combat/WeaponFlak.h"
#include "core/CameraScript.h"
#include "core/StorageManager.h"
#include "platform/Operations.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/render/LineRenderer.h"
#include "run/WorldGenManager.h"

GAME_OPERATION(LinkerScript, CleanLink);
GAME_OPERATION(LinkerScript, CallScreenShake);

void LinkerScript::Awake() {
  lineRendererLinker = GetComponent<LineRenderer>();
  // The line from the ship is expected on the first child; without that child the reference stays
  // empty and its uses are skipped.
  if (gameObject()->childCount() > 0) lineRendererToPlayer = gameObject()->GetChild(0)->GetComponent<LineRenderer>();
  if (LineRenderer* toShip = lineRendererToPlayer.get()) toShip->SetPositionCount(2);
  for (LineRenderer* line : {lineRendererLinker.get(), lineRendererToPlayer.get()}) {
    if (!line) continue;
    line->SetSortingLayerName("Sprite");
    line->SetSortingOrder(1);
  }
}

void LinkerScript::PlaceMarker(int index) {
  const std::vector<Ref<GameObject>>& set = WeaponFlak::linkedEnemies;
  // An index outside the set is ignored; with three members, 0 to 2 are accepted.
  if (index < 0 || static_cast<size_t>(index) >= set.size()) return;
  GameObject* member = set[static_cast<size_t>(index)].get();
  if (!member || !linkerMarker) return;
  GameObject* marker = StorageManager::NewInstantiate(linkerMarker.get(), member->transform().position(), Quaternion::identity(),
                                                      WorldGenManager::TMPObjects());
  if (!marker) return;
  // Set right after creation, because a marker without a ship returns itself on its next Update.
  if (auto* follow = marker->GetComponent<LinkerMarkerScript>()) follow->SBToFollow = member->GetComponent<Ship_Behaviour>();
  linkerMarkerList.push_back(marker);
}

void LinkerScript::DespawnMarkers() {
  // The shared list is emptied before any marker is despawned, so the loop works on its own copy.
  const std::vector<Ref<GameObject>> markers = std::move(linkerMarkerList);
  linkerMarkerList.clear();
  for (const Ref<GameObject>& marker : markers) {
    GameObject* object = marker.get();
    // Inactive markers have already left play, for instance through their own Update, and must not
    // be returned a second time.
    if (!object || !object->activeInHierarchy()) continue;
    if (auto* follow = object->GetComponent<LinkerMarkerScript>()) follow->CallDestroy();
  }
}

void LinkerScript::CallLinkEnemies() {
  // The old task is stopped first so that two of them do not write the same line.
  StopTask(kLinkTask);
  StartTask(kLinkTask, LinkEnemies());
}

void LinkerScript::CallAnimPlayerLine() {
  if (auto* animator = GetComponent<Animator>()) animator->SetTrigger("PlayerLineTrigger");
}

void LinkerScript::CallAnimEnemyLine() {
  if (auto* animator = GetComponent<Animator>()) animator->SetBool("EnemyLineBool", true);
}

void LinkerScript::CleanLink() {
  if (LineRenderer* line = lineRendererLinker.get()) line->SetPositionCount(0);
  // The shot's line from the ship goes out with it.
  if (LineRenderer* toShip = lineRendererToPlayer.get()) toShip->SetEnabled(false);
}

void LinkerScript::CallScreenShake() {
  if (GameObject* camera = GameObject::MainCamera())
    if (auto* script = camera->GetComponent<CameraScript>()) script->AnimCallTrigger("ScreenShakeShort");
}

Task LinkerScript::LinkEnemies() {
  // A reference, not a copy: members added or removed elsewhere show up on the next pass.
  const std::vector<Ref<GameObject>>& set = WeaponFlak::linkedEnemies;
  if (LineRenderer* toShip = lineRendererToPlayer.get()) {
    toShip->SetEnabled(true);
    SpaceShipManager* ships = SpaceShipManager::instance.get();
    if (GameObject* mesh = ships ? ships->spaceShipMeshGO.get() : nullptr) toShip->SetPosition(0, mesh->transform().position());
    if (!set.empty())
      if (GameObject* first = set.front().get()) toShip->SetPosition(1, first->transform().position());
  }
  CallAnimPlayerLine();
  LineRenderer* line = lineRendererLinker.get();
  // An earlier run switches the line off when the set empties, so a new run has to switch it on
  // again.
  if (line && !line->enabled()) line->SetEnabled(true);
  for (;;) {
    if (set.empty()) {
      if (line) line->SetEnabled(false);
      co_return;
    }
    if (line) {
      // One point per member, with matching indexes: four members give points 0 to 3. The count is
      // set first so that each index below exists.
      line->SetPositionCount(static_cast<int>(set.size()));
      for (size_t i = 0; i < set.size(); ++i) {
        GameObject* member = set[i].get();
        // Members no longer in play keep their last point.
        if (member && member->activeInHierarchy()) line->SetPosition(static_cast<int>(i), member->transform().position());
        CallAnimEnemyLine();
      }
    }
    co_await NextFrame();
  }
}
