/*
 * Turns the values and requests of the running game into counters, gauges, colours, animator
 * triggers and objects shown or hidden. Start fills the fields from named scene objects and sets
 * the opening look; after that the display changes mainly when another class calls it. The callers
 * keep the real game values, and the shown fields hold copies of the last ones passed in.
 * References are tested before use, so a scene without some element loses that element and the
 * rest goes on working. A full special gauge leads on from its update to the ultra-beam button,
 * and the phase signs, screens and chest icons are chosen by index.
 */
#include "run/ArcadeUIManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/AudioManager.h"
#include "core/CameraScript.h"
#include "core/DigitSprite.h"
#include "core/GaugeSprite.h"
#include "core/SavableManager.h"
#include "core/TextManager.h"
#include "platform/Log.h"
#include "platform/Singleton.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/ArcadeGameManager.h"
#include "run/HealthBarScript.h"
#include "run/InGame_StartMenuScript.h"
#include "run/TerrainTrigger.h"
#include "run/WorldGenManager.h"
#include "core/StorageManager.h"
#include "combat/Ship_Behaviour.h"

namespace {

// An empty reference is skipped, so callers can pass fields that were never filled.
void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

// The object of that name when one shows; a field already set stays when none does.
template <class T>
void FindInto(Ref<T>& field, const char* name) {
  // An object that is found but carries no T also leaves the field as it was.
  if (GameObject* found = GameObject::Find(name))
    if (T* component = found->GetComponent<T>()) field = component;
}

// For fields that hold the object itself. As a non-template overload it is preferred for
// Ref<GameObject>, so no component is looked up.
void FindInto(Ref<GameObject>& field, const char* name) {
  if (GameObject* found = GameObject::Find(name)) field = found;
}

// Text keys by phase number. Their order must match indicGOs and indicLine, which
// SwitchPhaseIndicator indexes with the same number.
constexpr const char* kIndicLines[3] = {"LINE_READY", "LINE_AIMING", "LINE_FIREING"};

}  // namespace

void ArcadeUIManager::Awake() { ClaimSingleton(instance, this); }

void ArcadeUIManager::Update() { UpdateProgressBar(); }

bool ArcadeUIManager::UpdateProgressBar() const {
  return SpaceShipManager::instance && WorldGenManager::instance;
}

