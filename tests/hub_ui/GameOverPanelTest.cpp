// The game-over panel as the hub builds it: its result lines and objective marks, the
// count-ups, the video button's rule, the chests' slots and the loot granted once, and the
// loot tokens' places and texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hub/ButtonParameter.h"
#include "hub/MissionTracker.h"
#include "hub_ui/ChestObjectScript.h"
#include "hub_ui/GameOverPanelScript.h"
#include "hub_ui/LootRevealScript.h"
#include "platform/Random.h"
#include "platform/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/ActionTracker.h"
#include "run/ArcadeGameManager.h"
#include "run/WorldGenManager.h"
#include "tests/hub/CatalogueFixture.h"
#include "tests/hub_ui/InterfaceFixture.h"

namespace {

using Type = GameOverPanelScript::GameOverScreenType;
using SM = SavableManager;

// Fixture that builds the whole hub interface, an action tally and a small mission registry, then
// lets the tests open the game-over panel and read back what it shows. Tests set the tally, the
// mission and the chest slots first, because the panel is filled when Open runs; a later change
// needs another Open to be seen. The mission type and the chest slots are static and outlive a
// test, so they are reset both before and after it.
class GameOverPanelTest : public InterfaceTest {
protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    Instantiate(Templates::Get("TextManager"));
    ui = BuildInterface();
    ASSERT_TRUE(ui && ui->gameOverPanel);
    panel = ui->gameOverPanel.get();
    tally = Instantiate(Templates::Get("ActionTracker"))->GetComponent<ActionTracker>();
    GameObject* holder = GameObject::Create("MissionTracker");
    // The object stays inactive while the missions are added, so the tracker is activated with its
    // list already filled.
    holder->SetActive(false);
    registry = holder->AddComponent<MissionTracker>();
    for (const char* name : {"LVL3", "DAILY", "TUTORIAL"}) {
      MissionDetails m;
      m.missionName = name;
      // The three rewards differ (15, 3 and 40), so a reward text tells which field it was read
      // from. The missions share the same values, so switching between them changes the rules
      // applied but not the amounts.
      m.firstTimeObjective = 15;
      m.secondTimeReward = 3;
      m.firstTimeMission = 40;
      registry->MissionDetails.push_back(m);
    }
    holder->SetActive(true);
    registry->SetCurrentMission(registry->GetMissionByName("LVL3"));
    WorldGenManager::currentMissionType = MissionType::Run;
    // A slot of -1 holds no chest; any other number is a chest's rarity. All five at -1 is the
    // state without chests.
    ArcadeGameManager::chestLootArray = {-1, -1, -1, -1, -1};
  }
  void TearDown() override {
    WorldGenManager::currentMissionType = MissionType::Run;
    ArcadeGameManager::chestLootArray = {-1, -1, -1, -1, -1};
    InterfaceTest::TearDown();
  }

  // Fixes everything but the mission states. The title, the 40 and the 900 come back unchanged on
  // the panel, while figures such as the combo are taken from the tally.
  void Open(const std::vector<int>& states) {
    ui->GameOverInterface("GameOver", "Red Dunes", 12, 0, 0, 3, 0, 1, 40, 900, states, true);
  }
  // A missing object counts as not shown, so a false result does not prove that the object exists.
  // Only the object's own flag is read: one under a hidden parent still counts as shown.
  static bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }
  int ShownChests() const {
    int n = 0;
    for (const Ref<ChestObjectScript>& chest : ui->chestGOArray) n += chest->gameObject()->activeSelf();
    return n;
  }

  UIManager* ui = nullptr;
  GameOverPanelScript* panel = nullptr;
  ActionTracker* tally = nullptr;
  MissionTracker* registry = nullptr;
};

