// The welcome gift as a new player meets it: a button in the base view of the first hub,
// tapped by a finger, gives 500 of currency A, 3 lives and the hull SHSK02, saves, opens the
// gift's help entry, plays its two bursts over the currency display and goes; a second hub of the same save has no button, and a tap where it
// stood gives nothing more.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/SavableManager.h"
#include "hub/ButtonParameter.h"
#include "hub_ui/UIManager.h"
#include "platform/Operations.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/OverlayAttachment.h"
#include "run/WorldGenManager.h"
#include "tests/hub_ui/TappedHubFixture.h"
#include "tests/support/ScreenPicture.h"

namespace {

using SM = SavableManager;
using Rgb = ScreenPicture::Rgb;

constexpr Rgb kWhite{0xff, 0xff, 0xff};

class WelcomeGiftTest : public TappedHubTest {
protected:
  // A new player's record, named and past the tutorial, in a loaded hub.
  void NewPlayersHub() {
    UseRecord(120, "AUTO03");
    SM::SetPlayerName("Nova");
    SM::SetTutorialState(2);
    SM::SetBonusLifeAmount(1);
    LoadedHub();
  }
  static bool GiftShown() {
    const UIManager* ui = UIManager::instance.get();
    return ui && ui->welcomeGiftButton && ui->welcomeGiftButton->gameObject()->activeInHierarchy();
  }
  // The gift's bursts playing under the run's temporary objects: "WelcomeBurst" copies.
  static std::vector<ParticleSystem*> Bursts() {
    std::vector<ParticleSystem*> found;
    for (GameObject* child : WorldGenManager::TMPObjects()->Children())
      if (child->name().rfind("WelcomeBurst", 0) == 0)
        if (auto* sparks = child->GetComponent<ParticleSystem>()) found.push_back(sparks);
    return found;
  }
  // The save as the file holds it now (the record in play is kept aside meanwhile).
  static PlayerSettings SavedRecord() {
    std::unique_ptr<PlayerSettings> live = std::move(SM::PlayerData);
    SM::LoadData(kSaveFile, "localData.binary");
    const PlayerSettings saved = SM::PlayerData ? *SM::PlayerData : PlayerSettings{};
    SM::PlayerData = std::move(live);
    return saved;
  }
  ScreenPicture picture;
};

TEST_F(WelcomeGiftTest, ATapOnTheFirstHubsGiftButtonGivesTheGiftOnceAndSavesIt) {
  ASSERT_TRUE(picture.open());
  NewPlayersHub();
  ASSERT_TRUE(WholeBaseView());
  ASSERT_TRUE(GiftShown()) << "a new player's hub has no gift to take";
  GameObject* gift = UIManager::instance->welcomeGiftButton->gameObject();
  ASSERT_TRUE(picture.Take());
  EXPECT_GT(picture.Count(kWhite, *gift, 0, 60), 30) << "the gift's caption is not drawn";

  Tap("WelcomeGiftButton");
  EXPECT_EQ(SM::CurrencyA(), 620);
  EXPECT_EQ(SM::BonusLifeAmount(), 4);
  EXPECT_EQ(ButtonParameter::Find("SHSK02")->TalentLevel(), 1);
  EXPECT_TRUE(IsOpen("Canvas_Help")) << "the gift's help entry";
  EXPECT_FALSE(GiftShown()) << "the button stays after the gift";
  // Two bursts over the currency A display, the second to its left, drawn over the top bar.
  const std::vector<ParticleSystem*> bursts = Bursts();
  ASSERT_EQ(bursts.size(), 2u);
  for (const ParticleSystem* burst : bursts) {
    EXPECT_GT(burst->particleCount(), 0) << burst->gameObject()->name();
    const auto* attachment = burst->GetComponent<OverlayAttachment>();
    ASSERT_NE(attachment, nullptr);
    EXPECT_TRUE(attachment->PanelShown()) << "a burst not drawn over the top bar";
    EXPECT_NEAR(burst->transform().position().z, Camera::main()->transform().position().z + 7, 1e-3f);
  }
  const ParticleSystem* left = bursts[0]->gameObject()->name().find("Left") != std::string::npos ? bursts[0] : bursts[1];
  const ParticleSystem* right = left == bursts[0] ? bursts[1] : bursts[0];
  EXPECT_LT(left->transform().position().x, right->transform().position().x);
  // The file holds the gift at once.
  const PlayerSettings saved = SavedRecord();
  EXPECT_TRUE(saved.welcomeGift);
  EXPECT_EQ(saved.amountCurrencyA, 620);
  EXPECT_EQ(saved.bonusLifeAmount, 4);
  const std::string colours = saved.stringWeaponColors.value_or("");
  EXPECT_NE(colours.find("SHSK0201"), std::string::npos) << colours;

  // The same save comes back to the hub: no button, and the operation bound to it, called
  // again, gives nothing.
  ResetProcessState();
  LoadedHub();
  EXPECT_FALSE(GiftShown());
  Operations::Call(*UIManager::instance->gameObject(), "OnClickWelcomeGift", OpArg());
  EXPECT_TRUE(Bursts().empty()) << "a gift already had plays its bursts again";
  EXPECT_EQ(SM::CurrencyA(), 620);
  EXPECT_EQ(SM::BonusLifeAmount(), 4);
  EXPECT_EQ(ButtonParameter::Find("SHSK02")->TalentLevel(), 1);
}

}  // namespace
