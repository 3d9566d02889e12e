// The run display built from its content: counters, combo look, phase indicator, the
// ultra-beam button, elite buttons and bonus slots, banners and warnings, enemy health bars.
#include <gtest/gtest.h>

#include "combat/Drone_Stat.h"
#include "combat/Ship_Behaviour.h"
#include "content/RunHudContent.h"
#include "core/DigitSprite.h"
#include "core/GaugeSprite.h"
#include "core/StorageManager.h"
#include "core/TextAdapterScript.h"
#include "core/TextManager.h"
#include "core/TreeConverter.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/ArcadeUIManager.h"
#include "run/HealthBarScript.h"
#include "run/WorldGenManager.h"
#include "combat/SpaceShipManager.h"
#include "support/HeadlessFixture.h"

namespace {

// Drives one ArcadeUIManager through its public calls in a headless engine and reads back what the
// named HUD objects show. The base fixture builds the display and steps once so that its start-up
// lookups are done, and each test then issues calls, advances game time with Step or StepSeconds
// and checks activity, sprites, texts and fills. BonusSlotTest adds a TreeConverter, whose bonus
// time sets how long a slot stays taken, and HealthBarTest adds a StorageManager and enemies for
// the bars that follow them. Timed checks sit shortly before and after an expected end, so
// changing a duration means moving the steps around it.
class RunDisplayTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    display = GameObject::Create("ArcadeUIManager")->AddComponent<ArcadeUIManager>();
    // The names are pushed in order of value, so index d is the sprite for digit d; the score test
    // relies on this when it expects Digit_5 for a 5.
    for (int d = 0; d < 10; ++d) display->digitSprites.push_back("Digit_" + std::to_string(d));
    // Four distinct colours, so a wrong index shows up: entry 0 is expected as the counter's
    // disableColor, and entries 1 to 3 as the highlight from combos of 6, 12 and 20.
    display->comboColors = {Color(0, 0, 0), Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)};
    // Entries 0 to 3 are indexed by rarity, and entry 4 is the look of a chest not found yet.
    // Their red values differ so that a comparison can tell one rarity from another.
    display->chestsIconsColor = {Color(0.1f, 0, 0), Color(0.2f, 0, 0), Color(0.3f, 0, 0), Color(0.4f, 0, 0),
                                 Color(1, 1, 1, 0.2f)};
    RunHudContent::Add(*display);
    // A static flag outlives the display and the engine objects, so it is cleared here and again
    // in TearDown; otherwise a test that leaves it set could change how the beam button behaves in
    // the next one.
    Drone_Stat::specialMoveActivated = false;
    Step();
  }
  void TearDown() override {
    Drone_Stat::specialMoveActivated = false;
    HeadlessTest::TearDown();
  }
  // Looks at the whole parent chain, so an active object under an inactive parent counts as
  // hidden. A name that Find does not return also counts as not shown.
  static bool Shown(const char* name) {
    GameObject* object = GameObject::Find(name);
    return object && object->activeInHierarchy();
  }
  // The number indexes EliteButtonBonus directly, without a range check, so the tests pass
  // out-of-range numbers to DisplayEliteButton but not to this helper.
  bool ButtonShown(int number) const { return display->EliteButtonBonus[number]->activeSelf(); }
  // The icon sprite of a bonus slot, or "" when the slot is hidden.
  static std::string SlotIcon(const char* slot) {
    GameObject* ui = GameObject::Find(slot);
    if (!ui || !ui->activeSelf()) return "";
    // Relies on the icon being the slot's first child and carrying an Image; putting another child
    // before it in the content breaks the slot tests.
    return ui->GetChild(0)->GetComponent<Image>()->sprite();
  }

  ArcadeUIManager* display = nullptr;
};