TEST_F(GameOverPanelTest, EmptyResultLinesShowTheDefaultsAndTheTutorialItsOwnFourthLine) {
  // The fraction is dropped, not rounded: 12.9 has to read "12 km".
  tally->distanceDone = 12.9f;
  // No argument of Open is 7, so this number can reach the panel only through the tally.
  tally->comboMax = 7;
  tally->killedEnemiesTotal = 3;
  Open({});
  EXPECT_EQ(panel->titleText->text(), "Red Dunes");
  EXPECT_EQ(panel->objectiveDescriptionText[0]->text(), "Distance");
  EXPECT_EQ(panel->resultsText[0]->text(), "12 km");
  EXPECT_EQ(panel->objectiveDescriptionText[1]->text(), "Max Combo");
  EXPECT_EQ(panel->resultsText[1]->text(), "7");
  EXPECT_EQ(panel->objectiveDescriptionText[2]->text(), TextManager::GetText("GAMEOVER_ENEMIES"));
  EXPECT_EQ(panel->resultsText[2]->text(), "3");
  // LVL3 leaves the fourth line empty, which is what makes the tutorial's text on the same line
  // below meaningful.
  EXPECT_EQ(panel->resultsText[3]->text(), "");
  EXPECT_EQ(panel->resultsText[4]->text(), "40");
  EXPECT_EQ(panel->resultsText[5]->text(), "900");
  EXPECT_TRUE(Shown(panel->bestScoreGO));
  // No mission states: no mark at all.
  for (const Ref<GameObject>& p : panel->objectiveSuccessPanels) EXPECT_FALSE(Shown(p));

  registry->SetCurrentMission(registry->GetMissionByName("TUTORIAL"));
  Open({});
  EXPECT_EQ(panel->objectiveDescriptionText[3]->text(), TextManager::GetText("OBJECTIVE_TUTORIAL"));
  EXPECT_EQ(panel->resultsText[3]->text(), "YES");
}

TEST_F(GameOverPanelTest, ObjectiveMarksFollowEachStateAndTheMissionType) {
  // Objectives on lines 2, 0 and 1; one extra objective with no line is skipped.
  tally->currentObjectivesLines = {2, 0, 1};
  // One row sets the state of the first objective and lists what its line must show; the reward
  // word picks the mission field to compare with.
  struct Case {
    MissionType type;
    int state;
    bool success, fresh, box, icon, failedColour;
    const char* reward;
  };
  // States 0 and 1 both mean not achieved, 2 is achieved for the first time and 3 achieved again.
  // An unachieved objective keeps its empty box in a Run but shows no box at all in Infinity.
  const Case cases[] = {
      {MissionType::Run, 0, false, false, true, false, true, ""},
      {MissionType::Run, 1, false, false, true, false, true, ""},
      {MissionType::Infinity, 0, false, false, false, false, false, ""},
      {MissionType::Run, 2, true, true, true, true, false, "first"},
      {MissionType::Run, 3, true, false, true, true, false, "again"},
  };
  for (const Case& c : cases) {
    WorldGenManager::currentMissionType = c.type;
    Open({c.state, 2, 2, 2, 0});
    const int line = 2;  // the first objective's line
    EXPECT_EQ(Shown(panel->objectiveSuccessPanels[line]), c.success) << c.state;
    EXPECT_EQ(Shown(panel->newText_Object[line]), c.fresh && c.success) << c.state;
    EXPECT_EQ(Shown(panel->emptyBox_Object[line]), c.box) << c.state;
    EXPECT_EQ(Shown(panel->emptyBoxIcon_Object[line]), c.icon) << c.state;
    const Color colour = panel->resultsText[line]->color();
    // The Infinity row is neither failed nor achieved, so its colour is left unchecked.
    if (c.failedColour) {
      EXPECT_EQ(colour, panel->failedColor) << c.state;
    }
    if (c.success) {
      EXPECT_EQ(colour, panel->validatedColor);
      const MissionDetails* m = registry->currentMission();
      // "first" expects 15 and "again" expects 3, the amounts set in SetUp.
      const int reward = std::string(c.reward) == "first" ? m->firstTimeObjective : m->secondTimeReward;
      EXPECT_EQ(panel->rewardsAmount[line]->text(), std::to_string(reward));
    }
  }
  EXPECT_TRUE(log.Contains("objective 3 has no game-over line"));

  // The whole mission: first completion, again, not completed; never for the Daily mission.
  WorldGenManager::currentMissionType = MissionType::Run;
  // The mark after those of the objectives belongs to the whole mission, so it is found from the
  // end of the array.
  const int last = static_cast<int>(panel->objectiveSuccessPanels.size()) - 1;
  // The mission's own state counts differently from an objective's: 1 is the first completion and
  // 2 a repeat, where an objective uses 2 and 3. Here the mission mark must show 40, and 3 on the
  // repeat below.
  Open({2, 2, 2, 1});
  EXPECT_TRUE(Shown(panel->objectiveSuccessPanels[last]));
  EXPECT_TRUE(Shown(panel->newText_Object[last]));
  EXPECT_EQ(panel->rewardsAmount[last]->text(), std::to_string(registry->currentMission()->firstTimeMission));
  EXPECT_TRUE(Shown(panel->totalSuccessGO[1]));
  EXPECT_FALSE(Shown(panel->totalSuccessGO[0])) << "no catalogue reward";
  EXPECT_TRUE(Shown(panel->missionSuccessSpriteSwap[0]));
  Open({3, 3, 3, 2});
  EXPECT_TRUE(Shown(panel->objectiveSuccessPanels[last]));
  EXPECT_FALSE(Shown(panel->newText_Object[last]));
  EXPECT_EQ(panel->rewardsAmount[last]->text(), std::to_string(registry->currentMission()->secondTimeReward));
  EXPECT_TRUE(Shown(panel->missionSuccessSpriteSwap[1]));
  Open({0, 0, 0, 0});
  EXPECT_FALSE(Shown(panel->objectiveSuccessPanels[last]));
  registry->SetCurrentMission(registry->GetMissionByName("DAILY"));
  // These are the states that showed the mission mark for LVL3, so its absence here comes from the
  // mission alone.
  Open({2, 2, 2, 1});
  EXPECT_TRUE(Shown(panel->objectiveSuccessPanels[2])) << "a Daily mission shows its objective marks";
  EXPECT_FALSE(Shown(panel->objectiveSuccessPanels[last]));
}

