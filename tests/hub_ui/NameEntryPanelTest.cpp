/*
 * Drives the name panel as a player would, with keys sent to the selected field and presses on the
 * validate button, then checks the saved name and what the hub does next. The fixture builds the
 * world, the panel and the interface in that order, and TypeName opens the panel when it is
 * closed. A validated name takes one of two paths: a rename goes back to the hub, a first name
 * launches the tutorial run. The last tests tap the welcome spot instead, where a tap count and a
 * pause decide whether the gift is given.
 */
#include <gtest/gtest.h>

#include "content/NameEntryContent.h"
#include "core/CanvasScript.h"
#include "hub/CatalogueFixture.h"
#include "hub/IdleGameManager.h"
#include "hub_ui/HubUiFixture.h"
#include "hub_ui/NameEntryPanel.h"
#include "hub_ui/UIManager.h"
#include "platform/input/TextInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {

class NameEntryPanelTest : public HubUiTest {
protected:
  void SetUp() override {
    HubUiTest::SetUp();
    WorldWithMissions();
    entry = NameEntryContent::AddNameEntry();
    ui = Interface();
  }
  InputField* Field() const { return entry->inputNameField.get(); }
  Button* Validate() const { return entry->validateName.get(); }
  // Types the whole name afresh through the keyboard path.
  void TypeName(const std::string& name) {
    // A panel already open is left as it is, so a test can type several names in a row; otherwise
    // two steps let the canvas come up first.
    if (!PanelShown()) {
      entry->OpenInputNameCanvas();
      Step(2);
    }
    // Keys carry no target and go to the selected object, so the field must be selected first, or
    // the backspace loop below would never empty it.
    EventSystem::SetSelectedGameObject(Field()->gameObject());
    while (!Field()->text().empty()) TextInput::Press(TextInput::Key::Backspace);
    TextInput::Type(name);
  }
  // Needs the panel to exist, unlike IsOpen, which reports a missing panel as closed.
  bool PanelShown() const { return CanvasScript::Find(NameEntryPanel::kPanel)->canvas->enabled(); }

  static bool IsOpen(const std::string& panel) {
    CanvasScript* p = CanvasScript::Find(panel);
    return p && p->canvas && p->canvas->enabled();
  }

  NameEntryPanel* entry = nullptr;
  UIManager* ui = nullptr;
};

TEST_F(NameEntryPanelTest, ValidateNeedsTwoCharactersAndNoRefusedWord) {
  // Length is measured in UTF-16 units, not bytes: the accented letter is two bytes but one unit,
  // so it is too short, while the emoji's two units are just enough.
  const struct {
    std::string name;
    bool usable;
  } cases[] = {
      {"", false},
      {"A", false},
      {"Al", true},
      {"Jean-Luc", true},
      {"fuck", false},
      {"xXfuckXx", false},   // inside a longer name
      {"FuCk", true},        // another case than the list's
      {"admin1", false},
      {"\xF0\x9F\x98\x80", true},  // one emoji counts two UTF-16 units
      {"\xC3\xA9", false},         // one accented letter is one unit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TypeName(c.name);
    EXPECT_EQ(Validate()->interactable(), c.usable);
  }
}

TEST_F(NameEntryPanelTest, TheFieldHoldsSixteenUnitsAndBackspaceTakesAWholePair) {
  // Twenty-one letters are typed; A to P fill the sixteen units and the last five are dropped.
  TypeName("ABCDEFGHIJKLMNOPQRSTU");
  EXPECT_EQ(Field()->text(), "ABCDEFGHIJKLMNOP");
  TypeName("Bo\xF0\x9F\x98\x80");
  EXPECT_EQ(entry->tempName, "Bo\xF0\x9F\x98\x80");
  // The emoji is a surrogate pair, so one press must go from four units to two; removing a single
  // unit would leave half a character.
  TextInput::Press(TextInput::Key::Backspace);
  EXPECT_EQ(Field()->text(), "Bo");
  EXPECT_EQ(entry->tempName, "Bo");
  TextInput::Press(TextInput::Key::Backspace);
  EXPECT_EQ(Field()->text(), "B");
  EXPECT_FALSE(Validate()->interactable());
  EXPECT_EQ(entry->tempName, "Bo");  // the last acceptable name stays
}

TEST_F(NameEntryPanelTest, AnEmptyRefusedWordRefusesNothing) {
  // An empty string is found inside any name, so without an exception for it "Bob" would be
  // refused. True from ImpossibleChar means the name may be used.
  TextManager::instance->bannedArray = {"", "zut"};
  EXPECT_TRUE(NameEntryPanel::ImpossibleChar("Bob"));
  EXPECT_FALSE(NameEntryPanel::ImpossibleChar("Bozut"));
}

TEST_F(NameEntryPanelTest, EnterValidatesOnlyWhileValidateCanBePressed) {
  SavableManager::SetTutorialState(2);
  SavableManager::SetPlayerName("Old");
  entry->OpenInputNameCanvas();
  Step(2);
  EXPECT_FALSE(Validate()->interactable());
  TypeName("A");
  // The key press returns true even though nothing is validated; the unchanged name is what shows
  // that Enter was refused.
  EXPECT_TRUE(TextInput::Press(TextInput::Key::Enter));
  EXPECT_EQ(SavableManager::PlayerName(), "Old");
  TypeName("Ace");
  TextInput::Press(TextInput::Key::Enter);
  EXPECT_EQ(SavableManager::PlayerName(), "Ace");
}

