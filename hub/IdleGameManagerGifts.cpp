// The hub controller's player level with the gifts of each new level, the welcome gifts and
// the conversion of a save of the first format.
#include <initializer_list>
#include <string>
#include <vector>

#include "core/Calc_Helper.h"
#include "core/SavableManager.h"
#include "hub/ButtonParameter.h"
#include "hub/CurrencySum.h"
#include "hub/DescriptionStorer.h"
#include "hub/IdleGameManager.h"
#include "hub/TalentOrganiser.h"
#include "hub_ui/UIManager.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/OverlayAttachment.h"
#include "platform/ui/Image.h"
#include "platform/Operations.h"
#include "run/TutorialUIManager.h"
#include "run/WorldGenManager.h"

// The welcome gifts are bound to controls of the hub's interface.
GAME_OPERATION(IdleGameManager, CallWelcomePackage);
GAME_OPERATION(IdleGameManager, CallWelcomePackageFacebook);

namespace {

// +1 on the entry with that code; nothing when it is not registered.
void Gift(const char* code) {
  if (ButtonParameter* entry = ButtonParameter::Find(code)) TalentOrganiser::ProvideUpgrade(*entry);
}

// Turret k carries a Bolter and the ship gets one more turret.
void GiftTurret(int k) {
  ButtonParameter* turrets = ButtonParameter::Find("TURR");
  if (!turrets) return;
  SavableManager::SetTypeOfWeapon(k, "Bolter");
  TalentOrganiser::ProvideUpgrade(*turrets);
}

void SetBadges(std::initializer_list<size_t> flags) {
  std::vector<bool>* badges = SavableManager::NewsDisplay();
  if (!badges) return;
  for (size_t flag : flags) {
    if (flag < badges->size()) (*badges)[flag] = true;
    else Log::Warn("IdleGameManager: the save has no badge flag ", flag);
  }
}

}  // namespace

void IdleGameManager::UpdateLevel(bool levelUpRoutine) {
  const int previous = playerCurrentLevel;
  int level = 0;
  float fraction = 0;
  CurrentGameLevelCalculation(level, fraction);
  UIManager* ui = UIManager::instance.get();
  if (ui) ui->UpdatePlayerLevelGraphics(level, fraction);
  if (level > previous && levelUpRoutine) {
    LevelUpGain(level);
    if (ui) ui->CallLevelUpPanel(level);
  }
}

void IdleGameManager::LevelUpGain(int newLevel) {
  Log::Info("Level UP! to level ", newLevel);
  switch (newLevel) {
    case 2:
      Gift("DRQT");
      DescriptionStorer::UpdateAllDescStore();
      Gift("EL03");
      DescriptionStorer::UpdateAllDescStore();
      SetBadges({0, 5});
      break;
    case 3:
      GiftTurret(2);
      Gift("EL06");
      DescriptionStorer::UpdateAllDescStore();
      if (TutorialUIManager* tutorial = TutorialUIManager::instance.get()) tutorial->hasPassedGravitonTuto = false;
      SetBadges({1, 5});
      break;
    case 4:
      GiftTurret(3);
      SetBadges({2, 5});
      break;
    case 5:
      SetBadges({5});
      break;
    case 6:
      GiftTurret(4);
      SetBadges({3, 5});
      break;
    case 7:
      GiftTurret(5);
      Gift("DRSK06");
      SetBadges({9, 4, 5});
      break;
    case 8:
      SetBadges({5});
      break;
    case 9:
      Gift("DRSK08");
      SetBadges({9, 5});
      break;
    case 10:
      Gift("DRSK07");
      SetBadges({9, 5});
      break;
    case 11:
      Gift("SHSK16");
      SetBadges({9});
      break;
    default:
      break;
  }
}

namespace {
// A copy of `burst` played at the interface point `at` (an overlay canvas's units are the
// screen's), on the plane 7 units in front of the camera, under the run's temporary objects,
// drawn in the pass of the widget `over`.
void PlayWelcomeBurst(const Ref<ParticleSystem>& burst, const Vector3& at, GameObject* over) {
  const ParticleSystem* source = burst.get();
  const Camera* camera = Camera::main();
  if (!source || !camera) return;
  const Vector3 world = Calc_Helper::GetWorldPositionOnPlane3D(at, camera->transform().position().z + 7);
  GameObject* copy = Instantiate(source->gameObject(), world, Quaternion::identity(), WorldGenManager::TMPObjects());
  if (!copy) return;
  if (auto* attachment = copy->GetComponent<OverlayAttachment>()) attachment->panel = over;
  copy->SetActive(true);
  if (auto* sparks = copy->GetComponent<ParticleSystem>()) sparks->Play();
}
}  // namespace

void IdleGameManager::CallWelcomePackage() {
  if (SavableManager::WelcomeGift()) return;
  SavableManager::SetWelcomeGift(true);
  SavableManager::SetCurrencyA(CurrencySum::Add(SavableManager::CurrencyA(), 500));
  SavableManager::SetBonusLifeAmount(CurrencySum::Add(SavableManager::BonusLifeAmount(), 3));
  Gift("SHSK02");
  SavableManager::SaveData();
  if (UIManager* ui = UIManager::instance.get()) {
    ui->UpdateUserInterface();
    ui->CallHelp(8);
    // Two bursts over the currency A display, the second 300 units to its left.
    if (const Image* display = ui->upBarCurrencyImage.get()) {
      const Vector3 at = display->transform().position();
      PlayWelcomeBurst(ui->resAPSOnBuy_1Burst, at, display->gameObject());
      PlayWelcomeBurst(ui->resAPSOnBuy_1Burst_, at - Vector3(300, 0, 0), display->gameObject());
    }
  }
}

void IdleGameManager::CallWelcomePackageFacebook() {
  // Once per save: the gift is the drone skin "DRSK05".
  ButtonParameter* skin = ButtonParameter::Find("DRSK05");
  if (!skin || skin->TalentLevel() != 0) {
    Log::Info("IdleGameManager: the social page's gift is already given or has no skin entry");
    return;
  }
  TalentOrganiser::ProvideUpgrade(*skin);
  SavableManager::SetCurrencyA(CurrencySum::Add(SavableManager::CurrencyA(), 500));
  UIManager* ui = UIManager::instance.get();
  if (ui) ui->UpdateUserInterface();
  SavableManager::SaveData();
  if (ui) ui->CallHelp(15);
}

void IdleGameManager::OldResourceConversion() {
  const int oldA = SavableManager::CurrencyA();
  const int oldB = SavableManager::CurrencyB();
  const int newA = oldA / 15;
  const int newB = CurrencySum::Saturate(static_cast<double>(oldB) * 240.0);
  const int total = CurrencySum::Add(newA, newB);
  UIManager* ui = UIManager::instance.get();
  if (ui) ui->CallPanelResConversion(oldA, newA, oldB, newB, total);
  SavableManager::SetCurrencyB(0);
  SavableManager::SetCurrencyA(total);
  SavableManager::SetGameVersion(1);
  SavableManager::SaveData();
  if (ui) ui->UpdateRessources(0, 0);
}