TEST_F(GameOverPanelTest, CountUpsAddUpAndShowWholeNumbersRoundingHalvesToEven) {
  // Halves go to the even neighbour, so 0.5 shows 0 and 2.5 shows 2, where std::round would give 1
  // and 3. Other values go to the nearest number, as 2.6 to 3.
  for (auto [value, shown] : {std::pair{0.5f, 0}, std::pair{1.5f, 2}, std::pair{2.5f, 2}, std::pair{2.6f, 3}})
    EXPECT_EQ(GameOverPanelScript::ShownCount(value), shown) << value;
  Open({});
  panel->CallBonusIncrementation(0, 10);
  EXPECT_TRUE(Shown(panel->bonusPanel));
  Step(3);
  // The second bonus comes three frames after the first and must raise the target to 10 + 10 = 20,
  // not replace it.
  panel->CallBonusIncrementation(0, 10);
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(panel->numberAToReach, 20);
  EXPECT_NEAR(panel->currentAScore, 20, 1e-3);
  EXPECT_TRUE(panel->digitSpriteRessources[0]->gameObject()->activeSelf());
  EXPECT_FALSE(panel->digitSpriteRessources[1]->gameObject()->activeSelf());
  // The first argument picks the counter: 0 feeds the A score and 2 the life score.
  panel->CallBonusIncrementation(2, 1);
  StepSeconds(1.0f);
  EXPECT_NEAR(panel->currentLifeScore, 1, 1e-3);
  // A new display starts from nothing.
  Open({});
  EXPECT_EQ(panel->currentAScore, 0);
  EXPECT_FALSE(Shown(panel->bonusPanel));
}

TEST_F(GameOverPanelTest, TheVideoButtonShowsOnlyForAGameOverWithChestsAndAdvertsOnOutsideTheFirstTutorialStep) {
  struct Case {
    int chests;
    bool stopPub;
    int tutorial;
    bool premium;
    bool waits;
  };
  // The first row is the one that waits for a video; the others change one field of it. No chest,
  // adverts stopped, tutorial state 1 or a premium player each remove the button, while tutorial
  // state 2 keeps it.
  for (const Case& c : {Case{2, false, 0, false, true}, Case{0, false, 0, false, false}, Case{2, true, 0, false, false},
                        Case{2, false, 1, false, false}, Case{2, false, 2, false, true}, Case{2, false, 0, true, false}}) {
    SM::SetStopPub(c.stopPub);
    SM::SetTutorialState(c.tutorial);
    EXPECT_EQ(panel->AdvertPanelEnable(c.chests, c.premium), c.waits) << c.chests << c.stopPub << c.tutorial << c.premium;
    EXPECT_EQ(panel->advertPanelButton->gameObject()->activeSelf(), c.waits);
    // The chests are locked exactly while the button is offered, so a chest cannot be opened ahead
    // of the video; without the offer they must be pressable.
    for (const Ref<ChestObjectScript>& chest : ui->chestGOArray)
      EXPECT_EQ(chest->GetComponent<Button>()->interactable(), !c.waits);
  }
  panel->AdvertPanelText(true);
  EXPECT_EQ(panel->advertPanelText->text(), "Ad is loading, please retry in a few second");
  panel->AdvertPanelText(false);
  EXPECT_EQ(panel->advertPanelText->text(), "Displaying ads");
}