// Works in three passes whose order counts: screens are centred and reset, fields are filled by
// name, then elements are hidden. Hiding first would break the lookups, because GameObject::Find
// passes over inactive objects.
void ArcadeUIManager::Start() {
  for (const Ref<Canvas>& canvas : subCanvas)
    if (Canvas* c = canvas.get()) {
      if (auto* rect = c->GetComponent<RectTransform>()) rect->SetAnchoredPosition(Vector2(0, 0));
      c->SetEnabled(false);
    }
  // Entry 1 of subCanvas is the playing display; WhiteScreenDisplay switches to entry 0 later.
  ChangeScreen(1);

  FindInto(boostButton, "BoostButton_Object");
  FindInto(scoreObjectDigit, "Score_Object");
  FindInto(comboObjectDigit, "Combo_Object");
  FindInto(ResAObjectDigit, "ResourceA_Object");
  FindInto(healthBarGauge, "HealthBar_Object");
  FindInto(ultraBeamGauge, "UltraBeamBar_Object");
  // Unlike the lookups around it, this one runs only for an empty field: a counter assigned
  // beforehand is kept even when an object of that name shows.
  if (!distanceObjectDigit) FindInto(distanceObjectDigit, "Distance_Object");
  FindInto(bandeNoireGO, "BandeNoire_Object");
  FindInto(iemButton, "IEMButton");
  FindInto(iemGaugeToFill, "GaugeEmpty_IEM");
  FindInto(specialBoostButton, "SpecialBoostButton_Object");
  FindInto(specialBoostGaugeToFill, "GaugeEmpty_SpecialBoost");
  FindInto(warningGO, "WarningWall_GO");
  FindInto(redScreenGO, "RedScreen_Object");
  FindInto(continueScreenGO, "ContinueScreen_Object");
  FindInto(pauseScreenGO, "PauseMenu_Object");
  FindInto(currentBonusUI, "CurrentActiveBonus_GO");
  FindInto(currentBonusUI2, "CurrentActiveBonus2_GO");
  FindInto(currentBonusTextGOParent, "BonusText_Object_Parent");
  FindInto(currentBonusTextGO, "BonusText_Object");
  FindInto(BiomeTextBarGO, "BiomeTextBar");
  FindInto(MissionStartGO, "StartTextBar");
  FindInto(cloverSymbolGO, "CloverSprite");
  FindInto(lifeSymbolGO, "LifeSprite");
  FindInto(comboTimer, "TimerCombo");
  // The label is the bar's fourth child, hence the need for more than three. With fewer,
  // BiomeTextBarText is left as it was.
  if (GameObject* bar = BiomeTextBarGO.get(); bar && bar->childCount() > 3)
    BiomeTextBarText = bar->GetChild(3)->GetComponent<Text>();
  // Both gauges start empty; FillIemButton and FillSpecialBoosterButton set them during the run.
  if (Image* fill = iemGaugeToFill.get()) fill->SetFillAmount(0);
  if (Image* fill = specialBoostGaugeToFill.get()) fill->SetFillAmount(0);

  Show(specialBoostButton, false);
  Show(iemButton, false);
  Show(continueScreenGO, false);
  DisplayUltraBeamGauge(false);
  DisplayUltraBeamButton(false);
  Show(comboTimer, false);
  // UpdateComboGraphic brings the counter back at the first combo above 0.
  if (DigitSprite* combo = comboObjectDigit.get()) combo->gameObject()->SetActive(false);
  Show(currentBonusUI, false);
  Show(currentBonusUI2, false);
  Show(currentBonusTextGOParent, false);
  Show(warningGO, false);
  Show(BiomeTextBarGO, false);
  // Passing false hides the menu without its sound, which plays only on showing.
  DisplayPauseScreen(false);
  Show(cloverSymbolGO, false);
  Show(lifeSymbolGO, false);
  Show(MissionStartGO, false);
  InitialChestColors();
  Show(warningGameOverGO, false);
  Show(redScreenGO, false);
  // The camera's own flames replace a preset flamesOnCam when its script has some; otherwise the
  // field stays.
  if (GameObject* camera = GameObject::MainCamera())
    if (auto* script = camera->GetComponent<CameraScript>(); script && script->flamesOnCamera)
      flamesOnCam = script->flamesOnCamera;
}

// All screens go off before the requested one comes on, so switching never leaves the previous one
// enabled. An index outside subCanvas, such as -1, leaves them all off, yet it is still recorded
// in screen.
void ArcadeUIManager::ChangeScreen(int index) {
  screen = index;
  for (const Ref<Canvas>& canvas : subCanvas)
    if (Canvas* c = canvas.get()) c->SetEnabled(false);
  if (index >= 0 && static_cast<size_t>(index) < subCanvas.size())
    if (Canvas* c = subCanvas[index].get()) c->SetEnabled(true);
}

// --- phase indicator and black bands ---

void ArcadeUIManager::SwitchPhaseIndicator(int phaseType) {
  // Recorded before the range check, so the field can hold a value that has no sign, for instance
  // 4 after DisplayIndic(false).
  phaseIndicator = phaseType;
  for (const Ref<Animator>& indic : indicGOs)
    if (Animator* a = indic.get()) a->gameObject()->SetActive(false);
  if (phaseType < 0 || phaseType > 2) return;
  std::string& line = indicLine[phaseType];
  // Each line is fetched on first use and then kept. A later change in what TextManager returns is
  // not picked up, unless the kept line was empty.
  if (line.empty()) line = TextManager::GetText(kIndicLines[phaseType]);
  if (Text* text = phaseIndicText.get()) text->SetText(line);
  if (Animator* a = indicGOs[phaseType].get()) {
    a->gameObject()->SetActive(true);
    // The firing sign keeps playing where it was.
    if (phaseType != 2) a->Rebind();
  }
}

void ArcadeUIManager::DisplayIndic(bool state) {
  if (Text* text = phaseIndicText.get()) text->gameObject()->SetActive(state);
  // Turning the indicator on starts it at ready, not at the phase last shown. 4 lies outside 0 to
  // 2, so it hides the three signs.
  SwitchPhaseIndicator(state ? 0 : 4);
}

