/*
 * Runs a reward chest from set-up to the last popped token. InitChest dresses the chest for its
 * rarity, creates a loot token per code and starts the delayed reveal; ChestOpen then plays the
 * opening, starts the token sequence and tells the game-over panel. The chest's own Image doubles
 * as its state: enabled means closed, disabled means opened. InitChest must therefore run before a
 * chest can be opened again.
 */
#include "hub_ui/ChestObjectScript.h"

#include <algorithm>

#include "core/Calc_Helper.h"
#include "hub_ui/GameOverPanelScript.h"
#include "hub_ui/LootRevealScript.h"
#include "hub_ui/UIManager.h"
#include "platform/Operations.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "run/ActionTracker.h"

int ChestObjectScript::ClampRarity(int rarity) { return std::clamp(rarity, 0, 3); }

void ChestObjectScript::InitChest(const std::vector<std::string>& codes, int rarity) {
  chestLootString = codes;
  shownRarity = ClampRarity(rarity);
  // A rarity beyond the end of the colour list keeps the glow's present colour; the sprite below
  // follows the same rule.
  if (linkPS && shownRarity < static_cast<int>(chestPSColor.size()))
    if (Image* glow = linkPS->GetComponent<Image>()) glow->SetColor(chestPSColor[shownRarity]);
  if (GameObject* model = linkedModel.get()) {
    if (model->childCount() > 0 && shownRarity < static_cast<int>(chestModel.size()))
      if (SpriteRenderer* look = model->GetChild(0)->GetComponent<SpriteRenderer>()) look->SetSprite(chestModel[shownRarity]);
    // Under the chest on its plane in front of the camera (its attachment keeps it there).
    if (const Camera* camera = Camera::main()) {
      // The plane is given as a world z, so a camera at z -10 asks for the plane at z -7.
      const Vector3 at = Calc_Helper::GetWorldPositionOnPlane3D(transform().position(),
                                                                camera->transform().position().z + kModelDepth);
      model->transform().SetPosition(at + Vector3(0, kModelRise, 0));
    }
  }
  if (Image* image = GetComponent<Image>()) image->SetEnabled(true);
  if (Button* button = GetComponent<Button>()) button->SetEnabled(true);
  lootRevealList.clear();
  UIManager* ui = UIManager::instance.get();
  // A code that yields no token is skipped, so this list can be shorter than the codes, and it
  // stays empty without a UIManager.
  for (const std::string& code : chestLootString)
    if (LootRevealScript* token = ui ? ui->CreateLootObject(code) : nullptr) lootRevealList.push_back(token);
  StartTask("RevealChest", RevealChest());
}

Task ChestObjectScript::RevealChest() {
  // The chests of a row pop in at slightly different moments.
  co_await WaitRealSeconds(Random::Range(0.1f, 0.5f));
  if (GameObject* model = linkedModel.get()) {
    // Rebinding while the model is still hidden returns its animator to the starting pose before
    // the player sees it.
    if (Animator* animator = model->GetComponent<Animator>()) animator->Rebind();
    model->SetActive(true);
  }
  if (linkedGlow) linkedGlow->SetActive(true);
}

// A chest without an Image counts as opened, so tapping it does nothing.
bool ChestObjectScript::IsOpened() const {
  const Image* image = GetComponent<Image>();
  return !image || !image->enabled();
}

void ChestObjectScript::ChestOpen() {
  // The Image is disabled further down, so a second tap stops here and the chest is tallied once.
  if (IsOpened()) return;
  if (ActionTracker* tally = ActionTracker::instance.get()) tally->IncreaseOpenedChest();
  if (linkedGlow) linkedGlow->SetActive(false);
  if (Image* image = GetComponent<Image>()) image->SetEnabled(false);
  if (Button* button = GetComponent<Button>()) button->SetInteractable(false);
  StartTask("ShowLootObject", ShowLootObject());
  if (GameObject* model = linkedModel.get())
    if (Animator* animator = model->GetComponent<Animator>()) animator->SetTrigger("OnClick");
  UIManager* ui = UIManager::instance.get();
  // Called after the Image is disabled, so this chest already reads as opened when the panel
  // checks.
  if (GameOverPanelScript* panel = ui ? ui->gameOverPanel.get() : nullptr) panel->CheckIfChestsAreOpen();
}

Task ChestObjectScript::ShowLootObject() {
  co_await WaitSeconds(kFirstTokenSeconds);
  // Token i pops 0.8 + 0.1 * i seconds after the tap, the third at about 1.0; a token that no
  // longer exists ends the whole sequence.
  for (size_t i = 0; i < lootRevealList.size(); ++i) {
    LootRevealScript* token = lootRevealList[i].get();
    if (!token) co_return;
    token->ShowLootReveal();
    co_await WaitSeconds(kNextTokenSeconds);
  }
}

void ChestObjectScript::OnDisable() {
  // The model is a separate world object, so it has to be hidden explicitly when the chest is
  // disabled.
  if (GameObject* model = linkedModel.get(); model && model->activeSelf()) model->SetActive(false);
}

GAME_OPERATION(ChestObjectScript, ChestOpen);