TEST_F(GameOverPanelTest, ChestsTakeTheirSlotsRaritiesAndTheRowIsCentred) {
  CatalogueFixture::MakeEntry("CURA_S", ButtonType::Currency, 0, 10);
  // Three filled slots give three chests. The 7 lies above the highest rarity and must be shown as
  // 3; the lower bound is checked below, where -2 becomes 0.
  ArcadeGameManager::chestLootArray = {2, 0, 7, -1, -1};
  Open({});
  ASSERT_EQ(ShownChests(), 3);
  EXPECT_EQ(ui->chestGOArray[0]->shownRarity, 2);
  EXPECT_EQ(ui->chestGOArray[1]->shownRarity, 0);
  EXPECT_EQ(ui->chestGOArray[2]->shownRarity, 3) << "a rarity above 3 shows as 3";
  // The row's x is 500 without chests and 200 with three, a shift of 100 to the left for each
  // chest.
  EXPECT_EQ(ui->chestPanelBack->GetComponent<RectTransform>()->anchoredPosition().x, 200);
  EXPECT_EQ(ui->chestGOArray[0]->chestLootString.size(), 5u);
  // One token per code, in order, also for a code the catalogue lacks (printed).
  EXPECT_EQ(ui->chestGOArray[0]->lootRevealList.size(), 5u);
  EXPECT_EQ(ChestObjectScript::ClampRarity(-2), 0);
  // Closed chests keep Continue hidden.
  EXPECT_FALSE(panel->continueButton->gameObject()->activeSelf());

  // No chest: nothing built, "No chest", no video button, Continue at once.
  ArcadeGameManager::chestLootArray = {-1, -1, -1, -1, -1};
  Open({});
  EXPECT_EQ(ShownChests(), 0);
  EXPECT_TRUE(log.Contains("No chest"));
  EXPECT_FALSE(panel->advertPanelButton->gameObject()->activeSelf());
  EXPECT_TRUE(panel->continueButton->gameObject()->activeSelf());
  EXPECT_EQ(ui->chestPanelBack->GetComponent<RectTransform>()->anchoredPosition().x, 500);
}

TEST_F(GameOverPanelTest, PendingLootIsGrantedOnceAfterTheVideoAndNeverAfterContinue) {
  ButtonParameter* talent = CatalogueFixture::MakeEntry("AUTO", ButtonType::Talent, 10, 10);
  ArcadeGameManager::chestLootArray = {0, -1, -1, -1, -1};
  Open({});
  ASSERT_TRUE(panel->advertPanelButton->gameObject()->activeSelf()) << "the chest waits for a video";
  ASSERT_EQ(ui->currentChestLootList.size(), 1u);
  // The drawn loot is replaced by known codes: one talent twice, which must raise it by two
  // levels, and one code the catalogue lacks, which must be reported without stopping the rest.
  ui->currentChestLootList = {{"AUTO", "AUTO", "NOPE"}};
  EXPECT_FALSE(ui->chestGOArray[0]->GetComponent<Button>()->interactable());
  const int levelBefore = talent->TalentLevel();
  // Stands for the end of a watched video: it grants the pending loot, empties the list, unlocks
  // the chest and hides the button. The emptied list is what makes a second call harmless.
  ui->CallCloseAdPanel();
  const std::string granted = SM::StringTalentTree();
  EXPECT_TRUE(log.Contains("No talent associated for: NOPE"));
  EXPECT_TRUE(ui->currentChestLootList.empty());
  EXPECT_TRUE(ui->chestGOArray[0]->GetComponent<Button>()->interactable());
  EXPECT_FALSE(panel->advertPanelButton->gameObject()->activeSelf());
  ui->CallCloseAdPanel();  // a second reward event grants nothing more
  EXPECT_EQ(SM::StringTalentTree(), granted);
  // This log line is written once per grant, not per code: three codes and two calls leave one
  // line. The second half of the test counts it to detect a late grant.
  EXPECT_EQ(log.Count("UIManager L.1297"), 1u);
  EXPECT_EQ(talent->TalentLevel(), levelBefore + 2) << "each code granted once";

  // No video at all: Continue appears, and a reward arriving after it grants nothing.
  Open({});
  ASSERT_FALSE(ui->currentChestLootList.empty());
  // A video that cannot be shown leaves the player a way out through Continue. Pressing Continue
  // discards the pending loot, so the reward event that follows finds nothing to grant.
  ui->CallAdNotShown(0);
  EXPECT_TRUE(panel->continueButton->gameObject()->activeSelf());
  EXPECT_EQ(panel->advertPanelText->text(), "Ad is loading, please retry in a few second");
  ui->OnClickGameOverClose();
  EXPECT_TRUE(ui->currentChestLootList.empty());
  const size_t before = log.Count("UIManager L.1297");
  ui->CallCloseAdPanel();
  EXPECT_EQ(log.Count("UIManager L.1297"), before);
  EXPECT_TRUE(IsOpen("UIBase"));
}

