/*
 * Prepares a loot token from an item code, then reveals it on demand. InitLootObject has to run
 * before ShowLootReveal: it stores the code, picture, text, gain and a hidden copy of the sparks,
 * and the reveal plays those sparks and hands the gain to the game-over panel. The tokens share
 * the static lootRevealGO list, which InitLootObject extends and EmptyLootRevealGO hides and
 * clears.
 */
#include "hub_ui/LootRevealScript.h"

#include "core/Calc_Helper.h"
#include "core/TextManager.h"
#include "hub/ButtonParameter.h"
#include "hub_ui/GameOverPanelScript.h"
#include "hub_ui/UIManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/OverlayAttachment.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/WorldGenManager.h"

namespace {
const bool kStaticsReset = [] {
  Engine::AddResetHook([] { LootRevealScript::lootRevealGO.clear(); });
  return true;
}();
bool Has(const std::string& code, const char* part) { return code.find(part) != std::string::npos; }
}  // namespace

int LootRevealScript::BonusKind(const std::string& code) {
  if (Has(code, "CURA")) return 0;
  if (Has(code, "CURC")) return 1;
  if (Has(code, "LIFB")) return 2;
  return -1;
}

// The marks are searched anywhere in the code and the first match wins. "_XL" does not contain
// "_L", so those two sizes cannot be confused.
std::string LootRevealScript::SizeSuffix(const std::string& code) {
  if (Has(code, "_S")) return "!";
  if (Has(code, "_M")) return "!!";
  if (Has(code, "_XL")) return "!!!!";
  if (Has(code, "_L")) return "!!!";
  return "";
}

void LootRevealScript::InitLootObject(const std::string& code) {
  const ButtonParameter* entry = ButtonParameter::Find(code);
  // An unknown code leaves the name and gain as they were, but the token still joins the list
  // below.
  if (!entry) {
    Log::Info("During loot creation, no BP found for: ", code);
  } else {
    talentName = code;
    if (entry->buttonType != ButtonType::Color) {
      if (entry->storedSprite.empty()) Log::Info("During loot creation, no Image found in: ", code);
      else if (linkedImage) linkedImage->SetSprite(entry->storedSprite);
    }
    if (entry->buttonType == ButtonType::Currency) {
      const std::string suffix = SizeSuffix(code);
      if (!suffix.empty()) {
        // A sized pack gets sparks and an amount: a gain of 120 with "_M" in the code reads
        // "+120!!". A code without a size gets a fixed text or keeps its own.
        InstantiateSelfPS(Has(code, "CURA") ? 0 : 1);
        if (linkedText) linkedText->SetText("+" + std::to_string(entry->CurrencyGain()) + suffix);
      } else if (linkedText) {
        if (Has(code, "CLOB")) linkedText->SetText(TextManager::GetText("LUCKB_TEXT"));
        else if (Has(code, "LIFB")) linkedText->SetText(TextManager::GetText("LIFEB_TEXT"));
      }
      // Set apart from the text, so a currency code without a size still carries its gain to the
      // reveal.
      if (Has(code, "CURA") || Has(code, "CURC")) numberGain = entry->CurrencyGain();
      else if (Has(code, "LIFB")) numberGain = 1;
    }
    gameObject()->SetActive(false);
  }
  lootRevealGO.push_back(this);
}

void LootRevealScript::InstantiateSelfPS(int partType) {
  if (partType < 0 || partType >= static_cast<int>(currencyParticleSystems.size())) return;
  ParticleSystem* sparks = currencyParticleSystems[partType].get();
  const Camera* camera = Camera::main();
  if (!sparks || !camera) return;
  // The token's position is carried onto a plane at the camera's z plus 7; with the camera at z
  // -10 the sparks sit at z -3.
  const Vector3 at =
      Calc_Helper::GetWorldPositionOnPlane3D(transform().position(), camera->transform().position().z + kSparksDepth);
  GameObject* copy = Instantiate(sparks->gameObject(), at, Quaternion::identity(), WorldGenManager::TMPObjects());
  if (!copy) return;
  copy->SetActive(false);
  // Drawn over the panel with its token, only while the token shows.
  if (OverlayAttachment* attachment = copy->GetComponent<OverlayAttachment>()) attachment->panel = gameObject();
  selfPS = copy->GetComponent<ParticleSystem>();
}

void LootRevealScript::ShowLootReveal() {
  if (ParticleSystem* sparks = selfPS.get()) {
    sparks->gameObject()->SetActive(true);
    sparks->Play();
  }
  // A code of kind -1, such as an item that is no currency or life, is revealed without touching
  // the panel's counters.
  const int kind = BonusKind(talentName);
  if (!talentName.empty() && kind >= 0) {
    UIManager* ui = UIManager::instance.get();
    if (GameOverPanelScript* panel = ui ? ui->gameOverPanel.get() : nullptr) panel->CallBonusIncrementation(kind, numberGain);
  }
  gameObject()->SetActive(true);
}

void LootRevealScript::EmptyLootRevealGO() {
  for (const Ref<LootRevealScript>& token : lootRevealGO)
    if (token) token->gameObject()->SetActive(false);
  lootRevealGO.clear();
}