void ArcadeUIManager::SetBandeNoire(bool state) {
  // Recorded even when there are no bands or no animator to move.
  bandeNoire = state;
  if (GameObject* bands = bandeNoireGO.get())
    if (auto* animator = bands->GetComponent<Animator>()) animator->SetBool("Visible", state);
}

// --- counters ---

int ArcadeUIManager::NumberCount(int points) {
  // The length of the decimal text gives the count: 7 gives 1, 42 gives 2, and both 250 and 98000
  // give 3.
  return std::min(3, static_cast<int>(std::to_string(points).size()));
}

void ArcadeUIManager::UpdateScore(int points) {
  // Set before the counter is tested, so shownScore is right even with no counter on screen.
  shownScore = points;
  DigitSprite* score = scoreObjectDigit.get();
  if (!score) return;
  score->ChangeDigit(points);
  if (auto* animator = score->GetComponent<Animator>()) {
    // The width goes in before the trigger, so the transition that Increase sets off already sees
    // the new NumberCount.
    animator->SetInteger("NumberCount", NumberCount(points));
    animator->SetTrigger("Increase");
  }
}

void ArcadeUIManager::UpdateResA(int amount) {
  shownResA = amount;
  if (DigitSprite* resA = ResAObjectDigit.get()) resA->ChangeDigit(amount);
}

void ArcadeUIManager::UpdateDistance(float distance) {
  shownDistance = distance;
  // The cast drops the fraction, so 129.9 shows as 129, while shownDistance keeps the full value.
  if (DigitSprite* counter = distanceObjectDigit.get()) counter->ChangeDigit(static_cast<int>(distance));
}

void ArcadeUIManager::UpdateComboGraphic(int combo) {
  shownCombo = combo;
  DigitSprite* counter = comboObjectDigit.get();
  if (!counter) return;
  // A combo of 0 hides the counter but does not end the method: size and colours still go back to
  // the base look, ready for the next combo.
  counter->gameObject()->SetActive(combo > 0);
  // The counter warms up and grows at 6, 12 and 20.
  int tier = combo >= 20 ? 3 : combo >= 12 ? 2 : combo >= 6 ? 1 : 0;
  // Indexed by tier, like comboColors. A combo of 13 is tier 2, so it is drawn at 1.4 times the
  // size with comboColors[2].
  static constexpr float kScales[4] = {1, 1.2f, 1.4f, 1.6f};
  // At tier 0 the highlight is plain white, because comboColors[0] is the disable colour for every
  // tier.
  counter->highlightColor = tier == 0 ? Color::white() : comboColors[tier];
  counter->disableColor = comboColors[0];
  counter->transform().SetLocalScale(Vector3(kScales[tier], kScales[tier], kScales[tier]));
  counter->ChangeDigit(combo);
  // Falling back to 0 plays no Increase animation.
  if (combo != 0)
    if (auto* animator = counter->GetComponent<Animator>()) animator->SetTrigger("Increase");
}

// --- gauges ---

void ArcadeUIManager::UpdateUltraBeambar(float percent) {
  shownUltraBeam = percent;
  if (GaugeSprite* gauge = ultraBeamGauge.get()) gauge->UpdateGauge(percent, 1);
  // The negated test also stops a NaN, which percent < 1 would let through.
  if (!(percent >= 1)) return;
  // In this tutorial state a full gauge also places a tutorial trigger 2 units further along x
  // than the ship: a ship at 40 puts it at 42. With no ship the position counts as 0.
  if (SavableManager::TutorialState() == 3) {
    SpaceShipManager* ships = SpaceShipManager::instance.get();
    Player_Stat* ship = ships ? ships->spaceShipInstance.get() : nullptr;
    const float x = ship ? ship->transform().position().x : 0.0f;
    TerrainTrigger::CreateTrigger("Tuto10_SpecialBeam", Vector3(x + 2, 0, 0));
  }
  // Runs on each update that reports 1 or more, not just on the first.
  UltraBeamGaugeFull();
}

void ArcadeUIManager::DisplayUltraBeamGauge(bool state) {
  if (GaugeSprite* gauge = ultraBeamGauge.get()) gauge->gameObject()->SetActive(state);
}

void ArcadeUIManager::UpdateHealthBar(float percent) {
  if (GaugeSprite* gauge = healthBarGauge.get()) gauge->UpdateGauge(percent, 1);
}