TEST_F(RunDisplayTest, StartFindsTheNamedObjectsAndShowsOnlyThePlayingDisplay) {
  EXPECT_TRUE(display->scoreObjectDigit && display->comboObjectDigit && display->ResAObjectDigit &&
              display->distanceObjectDigit);
  EXPECT_TRUE(display->healthBarGauge && display->ultraBeamGauge && display->bandeNoireGO && display->warningGO);
  EXPECT_TRUE(display->currentBonusUI && display->currentBonusUI2 && display->BiomeTextBarText);
  // Index 0 is off and index 1 on: the playing display is the second sub-canvas.
  EXPECT_FALSE(display->subCanvas[0]->enabled());
  EXPECT_TRUE(display->subCanvas[1]->enabled());
  for (const char* hidden : {"Combo_Object", "UltraBeamBar_Object", "RedScreen_Object", "WarningWall_GO", "BiomeTextBar",
                             "StartTextBar", "CurrentActiveBonus_GO", "CurrentActiveBonus2_GO", "BonusText_Object_Parent",
                             "TimerCombo"})
    EXPECT_FALSE(Shown(hidden)) << hidden;
  for (const char* shown : {"Score_Object", "HealthBar_Object", "Distance_Object", "ResourceA_Object"})
    EXPECT_TRUE(Shown(shown)) << shown;
  // Every chest starts in the colour of a chest not found yet, and takes its rarity's colour.
  for (const Ref<GameObject>& chest : display->chestsIconsToColor)
    EXPECT_EQ(chest->GetComponent<Image>()->color(), display->chestsIconsColor[4]);
  // Arguments are chest index, then rarity: chest 2 with rarity 3 takes chestsIconsColor[3]. In
  // the last call chest 1 exists but rarity 9 does not, so that chest must keep entry 4.
  display->ColorChest(2, 3);
  display->ColorChest(7, 1);   // no such chest
  display->ColorChest(1, 9);   // no such rarity
  EXPECT_EQ(display->chestsIconsToColor[2]->GetComponent<Image>()->color(), display->chestsIconsColor[3]);
  EXPECT_EQ(display->chestsIconsToColor[1]->GetComponent<Image>()->color(), display->chestsIconsColor[4]);
}

// Its per-frame look finds what the progress bar would read only in a run's scene.
TEST_F(RunDisplayTest, TheProgressBarLooksForTheShipManagerAndTheLevelGenerator) {
  // Asked three times: with neither object, with the ship manager alone, and with both. Only the
  // last may return true, so one of the two is not enough.
  EXPECT_FALSE(display->UpdateProgressBar());
  GameObject::Create("Ships")->AddComponent<SpaceShipManager>();
  Step();
  EXPECT_FALSE(display->UpdateProgressBar());
  GameObject::Create("Level")->AddComponent<WorldGenManager>();
  Step();
  EXPECT_TRUE(display->UpdateProgressBar());
}

TEST_F(RunDisplayTest, TheScoreCountsUpToThreeDigitsForItsAnimation) {
  // The count stops at three: 999 and 12345 both give 3, although the counter itself still draws
  // all five digits of 12345.
  const std::pair<int, int> cases[] = {{0, 1}, {7, 1}, {45, 2}, {999, 3}, {12345, 3}};
  for (const auto& [points, count] : cases) EXPECT_EQ(ArcadeUIManager::NumberCount(points), count) << points;
  display->UpdateScore(12345);
  const auto& digits = display->scoreObjectDigit->childDigit;
  // Digits are stored from the units upwards: for 12345, index 0 holds the 5 and index 4 the 1.
  EXPECT_EQ(digits[0]->sprite(), "Digit_5");
  EXPECT_EQ(digits[4]->sprite(), "Digit_1");
}

