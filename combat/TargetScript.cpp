/*
 * Keeps the numbered markers of an aim in two static lists and recolours them as picks and kills
 * add up. AddNewTarget lists a marker as newly created, UpdateSpecificTarget finds it there on a
 * repeat pick, and SwitchTList moves the surviving ones to the active list, from which
 * RemoveSpecificTarget and TargetComboLerp work. Markers come from and return to StorageManager,
 * and a disabled one takes itself off both lists. SwitchTList therefore has to run before a marker
 * can be removed by enemy or coloured by kills.
 */
#include "combat/TargetScript.h"

#include <algorithm>
#include <string>

#include "core/AudioManager.h"
#include "core/DigitSprite.h"
#include "core/StorageManager.h"
#include "platform/Engine.h"
#include "platform/Quaternion.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "run/ActionTracker.h"
#include "run/ArcadeGameManager.h"
#include "run/ArcadeUIManager.h"
#include "run/WorldGenManager.h"

namespace {
// The initialiser exists for its side effect: it registers the list reset during static
// initialisation, before any marker is made.
const bool kResets = [] {
  Engine::AddResetHook(TargetScript::ForgetAllLists);
  return true;
}();

// Compares raw pointers, so it removes each entry for this marker and does nothing when the marker
// is not listed.
void Leave(std::vector<Ref<TargetScript>>& list, const TargetScript* marker) {
  std::erase_if(list, [marker](const Ref<TargetScript>& m) { return m.get() == marker; });
}

// The earliest listed marker wins when several follow one enemy. Empty references are skipped.
TargetScript* FirstFollowing(const std::vector<Ref<TargetScript>>& list, const GameObject* enemy) {
  for (const Ref<TargetScript>& ref : list)
    if (TargetScript* marker = ref.get(); marker && marker->enemyToFollow.get() == enemy) return marker;
  return nullptr;
}
}  // namespace

void TargetScript::Awake() {
  selfAnim = GetComponent<Animator>();
  hash = Animator::StringToHash("Assign");
}

void TargetScript::OnEnable() {
  const float m = ArcadeGameManager::screenDPIMultiplicator;
  // Dividing keeps z at 1 and shrinks the marker as the multiplier grows: a multiplier of 2 gives
  // 1.4 / 2 = 0.7.
  transform().SetLocalScale(Vector3(kBaseScale / m, kBaseScale / m, 1));
  AudioManager::Play("Target");
}

void TargetScript::OnDisable() {
  Leave(activeTargetList, this);
  Leave(newCreatedTList, this);
}

void TargetScript::Update() {
  GameObject* enemy = enemyToFollow.get();
  if (!enemy || !enemy->activeInHierarchy()) {
    StorageManager::NewDestroy(gameObject(), 0);
    // The enemy pointer may be null here, so the position below must not be read.
    return;
  }
  transform().SetPosition(enemy->transform().position());
}

void TargetScript::SetRingColor(const Color& color) {
  if (SpriteRenderer* ring = targetSprite.get()) ring->SetColor(color);
}

void TargetScript::AdaptDigit(int n) {
  const std::vector<std::string>* sprites = DigitSprite::DigitSprites();
  // A negative number is shown as 0, which also keeps a minus sign out of the digit arithmetic
  // below.
  const std::string text = std::to_string(std::max(n, 0));
  const size_t length = text.size();
  for (size_t i = 0; i < childDigit.size(); ++i) {
    SpriteRenderer* place = childDigit[i].get();
    if (!place) continue;
    const bool inNumber = i < length;
    // Place 0 takes the last character. For 42, place 0 reads '2', place 1 reads '4' and place 2
    // falls outside the number, so it gets digit 0.
    const size_t digit = inNumber ? static_cast<size_t>(text[length - 1 - i] - '0') : 0;
    // Without a sprite for the digit the place keeps its old picture, but its colour is still set.
    if (sprites && digit < sprites->size()) place->SetSprite((*sprites)[digit]);
    place->SetColor(inNumber ? Color::white() : Color(1, 1, 1, 0.4f));
  }
}