void ArcadeUIManager::DisplayRedScreen(bool enableRedScreen) {
  Log::Info("Red Screen:", enableRedScreen ? "True" : "False");
  Show(redScreenGO, enableRedScreen);
}

// --- chests ---

void ArcadeUIManager::ColorChest(int chestIndex, int chestRarity) {
  // Slot and rarity are each checked against their own list, so a bad number changes no colour.
  if (chestIndex < 0 || static_cast<size_t>(chestIndex) >= chestsIconsToColor.size()) return;
  if (chestRarity < 0 || static_cast<size_t>(chestRarity) >= chestsIconsColor.size()) return;
  if (GameObject* icon = chestsIconsToColor[chestIndex].get())
    if (auto* image = icon->GetComponent<Image>()) image->SetColor(chestsIconsColor[chestRarity]);
}

void ArcadeUIManager::InitialChestColors() {
  // Entry 4 is the empty-slot colour. With fewer than five colours ColorChest refuses it and the
  // icons keep their look.
  for (size_t i = 0; i < chestsIconsToColor.size(); ++i) ColorChest(static_cast<int>(i), 4);
}

// --- overlays and buttons ---

void ArcadeUIManager::DisplayPauseScreen(bool shown) {
  pauseScreenShown = shown;
  if (shown) AudioManager::Play("ContinueMenu");
  Show(pauseScreenGO, shown);
}

void ArcadeUIManager::DisplayCloverSymbol(bool shown) { Show(cloverSymbolGO, shown); }
void ArcadeUIManager::DisplayLifeSymbol(bool shown) { Show(lifeSymbolGO, shown); }

void ArcadeUIManager::DisplayComboTimer(bool shouldBeDisplayed) {
  GameObject* timer = comboTimer.get();
  if (!timer) return;
  // Switched off and on again to restart its animation.
  if (shouldBeDisplayed && timer->activeSelf()) timer->SetActive(false);
  timer->SetActive(shouldBeDisplayed);
}

// Used as a pair around the start menu: DisplayStartMenu hides these two elements and
// CloseStartMenu shows them again.
void ArcadeUIManager::DisplayDuringStart(bool state) {
  Show(pauseButtonGO, state);
  if (DigitSprite* distance = distanceObjectDigit.get()) distance->gameObject()->SetActive(state);
}

void ArcadeUIManager::DisplayBoostButton(bool isActive, int numberOfButtons) {
  for (size_t i = 0; i < boostButtons.size(); ++i)
    Show(boostButtons[i], isActive && static_cast<int>(i) <= numberOfButtons);
  // The single boost button follows isActive alone, whatever the number passed.
  Show(boostButton, isActive);
}

void ArcadeUIManager::DisplayStartMenu(const std::string& /*desc*/, int numberOfBoost) {
  InGame_StartMenuScript* menu = InGame_StartMenuScript::instance.get();
  if (menu) {
    menu->gameObject()->SetActive(true);
    menu->AdaptStartMenu(numberOfBoost);
  }
  DisplayDuringStart(false);
  // CloseStartMenu does not undo this; the phase text comes back with DisplayIndic(true).
  DisplayIndic(false);
}

void ArcadeUIManager::LockStartMenuBoost() {
  if (InGame_StartMenuScript* menu = InGame_StartMenuScript::instance.get()) menu->CantClickOtherBoost();
}

void ArcadeUIManager::CloseStartMenu() {
  DisplayDuringStart(true);
  if (InGame_StartMenuScript* menu = InGame_StartMenuScript::instance.get()) menu->CloseStartMenu();
}

// --- enemy health bars ---

void ArcadeUIManager::AssignHealthBar(Ship_Behaviour* enemyToAssign) {
  GameObject* bar = healthBarTemplate.get();
  if (!enemyToAssign || !bar) return;
  // The copy starts where the enemy stands, and AttachHealthBar then ties it to that enemy.
  GameObject* copy = StorageManager::NewInstantiate(bar, enemyToAssign->transform().position(), Quaternion::identity(),
                                                    WorldGenManager::TMPObjects());
  auto* script = copy ? copy->GetComponent<HealthBarScript>() : nullptr;
  if (!script) return;
  script->AttachHealthBar(enemyToAssign);
  HealthBarScript::GetHealthBar(script, enemyToAssign);
}