TEST_F(RunDisplayTest, TheComboCounterHidesAtZeroAndGrowsAtSixTwelveAndTwenty) {
  struct Case {
    int combo;
    bool shown;
    float scale;
    Color highlight;
  };
  // Each threshold is tried from both sides, such as 11 at scale 1.2 and 12 at 1.4. The order
  // matters too: the closing 0 comes straight after 20, so it proves that scale 1.6 and the last
  // highlight are undone and not just hidden.
  const Case cases[] = {{0, false, 1, Color::white()},          {5, true, 1, Color::white()},
                        {6, true, 1.2f, display->comboColors[1]}, {11, true, 1.2f, display->comboColors[1]},
                        {12, true, 1.4f, display->comboColors[2]}, {19, true, 1.4f, display->comboColors[2]},
                        {20, true, 1.6f, display->comboColors[3]}, {0, false, 1, Color::white()}};
  DigitSprite* counter = display->comboObjectDigit.get();
  for (const Case& c : cases) {
    display->UpdateComboGraphic(c.combo);
    EXPECT_EQ(counter->gameObject()->activeSelf(), c.shown) << c.combo;
    EXPECT_FLOAT_EQ(counter->transform().localScale().x, c.scale) << c.combo;
    EXPECT_FLOAT_EQ(counter->transform().localScale().y, c.scale) << c.combo;
    EXPECT_EQ(counter->highlightColor, c.highlight) << c.combo;
    EXPECT_EQ(counter->disableColor, display->comboColors[0]) << c.combo;
  }
}

TEST_F(RunDisplayTest, ThePhaseIndicatorShowsOneSignWithItsLineAndHidesForOtherValues) {
  auto* texts = GameObject::Create("TextManager")->AddComponent<TextManager>();
  texts->codeArray = {"LINE_READY", "LINE_AIMING", "LINE_FIREING"};
  // Both languages get the same lines, so the expected text does not depend on which of the two is
  // selected.
  texts->engArray = texts->frArray = {"Ready", "Aiming", "Firing!"};
  const std::tuple<int, int, std::string> cases[] = {{0, 0, "Ready"}, {1, 1, "Aiming"}, {2, 2, "Firing!"}};
  for (const auto& [phase, sign, line] : cases) {
    display->SwitchPhaseIndicator(phase);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(display->indicGOs[i]->gameObject()->activeSelf(), i == sign) << phase;
    EXPECT_EQ(display->phaseIndicText->text(), line);
  }
  // Phase 7 has no sign, so all three go dark. The later DisplayIndic(true) therefore has to light
  // the first sign by itself, with no new phase given.
  display->SwitchPhaseIndicator(7);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(display->indicGOs[i]->gameObject()->activeSelf());
  display->DisplayIndic(false);
  EXPECT_FALSE(display->phaseIndicText->gameObject()->activeSelf());
  display->DisplayIndic(true);
  EXPECT_TRUE(display->indicGOs[0]->gameObject()->activeSelf());
}

TEST_F(RunDisplayTest, TheUltraBeamButtonShowsOnlyAtAFullGaugeAndWaitsForTheDronesBeam) {
  display->DisplayUltraBeamGauge(true);
  display->UpdateUltraBeambar(0.5f);
  EXPECT_FLOAT_EQ(display->ultraBeamGauge->fill->fillAmount(), 0.5f);
  GameObject* object = GameObject::Create("UltraBeamButton");
  display->ultraBeamButton = object->AddComponent<Button>();
  // Hidden by hand first, so that finding it active later proves the gauge update showed it. At
  // 0.99 it must still be hidden, which means nearly full does not count as full.
  object->SetActive(false);
  display->UpdateUltraBeambar(0.99f);
  EXPECT_FALSE(object->activeSelf());
  // With the flag set, a full gauge shows the button but leaves it unpressable. Clearing the flag
  // is followed by another UpdateUltraBeambar call, and the button is checked only after that.
  Drone_Stat::specialMoveActivated = true;
  display->UpdateUltraBeambar(1);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_FALSE(display->ultraBeamButton->interactable());
  Drone_Stat::specialMoveActivated = false;
  display->UpdateUltraBeambar(1);
  EXPECT_TRUE(display->ultraBeamButton->interactable());
}

TEST_F(RunDisplayTest, AnEliteButtonHidesAfterTenSecondsOfGameTimeAndIsNotRestartedWhileShown) {
  display->DisplayEliteButton(0);
  EXPECT_TRUE(ButtonShown(0));
  StepSeconds(5);
  display->DisplayEliteButton(0);  // already shown: its timer runs on
  // 9.9 s after the first call the button is still up, and at 10.1 s it is gone. Had the second
  // call at 5 s restarted the timer, it would have stayed until 15 s.
  StepSeconds(4.9f);
  EXPECT_TRUE(ButtonShown(0));
  StepSeconds(0.2f);
  EXPECT_FALSE(ButtonShown(0));
  // Button 1 needs a level that allows elite boosts; numbers out of range are ignored.
  display->DisplayEliteButton(1);
  display->DisplayEliteButton(-1);
  display->DisplayEliteButton(99);
  EXPECT_FALSE(ButtonShown(1));
}