const Gradient* TargetScript::ComboGradient() {
  ArcadeUIManager* display = ArcadeUIManager::instance.get();
  return display ? &display->comboGradient : nullptr;
}

void TargetScript::AddNewTarget(GameObject* enemy, int count) {
  ArcadeGameManager* run = ArcadeGameManager::instance.get();
  GameObject* markerTemplate = run ? run->targetObject.get() : nullptr;
  if (!markerTemplate) return;
  GameObject* made =
      StorageManager::NewInstantiate(markerTemplate, Vector3::zero(), Quaternion::identity(), WorldGenManager::TMPObjects());
  TargetScript* marker = made ? made->GetComponent<TargetScript>() : nullptr;
  if (!marker) return;
  // A pooled marker may carry the colour and count of its last use, so both are reset before it is
  // listed.
  marker->SetRingColor(Color::white());
  marker->numberOfTargeting = 0;
  marker->enemyToFollow = enemy;
  marker->AdaptDigit(count);
  newCreatedTList.push_back(marker);
}

void TargetScript::UpdateSpecificTarget(GameObject* enemy) {
  TargetScript* marker = FirstFollowing(newCreatedTList, enemy);
  if (!marker) return;
  marker->numberOfTargeting += 1;
  const Gradient* gradient = ComboGradient();
  // The pick that made the marker is not counted: two repeats give 2 / 5 = 0.4, and from the fifth
  // on the value stays at 1.
  const float t = std::min(marker->numberOfTargeting / kRepeatsToFull, 1.0f);
  marker->SetRingColor(gradient ? gradient->Evaluate(t) : Color::white());
}

void TargetScript::Park(const Ref<TargetScript>& marker) {
  if (TargetScript* m = marker.get()) StorageManager::NewDestroy(m->gameObject(), 0);
}

void TargetScript::SwitchTList() {
  // The old order is parked first, so the active list holds nothing but this aim's markers
  // afterwards.
  ClearActiveTargetList();
  // Walk a copy: a marker parked meanwhile leaves the lists without disturbing the walk.
  const std::vector<Ref<TargetScript>> made = std::move(newCreatedTList);
  newCreatedTList.clear();
  for (const Ref<TargetScript>& ref : made) {
    TargetScript* marker = ref.get();
    // A marker that was parked during the aim is dropped here instead of joining the shoot order.
    if (!marker || !marker->gameObject()->activeInHierarchy()) continue;
    activeTargetList.push_back(ref);
    if (Animator* anim = marker->selfAnim.get()) anim->SetTrigger(hash);
  }
}

void TargetScript::ClearActiveTargetList() {
  // The list is emptied into a local first, so a marker that leaves the static list while being
  // parked cannot upset this loop.
  const std::vector<Ref<TargetScript>> markers = std::move(activeTargetList);
  activeTargetList.clear();
  for (const Ref<TargetScript>& marker : markers) Park(marker);
}

void TargetScript::RemoveSpecificTarget(GameObject* enemy) {
  TargetScript* marker = FirstFollowing(activeTargetList, enemy);
  if (!marker) return;
  // Taken off the list before parking, so the list is right whenever OnDisable runs.
  Leave(activeTargetList, marker);
  StorageManager::NewDestroy(marker->gameObject(), 0);
}

void TargetScript::TargetComboLerp() {
  const Gradient* gradient = ComboGradient();
  // Six kills in the phase give 6 / 15 = 0.4 along the gradient.
  const Color c = gradient ? gradient->Evaluate(static_cast<float>(ActionTracker::killedEnemiesPhase) / kKillsToFull)
                           : Color::white();
  for (const Ref<TargetScript>& ref : activeTargetList)
    if (TargetScript* marker = ref.get()) marker->SetRingColor(c);
}

// Drops the references only; the markers themselves are not parked here.
void TargetScript::ForgetAllLists() {
  activeTargetList.clear();
  newCreatedTList.clear();
}