TEST_F(GameOverPanelTest, OpeningAChestPopsItsTokensAfterTheirDelayAndCountsTheirCurrency) {
  ButtonParameter* pack = CatalogueFixture::MakeEntry("CURC_M", ButtonType::Currency, 0, 10);
  CatalogueFixture::MakeEntry("CLOB", ButtonType::Currency, 0, 10);
  SM::SetStopPub(true);  // no video: the loot is granted at once
  ArcadeGameManager::chestLootArray = {1, -1, -1, -1, -1};
  Open({});
  ChestObjectScript* chest = ui->chestGOArray[0].get();
  ASSERT_TRUE(chest->GetComponent<Button>()->interactable());
  // Opening the panel already made tokens for the drawn loot. They are dropped from the shared
  // static list so that the count of 2 below covers the two tokens made here.
  LootRevealScript::EmptyLootRevealGO();
  chest->lootRevealList = {ui->CreateLootObject("CURC_M"), ui->CreateLootObject("CLOB")};
  ASSERT_TRUE(chest->lootRevealList[0] && chest->lootRevealList[1]);
  EXPECT_EQ(chest->lootRevealList[0]->linkedText->text(), "+" + std::to_string(pack->CurrencyGain()) + "!!");
  EXPECT_EQ(chest->lootRevealList[1]->linkedText->text(), TextManager::GetText("LUCKB_TEXT"));
  EXPECT_EQ(LootRevealScript::lootRevealGO.size(), 2u);
  chest->GetComponent<Button>()->Press();
  EXPECT_TRUE(chest->IsOpened());
  EXPECT_EQ(tally->openedChest, 1);
  EXPECT_TRUE(panel->continueButton->gameObject()->activeSelf()) << "its only chest is open";
  // The first token is still hidden at 0.7 s and visible at 1.0 s; the second is visible by 2.0 s.
  StepSeconds(0.7f);
  EXPECT_FALSE(chest->lootRevealList[0]->gameObject()->activeSelf());
  StepSeconds(0.3f);
  EXPECT_TRUE(chest->lootRevealList[0]->gameObject()->activeSelf());
  StepSeconds(1.0f);
  EXPECT_TRUE(chest->lootRevealList[1]->gameObject()->activeSelf());
  // The target equals the pack's gain alone, so the CLOB token, which shows a text instead of an
  // amount, adds nothing to this counter.
  EXPECT_FLOAT_EQ(panel->numberCToReach, static_cast<float>(pack->CurrencyGain()));
  // Emptying hides the tokens as well as clearing the shared list; the chest's own list still
  // refers to them.
  LootRevealScript::EmptyLootRevealGO();
  EXPECT_FALSE(chest->lootRevealList[0]->gameObject()->activeSelf());
  EXPECT_TRUE(LootRevealScript::lootRevealGO.empty());
}

TEST_F(GameOverPanelTest, LootTokensNeverLandOnTheChestsAndTexts) {
  // A fixed seed makes the 2000 draws the same in each run, so a failing position can be
  // reproduced.
  Random::Seed(5);
  for (int i = 0; i < 2000; ++i) {
    const Vector2 at = UIManager::LootTokenPosition();
    // The forbidden rectangle covers the chests and texts, the next one bounds the whole area. A
    // token at (350, 0) passes, being right of 299, while (0, 0) fails.
    EXPECT_FALSE(at.x >= -689 && at.x <= 299 && at.y >= -329 && at.y <= 369) << at.x << "," << at.y;
    ASSERT_TRUE(at.x >= -900 && at.x <= 599 && at.y >= -470 && at.y <= 479) << at.x << "," << at.y;
    EXPECT_EQ(UIManager::LootTokenPlace(at, false), at);
    // Upright, a token (130 wide) lands whole on the tall board (1040 x 1500).
    const Vector2 upright = UIManager::LootTokenPlace(at, true);
    // Half of the 130 width is kept free at each edge, so the centre must stay within 455 of the
    // middle across and 685 up or down.
    ASSERT_TRUE(upright.x >= -520 + 65 && upright.x <= 520 - 65 && upright.y >= -750 + 65 && upright.y <= 750 - 65)
        << upright.x << "," << upright.y;
  }
}

}  // namespace