TEST_F(RunDisplayTest, PressingOneEliteButtonStopsOnlyThatButtonsTimer) {
  display->DisplayEliteButton(0);
  StepSeconds(1);
  display->DisplayEliteButton(2);
  // Pressing the first button must leave the second one's timer running.
  display->CallDisplayEliteCurrentBonus("Shield");
  // Button 2 appeared at 1 s, so it is due to go at 11 s. It is checked at 10.5 s and at 11.2 s:
  // stopping its timer would leave it up at the second check, and hiding it with the pressed
  // button would fail the first.
  StepSeconds(9.5f);
  EXPECT_TRUE(ButtonShown(2));
  StepSeconds(0.7f);
  EXPECT_FALSE(ButtonShown(2));
}

class BonusSlotTest : public RunDisplayTest {
protected:
  void SetUp() override {
    RunDisplayTest::SetUp();
    // A base time of 4 s keeps the tests short: Damage, Chain and Drone hold a slot for 4 s and
    // Shield for 2 s. The step waits tuned below depend on this value.
    GameObject::Create("TreeConverter")->AddComponent<TreeConverter>()->eliteTimerBonus = 4;
    Step();
  }
};

TEST_F(BonusSlotTest, AShieldRunsHalfTheTimeAndAnEarlierEndLeavesTheOtherSlotAlone) {
  display->CallDisplayEliteCurrentBonus("Damage");  // slot 1, 4 s
  display->CallDisplayEliteCurrentBonus("Shield");  // slot 2, 2 s
  EXPECT_EQ(SlotIcon("CurrentActiveBonus_GO"), "BonusIcon_Damage");
  EXPECT_EQ(SlotIcon("CurrentActiveBonus2_GO"), "BonusIcon_Shield");
  EXPECT_TRUE(Shown("BonusText_Object_Parent"));
  StepSeconds(2.3f);
  // The shield ended: its own slot goes, the running damage bonus stays shown.
  EXPECT_EQ(SlotIcon("CurrentActiveBonus_GO"), "BonusIcon_Damage");
  EXPECT_EQ(SlotIcon("CurrentActiveBonus2_GO"), "");
  EXPECT_FALSE(Shown("BonusText_Object_Parent"));
  EXPECT_TRUE(display->bonus1alreadyRunning);
  // 4.3 s in all, just past the damage bonus's 4 s. The running flag must drop along with the
  // icon, since it marks slot 1 as taken.
  StepSeconds(2);
  EXPECT_EQ(SlotIcon("CurrentActiveBonus_GO"), "");
  EXPECT_FALSE(display->bonus1alreadyRunning);
  // Slot 1 is free again for the next bonus.
  display->CallDisplayEliteCurrentBonus("Chain");
  EXPECT_EQ(SlotIcon("CurrentActiveBonus_GO"), "BonusIcon_Chain");
}