TEST_F(NameEntryPanelTest, ARenameReturnsToTheHubWithoutARun) {
  SavableManager::SetTutorialState(2);
  // Put up by hand, so that finding it hidden at the end proves the rename took it down.
  ui->databaseErrorNameGO->SetActive(true);
  entry->OpenInputNameCanvas();
  Step(2);
  // The tags are kept as typed and must show as plain characters, hence the rich text check on the
  // hub's name below.
  TypeName("<b>Max</b>");
  ASSERT_TRUE(Validate()->Press());
  EXPECT_EQ(SavableManager::PlayerName(), "<b>Max</b>");
  EXPECT_EQ(SavableManager::TutorialState(), 2);
  Step(2);
  EXPECT_TRUE(IsOpen("UIBase"));
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(ui->launching());
  EXPECT_FALSE(ui->databaseErrorNameGO->activeSelf());
  EXPECT_EQ(ui->playerNameText->text(), "<b>Max</b>");
  EXPECT_FALSE(ui->playerNameText->supportRichText());
  EXPECT_FALSE(entry->tutorialLaunching());
}

TEST_F(NameEntryPanelTest, AFirstNameStartsTheTutorialRunOnce) {
  UIManager::firstLoad = true;
  NameEntryPanel::OpenWhenFirstLoad();
  EXPECT_FALSE(UIManager::firstLoad);
  Step(2);
  EXPECT_TRUE(PanelShown());
  // TypeName is not used here because it selects the field itself and would hide a panel that
  // failed to.
  TextInput::Type("Nova");  // the field is selected when the panel opens
  ASSERT_TRUE(Validate()->Press());
  EXPECT_EQ(SavableManager::TutorialState(), 1);
  EXPECT_EQ(MissionTracker::instance->currentMission()->missionName, "TUTORIAL");
  EXPECT_EQ(WorldGenManager::currentMissionType, MissionType::Tuto);
  // The star map's own launch carries the tutorial run.
  EXPECT_TRUE(entry->tutorialLaunching());
  EXPECT_TRUE(ui->launching());
  EXPECT_TRUE(ui->toBattleButton->interactable());
  // The first message must be logged and the other must not, which tells apart the two ways a
  // launch can be refused.
  entry->OnClickCloseAndValidateName();  // a second launch while the first loads
  EXPECT_TRUE(log.Contains("the second launch is ignored"));
  EXPECT_FALSE(log.Contains("a run is already being launched"));
  Step();
  EXPECT_FALSE(IsOpen("UIBase"));  // not taken for a rename either
  EXPECT_EQ(SavableManager::PlayerName(), "Nova");
}

TEST_F(NameEntryPanelTest, TenQuickTapsGiveTheWelcomeGiftOnce) {
  // The gift's drone skin in the catalogue, not owned yet, and the hub controller that gives it.
  GameObject::Create("IdleGameManager")->AddComponent<IdleGameManager>();
  ButtonParameter* skin = CatalogueFixture::MakeEntry("DRSK05", ButtonType::Color, 1, 100, "SkinUpdate");
  const struct {
    const char* what;
    std::vector<int> taps;  // tap counts separated by pauses of 2 s
    int gifts;
  } cases[] = {
      {"nine taps, a pause, one tap", {9, 1}, 0},
      {"ten quick taps", {10}, 1},
      {"twenty quick taps", {20}, 1},
      {"nine, a pause, ten", {9, 10}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts without the skin and without currency; otherwise a gift from an earlier row
    // would block or inflate this one.
    skin->talentCurrentLevel = 0;
    SavableManager::SetCurrencyA(0);
    for (int burst : c.taps) {
      for (int i = 0; i < burst; ++i) {
        entry->OnClickForWelcome();
        // 1.9 / 20 is 0.095 s, so even the burst of twenty taps lasts only 1.9 s.
        StepSeconds(1.9f / 20);  // each tap well under 2 s after the one before
      }
      // The pause passes 2 s and clears the count, so nine taps and one more never add up to ten.
      StepSeconds(2.1f);
      EXPECT_EQ(entry->numbOfClicks, 0);
    }
    EXPECT_EQ(SavableManager::CurrencyA(), 500 * c.gifts);
    EXPECT_EQ(skin->TalentLevel(), c.gifts);
  }
  // Once the skin is owned, ten more quick taps give nothing.
  for (int i = 0; i < 10; ++i) entry->OnClickForWelcome();
  // The 500 is what the last row left; that row also left the skin owned.
  EXPECT_EQ(SavableManager::CurrencyA(), 500);
}

TEST_F(NameEntryPanelTest, TheWelcomeTapsCountInRealTimeAtTimeScaleZero) {
  Time::SetTimeScale(0);
  for (int i = 0; i < 9; ++i) entry->OnClickForWelcome();
  // In scaled time no time would pass here, and the next tap would be the tenth instead of the
  // first of a new count.
  StepSeconds(2.1f);
  entry->OnClickForWelcome();
  EXPECT_EQ(entry->numbOfClicks, 1);
}

TEST_F(NameEntryPanelTest, AWelcomeTapOnASaveWithoutANameAsksForOne) {
  UIManager::playerShouldRename = true;
  // This tap is spent on opening the panel: it clears the flag and is not counted towards the
  // gift.
  entry->OnClickForWelcome();
  EXPECT_FALSE(UIManager::playerShouldRename);
  EXPECT_EQ(entry->numbOfClicks, 0);
  Step(2);
  EXPECT_TRUE(PanelShown());
  EXPECT_FALSE(Validate()->interactable());
}

}  // namespace