// Each bonus says which it is: the offered buttons under their icons, the banner and the
// running slot with the taken bonus's name (not a blank bar and an unlabelled shape).
TEST_F(BonusSlotTest, EachBonusIsNamedOnItsButtonBannerAndSlot) {
  Instantiate(Templates::Get("TextManager"));
  Step();
  // Gives a readable placeholder when the holder or its Text is absent, so the comparison fails
  // with a message instead of dereferencing null. Inactive children are searched as well.
  auto label = [](GameObject* holder) {
    Text* text = holder ? holder->GetComponentInChildren<Text>(true) : nullptr;
    return text ? text->text() : std::string("<no label>");
  };
  const struct { const char* bonus; const char* name; } bonuses[] = {
      {"Shield", "Shield"}, {"Chain", "Chain"}, {"Damage", "Damage"}, {"Drone", "Drone"}};
  // The list order has to match EliteButtonBonus, because the same index picks the bonus name and
  // its button: 0 is Shield, 1 Chain, 2 Damage and 3 Drone.
  for (size_t i = 0; i < std::size(bonuses); ++i) {
    const auto& b = bonuses[i];
    // The button's caption reads its line when it first shows.
    TextAdapterScript* caption = display->EliteButtonBonus[i]->GetComponentInChildren<TextAdapterScript>(true);
    ASSERT_NE(caption, nullptr) << b.bonus << "'s button has no name";
    EXPECT_EQ(TextManager::GetText(caption->lineCode), b.name) << b.bonus << "'s button";
    display->CallDisplayEliteCurrentBonus(b.bonus);
    EXPECT_EQ(label(GameObject::Find("BonusText_Object")), b.name) << b.bonus << "'s banner";
    StepSeconds(4.5f);  // every slot free again
  }
  display->CallDisplayEliteCurrentBonus("Drone");
  EXPECT_EQ(label(GameObject::Find("CurrentActiveBonus_GO")), "Drone");
}

TEST_F(BonusSlotTest, ABonusThatTakesSlotTwoOverKeepsItWhenTheOlderOneEnds) {
  display->CallDisplayEliteCurrentBonus("Damage");  // slot 1 until 4 s
  StepSeconds(0.5f);
  display->CallDisplayEliteCurrentBonus("Chain");   // slot 2 until 4.5 s
  StepSeconds(0.5f);
  // At 1 s both slots are taken, so the newcomer replaces Chain in slot 2. Chain's own routine
  // still runs out at 4.5 s, and that end must not clear a slot that now belongs to Drone.
  display->CallDisplayEliteCurrentBonus("Drone");   // takes slot 2 over until 5 s
  EXPECT_EQ(SlotIcon("CurrentActiveBonus2_GO"), "BonusIcon_Drone");
  StepSeconds(3.8f);  // 4.8 s: the damage and chain routines have ended
  EXPECT_EQ(SlotIcon("CurrentActiveBonus_GO"), "");
  EXPECT_EQ(SlotIcon("CurrentActiveBonus2_GO"), "BonusIcon_Drone");
  // 5.3 s in all, past Drone's own end at 5 s, so both slots are free and nothing but the missing
  // icon can keep the next calls from showing.
  StepSeconds(0.5f);
  EXPECT_EQ(SlotIcon("CurrentActiveBonus2_GO"), "");
  // A bonus without an icon shows nothing.
  display->CallDisplayEliteCurrentBonus("Heal");
  display->CallDisplayEliteCurrentBonus("");
  EXPECT_EQ(SlotIcon("CurrentActiveBonus_GO"), "");
  EXPECT_FALSE(Shown("BonusText_Object_Parent"));
}

TEST_F(RunDisplayTest, BannersAndTheWallWarningShowForTheirTimeInOrder) {
  display->CallDisplayBiomeName("Nebula");
  EXPECT_TRUE(Shown("BiomeTextBar"));
  EXPECT_EQ(display->BiomeTextBarText->text(), "Nebula");
  display->CallWarningUI();
  StepSeconds(1);
  // Starts one second after the other two, so its bar is still up at 3.6 s and gone by 4.2 s,
  // while the biome bar has already left at 3.1 s. Each banner keeps its own time.
  display->CallDisplayStartMission();
  StepSeconds(2.1f);  // 3.1 s
  EXPECT_FALSE(Shown("BiomeTextBar"));
  EXPECT_TRUE(Shown("WarningWall_GO"));  // its end animation plays for half a second
  EXPECT_TRUE(Shown("StartTextBar"));
  StepSeconds(0.5f);  // 3.6 s
  EXPECT_FALSE(Shown("WarningWall_GO"));
  EXPECT_TRUE(Shown("StartTextBar"));
  StepSeconds(0.6f);  // 4.2 s
  EXPECT_FALSE(Shown("StartTextBar"));
}

class HealthBarTest : public RunDisplayTest {
protected:
  void SetUp() override {
    RunDisplayTest::SetUp();
    GameObject::Create("StorageManager")->AddComponent<StorageManager>();
    Step();
  }
  Ship_Behaviour* MakeEnemy(float life, float max) {
    GameObject* object = GameObject::Create("Enemy");
    auto* enemy = object->AddComponent<Ship_Behaviour>();
    enemy->lifePoints = life;
    enemy->maxLifePoints = max;
    // Life values are set before this step, so they are in place when the enemy goes through its
    // first frame.
    Step();
    return enemy;
  }
  // Reads the fill as the horizontal scale of the gauge's in-game bar, where 1 is full: 30 of 40
  // life points gives 0.75.
  static float Fill(const HealthBarScript& bar) { return bar.selfGauge->inGameFill->localScale().x; }
};

TEST_F(HealthBarTest, ABarShowsAtTheFirstDamageAndFollowsItsEnemy) {
  Ship_Behaviour* enemy = MakeEnemy(30, 40);
  enemy->transform().SetPosition(Vector3(3, 1, 0));
  HealthBarScript::HealthBarDisplay(enemy);
  HealthBarScript* bar = enemy->healthBarInstance.get();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->fillGO->activeSelf() && bar->backGroundGO->activeSelf());
  EXPECT_FLOAT_EQ(Fill(*bar), 0.75f);
  enemy->transform().SetPosition(Vector3(5, -2, 0));
  // The bar takes over the enemy's new position during a frame, so a step is needed between moving
  // the enemy and checking the bar.
  Step();
  EXPECT_FLOAT_EQ(bar->transform().position().x, 5);
  EXPECT_FLOAT_EQ(bar->transform().position().y, -2);
  // A second hit reuses the same bar.
  enemy->lifePoints = 10;
  HealthBarScript::HealthBarDisplay(enemy);
  EXPECT_EQ(enemy->healthBarInstance.get(), bar);
  EXPECT_FLOAT_EQ(Fill(*bar), 0.25f);
}

TEST_F(HealthBarTest, ABarLeavesWhenItsEnemyIsParkedOrGone) {
  Ship_Behaviour* parked = MakeEnemy(5, 10);
  HealthBarScript::HealthBarDisplay(parked);
  HealthBarScript* bar = parked->healthBarInstance.get();
  ASSERT_NE(bar, nullptr);
  // Parked alive: the bar goes back full and the enemy forgets it.
  parked->gameObject()->SetActive(false);
  // Checked without a step in between: deactivating the enemy must release the bar at once and
  // clear the link on both sides, or the bar could be handed out while its old enemy still points
  // to it.
  EXPECT_FALSE(parked->healthBarInstance);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  EXPECT_FALSE(bar->enemyToDisplay);
  EXPECT_FLOAT_EQ(Fill(*bar), 1);
  // The next enemy hit gets the parked bar, hidden until its update.
  Ship_Behaviour* other = MakeEnemy(2, 10);
  HealthBarScript::HealthBarDisplay(other);
  EXPECT_EQ(other->healthBarInstance.get(), bar);
  // The bar now serves the other enemy, so waking the first one must not give it back its old
  // link.
  parked->gameObject()->SetActive(true);
  EXPECT_FALSE(parked->healthBarInstance);
  // Destroyed: the bar notices in its next frame.
  Destroy(other->gameObject());
  Step(2);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  EXPECT_FALSE(bar->enemyToDisplay);
}

TEST_F(HealthBarTest, AShipWithoutAPositiveMaximumShowsAnEmptyBar) {
  // Dividing 3 by these maxima would give infinity and -0.6, neither usable as a scale, so the
  // fill has to be set to 0 for both.
  for (float max : {0.0f, -5.0f}) {
    Ship_Behaviour* enemy = MakeEnemy(3, max);
    HealthBarScript::HealthBarDisplay(enemy);
    ASSERT_NE(enemy->healthBarInstance.get(), nullptr);
    EXPECT_FLOAT_EQ(Fill(*enemy->healthBarInstance), 0) << max;
  }
}

}  // namespace
