// The armory in a loaded hub: the menus, the purchase flow through the description board's
// buttons at every affordability, the turret line's order, anchors and segments over the
// zoomed ship, the weapon list and the choice of a weapon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "combat/SpaceShipManager.h"
#include "combat/WeaponLaser.h"
#include "core/CameraScript.h"
#include "core/Calc_Helper.h"
#include "core/TreeConverter.h"
#include "hub/ButtonParameter.h"
#include "hub/DescriptionStorer.h"
#include "hub/IdleGameManager.h"
#include "hub_ui/DescriptionBoardScript.h"
#include "hub_ui/SubDescriptionBoardScript.h"
#include "hub_ui/WeaponButtonScript.h"
#include "platform/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "run/TutorialUIManager.h"
#include "tests/hub_ui/StarMapFixture.h"

namespace {

using Board = DescriptionBoardScript;
using SM = SavableManager;

// Drives the armory through its own buttons where it can. The helpers find objects by panel and
// name, and a board must have been opened, or lastDescriptionClicked set by hand, before a buy
// button is used.
class ArmoryTest : public StarMapTest {
protected:
  // Writes the save first, because the loading reads it. The loop is bounded so that a loading
  // that hangs ends in a failed check and not in an endless test. A function that returns a value
  // cannot use ASSERT, so the caller may still get null.
  UIManager* Hub(int currencyA, const std::string& talents = "AUTO01TURR01") {
    UseRecord(currencyA, talents);
    Loader* loader = LoadHub();
    for (int i = 0; i < 400 && loader && !loader->loadingFinished(); ++i) Step();
    UIManager* ui = UIManager::instance.get();
    EXPECT_NE(ui, nullptr);
    return ui;
  }
  // Inactive children are searched too, so an object is found even while it is hidden. The first
  // match wins, and an unknown panel or name gives null.
  static GameObject* Named(const std::string& panel, const std::string& name) {
    CanvasScript* p = CanvasScript::Find(panel);
    if (!p) return nullptr;
    for (Transform* t : p->gameObject()->GetComponentsInChildren<Transform>(true))
      if (t->gameObject()->name() == name) return t->gameObject();
    return nullptr;
  }
  // The code may belong to either menu; the talents menu is tried first.
  static DescriptionStorer* TalentButton(const std::string& code) {
    for (const char* menu : {"TalentsMenu", "TechMenu"})
      if (GameObject* o = Named(menu, "Talent_" + code)) return o->GetComponent<DescriptionStorer>();
    return nullptr;
  }
  // False covers three cases: no object, no button on it, and a button that does not accept the
  // press. Tests use the last to show that something is locked.
  static bool Press(GameObject* o) {
    ::Button* b = o ? o->GetComponent<::Button>() : nullptr;
    return b && b->Press();
  }
  Board* board(UIManager* ui) { return ui->descriptionBoardGO.get(); }
  // The board's buy button that shows: the upgrade's, else the unlock's.
  ::Button* ShownBuy(UIManager* ui) {
    // The upgrade line comes first. When neither line shows, as at the maximum level, the result
    // is null.
    for (int i : {Board::kLevel, Board::kUnlock}) {
      SubDescriptionBoardScript* sub = board(ui)->descPanels[static_cast<size_t>(i)].get();
      if (sub->Shown()) return sub->buyButton.get();
    }
    return nullptr;
  }
  // Opens the armory and a talent's board as the player does.
  void OpenBoard(UIManager* ui, const std::string& code) {
    // The menu is chosen by where the button lives, since the same board serves both.
    if (Named("TechMenu", "Talent_" + code)) ui->OpenTechMenu();
    else ui->OpenArmementMenu();
    Step();
    DescriptionStorer* button = TalentButton(code);
    ASSERT_NE(button, nullptr) << code;
    ASSERT_TRUE(Press(button->gameObject())) << code;
    ASSERT_TRUE(IsOpen("Description"));
    // The buy flow works on the entry behind lastDescriptionClicked, so a press that did not set
    // it would make later purchases act on something else.
    ASSERT_EQ(ui->lastDescriptionClicked.get(), button);
  }
  // A panel counts as open by its enabled canvas, not by whether its object is active.
  static bool IsOpen(const std::string& panel) {
    CanvasScript* p = CanvasScript::Find(panel);
    return p && p->canvas && p->canvas->enabled();
  }
};

TEST_F(ArmoryTest, TheBoardsBuyButtonBuysTheShownEntryAtEveryAffordability) {
  struct Case {
    const char* what;
    const char* code;
    int level;  // before
    int held;   // currency A, relative to the price when `relative`
    bool relative;
    bool bought;
  } cases[] = {
      {"one short of the price", "CRIT", 0, -1, true, false},
      {"exactly the price", "CRIT", 0, 0, true, true},
      {"more than the price", "MAXH", 2, 500, true, true},
      {"a locked weapon with exactly its price", "PLSM", 0, 0, true, true},
      {"a locked weapon one short", "PLSM", 0, -1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string talents = "AUTO01TURR01";
    // Puts the level in as two digits, which works for levels 0 to 9: MAXH at 2 gives
    // "AUTO01TURR01MAXH02".
    talents += std::string(c.code) + "0" + std::to_string(c.level);
    UIManager* ui = Hub(0, talents);
    ButtonParameter* entry = ButtonParameter::Find(c.code);
    ASSERT_NE(entry, nullptr);
    // The price depends on the entry, so the hub is loaded with no money and the amount is set
    // from the price afterwards. For "one short" that is the price minus 1.
    const int price = entry->TalentPrice();
    const int held = c.relative ? price + c.held : c.held;
    SM::SetCurrencyA(held);
    OpenBoard(ui, c.code);
    // The log runs on through all rows, so the refusals are counted as a difference.
    const size_t failed = log.Count("Buy Process Failed");
    ::Button* buy = ShownBuy(ui);
    ASSERT_NE(buy, nullptr);
    // The button has to be pressable exactly when the purchase would go through.
    EXPECT_EQ(buy->IsInteractable(), c.bought);
    // A button the player cannot press still goes through the flow when called.
    if (!Press(buy->gameObject())) ui->OnClickBuyButton(1);
    EXPECT_EQ(entry->TalentLevel(), c.level + (c.bought ? 1 : 0));
    // A refusal takes nothing; a purchase takes the price read before it, not the higher or lower
    // one of the next level.
    EXPECT_EQ(SM::CurrencyA(), c.bought ? held - price : held);
    EXPECT_EQ(log.Count("Buy Process Failed") - failed, c.bought ? 0u : 1u);
    if (c.bought) {
      // The board shows the new level and the next price; the talent string has it.
      EXPECT_TRUE(board(ui)->descPanels[Board::kLevel]->Shown());
      // For PLSM this is a change of line: it started on the unlock line and moves to the upgrade
      // line once owned.
      EXPECT_FALSE(board(ui)->descPanels[Board::kUnlock]->Shown());
      EXPECT_EQ(board(ui)->descPanels[Board::kLevel]->levelText->text(), std::to_string(c.level + 1));
      // TalentPrice() is read again here, after the purchase, so it is the price of the level that
      // follows.
      EXPECT_EQ(board(ui)->descPanels[Board::kLevel]->priceText->text(), std::to_string(entry->TalentPrice()));
      EXPECT_NE(SM::StringTalentTree().find(std::string(c.code) + "0" + std::to_string(c.level + 1)), std::string::npos);
    }
  }
}

TEST_F(ArmoryTest, AnEntryAtItsMaximumIsNotChargedAndTheBoardOffersNothingToBuy) {
  UIManager* ui = Hub(100000, "AUTO01TURR01CRIT10");
  ButtonParameter* crit = ButtonParameter::Find("CRIT");
  OpenBoard(ui, "CRIT");
  // At 10 of 10 neither buy line shows. The direct call below then checks that the flow itself
  // refuses too, and does not rely on the hidden button.
  EXPECT_EQ(ShownBuy(ui), nullptr);
  EXPECT_TRUE(board(ui)->descPanels[Board::kMaxLevel]->Shown());
  ui->OnClickBuyButton(1);
  EXPECT_EQ(SM::CurrencyA(), 100000);
  EXPECT_EQ(crit->TalentLevel(), 10);
  EXPECT_TRUE(log.Contains("CRIT already at maxLevel :10; nothing bought"));

  // A weapon unlocked at the last level: its unlock line goes too.
  ButtonParameter* elite = ButtonParameter::Find("EL03");
  ASSERT_NE(elite, nullptr);
  // This panel is built by hand and not tapped, so the test sets lastDescriptionClicked itself
  // before drawing the board.
  auto* panel = GameObject::Create("Desc_EL03")->AddComponent<DescriptionStorer>();
  panel->linkedBP = {Ref<ButtonParameter>(elite)};
  ui->lastDescriptionClicked = panel;
  ui->DisplayDescription(panel, 0);
  EXPECT_TRUE(board(ui)->descPanels[Board::kUnlock]->Shown());
  // One purchase takes this entry from locked to its last level, so the board goes from the unlock
  // line to the maximum line.
  ui->OnClickBuyButton(1);
  EXPECT_EQ(elite->TalentLevel(), 1);
  EXPECT_FALSE(board(ui)->descPanels[Board::kUnlock]->Shown());
  EXPECT_TRUE(board(ui)->descPanels[Board::kMaxLevel]->Shown());
}

TEST_F(ArmoryTest, WithTwoEntriesButtonZeroBuysTheSecondAndTheBoardsBuyTheShownOne) {
  UIManager* ui = Hub(100000);
  ButtonParameter* first = ButtonParameter::Find("CRIT");
  ButtonParameter* second = ButtonParameter::Find("GLOB");
  GameObject* o = GameObject::Create("Desc_Two");
  // The object stays inactive while its fields are filled, so the component is switched on with
  // its name and both entries in place.
  o->SetActive(false);
  auto* panel = o->AddComponent<DescriptionStorer>();
  panel->talentGlobalName = "NAME_CRIT";
  panel->linkedBP = {Ref<ButtonParameter>(first), Ref<ButtonParameter>(second)};
  o->SetActive(true);
  ui->lastDescriptionClicked = panel;
  // The numbers run against the order of the list: 0 buys the second linked entry and 1 buys the
  // first.
  ui->OnClickBuyButton(0);
  EXPECT_EQ(first->TalentLevel(), 0);
  EXPECT_EQ(second->TalentLevel(), 1);
  ui->OnClickBuyButton(1);
  EXPECT_EQ(first->TalentLevel(), 1);
  // The board shows the first entry: its Buy charges that one.
  ui->DisplayDescription(panel, 0);
  // Read after the purchase above, so this is the price of going from level 1 to level 2. Money
  // and price are compared around the press alone.
  const int price = first->TalentPrice();
  const int before = SM::CurrencyA();
  ASSERT_TRUE(Press(ShownBuy(ui)->gameObject()));
  EXPECT_EQ(first->TalentLevel(), 2);
  EXPECT_EQ(second->TalentLevel(), 1);
  EXPECT_EQ(SM::CurrencyA(), before - price);
}

TEST_F(ArmoryTest, ASkinPurchaseClosesTheBoardAndAppliesTheSkinAndTheTutorialsFirstPurchaseMovesOn) {
  UIManager* ui = Hub(5000);
  ButtonParameter* skin = ButtonParameter::Find("DRSK03");
  skin->needUnlock = false;
  auto* panel = GameObject::Create("Desc_DRSK03")->AddComponent<DescriptionStorer>();
  panel->linkedBP = {Ref<ButtonParameter>(skin)};
  // The two numbers differ on purpose: the drones are expected to end up with model 2, the one set
  // as bought, and not with 1.
  ui->newDroneSkinBought = 2;
  ui->currentSkinToApply = 1;
  ui->lastDescriptionClicked = panel;
  ui->DisplayDescription(panel, 0);
  ASSERT_TRUE(board(ui)->descPanels[Board::kUnlock]->Shown());
  // Set just before the press, so that this purchase is the one that moves the tutorial from 1 to
  // 2.
  SM::SetTutorialState(1);
  ASSERT_TRUE(Press(ShownBuy(ui)->gameObject()));
  EXPECT_EQ(skin->TalentLevel(), 1);
  EXPECT_EQ(SM::CurrencyA(), 5000 - 1000);
  // The six-character code followed by level 01, as the colour string stores it.
  EXPECT_NE(SM::StringColorSelect().find("DRSK0301"), std::string::npos);
  EXPECT_FALSE(IsOpen("Description"));
  // The drones wear the model bought.
  EXPECT_EQ(SM::CorvetteAttackModelNumber(), 2);
  // The tutorial's first purchase.
  EXPECT_EQ(SM::TutorialState(), 2);
  ASSERT_NE(TutorialUIManager::instance, nullptr);
  EXPECT_TRUE(TutorialUIManager::instance->PanelShown(3));
}

TEST_F(ArmoryTest, TheMenusResetTheCameraAndTheDroneMenuWaitsForLevelTwo) {
  UIManager* ui = Hub(0);
  CameraScript* camera = GameObject::MainCamera()->GetComponent<CameraScript>();
  // Leaves another trigger behind, so the "Reset" checked next must come from opening the menu.
  camera->CallCameraTrigger("Zoomarmory");
  ui->OpenArmementMenu();
  EXPECT_EQ(camera->lastTriggerCall, "Reset");
  EXPECT_EQ(ui->currentlyOpen, "TalentsMenu");
  EXPECT_TRUE(IsOpen("TalentsMenu"));
  // The level is written straight into the manager. The menu takes it up when it opens, which is
  // why it is opened again after each change.
  IdleGameManager::instance->playerCurrentLevel = 1;
  ui->OpenTechMenu();
  EXPECT_EQ(ui->currentlyOpen, "TechMenu");
  EXPECT_TRUE(IsOpen("TechMenu"));
  EXPECT_FALSE(ui->droneMenuButton->interactable());
  EXPECT_TRUE(ui->droneTextUnlock->activeSelf());
  IdleGameManager::instance->playerCurrentLevel = 2;
  ui->OpenTechMenu();
  EXPECT_TRUE(ui->droneMenuButton->interactable());
  EXPECT_FALSE(ui->droneTextUnlock->activeSelf());
  // Every way back out of the armory forgets the open sub-menu.
  for (const char* panel : {"TechMenu", "TalentsMenu", "SelectWeapon"}) {
    SCOPED_TRACE(panel);
    // Set by hand each time, because the press before it may have cleared it.
    ui->currentlyOpen = "TalentsMenu";
    ui->OpenCanvas(panel);
    Step();
    ASSERT_TRUE(Press(Named(panel, "BackButton")));
    // The first two ways back must leave the name empty. SelectWeapon is excused because it
    // returns to the talents, and it comes last so that the checks after the loop see its result.
    EXPECT_TRUE(ui->currentlyOpen.empty() || std::string(panel) == "SelectWeapon");
  }
  // The turret line's way back rebuilds the turrets and returns to the talents.
  EXPECT_EQ(ui->currentlyOpen, "TalentsMenu");
  EXPECT_TRUE(IsOpen("TalentsMenu"));
}

TEST_F(ArmoryTest, AnEmptyTalentButtonOpensNothing) {
  UIManager* ui = Hub(0);
  ui->OpenArmementMenu();
  // With nothing selected the handler has no tapped button to take an entry from.
  EventSystem::SetSelectedGameObject(nullptr);
  ui->OnClickTalentButton();
  EXPECT_TRUE(log.Contains("Still no ButtonParameter preSelected."));
  EXPECT_FALSE(IsOpen("Description"));
  EXPECT_EQ(ui->SaveLastButtonParameterClicked(), nullptr);
}

// --- the turret line -----------------------------------------------------------------

class TurretLineTest : public ArmoryTest {
protected:
  // Loads one hub for the whole test and keeps its canvas, which the conversions below need.
  // ASSERT stops the set-up before a null hub is used.
  void SetUp() override {
    ArmoryTest::SetUp();
    ui = Hub(0);
    ASSERT_NE(ui, nullptr);
    canvas = ui->mainCanvas->GetComponent<Canvas>();
  }
  // A ship with `n` turrets (the save's weapons kept).
  void Turrets(int n) {
    // The number alone changes nothing on the ship; the reload builds the turrets, and the step
    // lets that finish before they are counted.
    TreeConverter::instance->amountOfTurrets = n;
    ui->ReloadTurretsButton();
    Step();
    ASSERT_EQ(SpaceShipManager::instance->turretList.size(), static_cast<size_t>(n));
  }
  // Puts turret i where the canvas shows it at `at` (the camera's projection is affine on
  // the ship's plane).
  void PlaceTurret(size_t i, const Vector2& at) {
    Transform& t = SpaceShipManager::instance->turretList[i]->transform();
    const float z = t.position().z;
    // Undoes the projection from three samples: where the origin lands and how far one world unit
    // moves along each axis. If one unit spans 50 canvas units and the origin lands at 0, a wanted
    // x of 300 gives a world x of 6. The depth is kept, since the mapping holds for that plane.
    const Vector2 o = Calc_Helper::ConvertWorldToCanvas(canvas, {0, 0});
    const Vector2 dx = Calc_Helper::ConvertWorldToCanvas(canvas, {1, 0}) - o;
    const Vector2 dy = Calc_Helper::ConvertWorldToCanvas(canvas, {0, 1}) - o;
    t.SetPosition(Vector3((at.x - o.x) / dx.x, (at.y - o.y) / dy.y, z));
  }
  // Reads a turret's place back through the same conversion, so the checks use where it really is.
  Vector2 TurretOnCanvas(size_t i) const {
    const Vector3 p = SpaceShipManager::instance->turretList[i]->transform().position();
    return Calc_Helper::ConvertWorldToCanvas(canvas, {p.x, p.y});
  }
  // Brings a UI object's world position into the main canvas's own space, where it can be compared
  // with a turret's.
  Vector2 OnCanvas(const Vector3& world) const {
    const Vector3 p = ui->mainCanvas->transform().InverseTransformPoint(world);
    return {p.x, p.y};
  }
  // The turret buttons shown, in their order from the top.
  std::vector<WeaponButtonScript*> Shown() const {
    std::vector<WeaponButtonScript*> shown;
    for (const Ref<WeaponButtonScript>& b : ui->listOfTurretButton)
      if (b->gameObject()->activeSelf()) shown.push_back(b.get());
    // A higher anchor is nearer the top, so a larger y sorts first. Each button has its own
    // height, so there are no ties.
    std::sort(shown.begin(), shown.end(), [](WeaponButtonScript* a, WeaponButtonScript* b) {
      return a->GetComponent<RectTransform>()->anchorMin().y > b->GetComponent<RectTransform>()->anchorMin().y;
    });
    return shown;
  }
  // Where the line ends: the end of its last segment nearest the turret, at its height.
  Vector2 LineEnd(const WeaponButtonScript& b, const Vector2& turret) const {
    // The segments may be mirrored, so no corner can be taken as the end by its index. The x is
    // that of the corner nearest the turret; the y is the mean of all four, the middle of the
    // line's thickness.
    Vector3 corners[4];
    b.linkedLines[2]->GetWorldCorners(corners);
    Vector2 best = OnCanvas(corners[0]);
    float y = 0;
    for (const Vector3& c : corners) {
      const Vector2 p = OnCanvas(c);
      y += p.y / 4;
      if (std::abs(p.x - turret.x) < std::abs(best.x - turret.x)) best = p;
    }
    return {best.x, y};
  }
  static float Width(const Ref<RectTransform>& r) { return r->sizeDelta().x; }
  UIManager* ui = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(TurretLineTest, ButtonsGoHighestTurretFirstAlternatingSidesAFifthLowerEachTime) {
  Turrets(3);
  PlaceTurret(0, {0, 10});
  PlaceTurret(1, {20, 50});
  PlaceTurret(2, {-20, 30});
  ui->DisplayTurretList();
  const std::vector<WeaponButtonScript*> shown = Shown();
  ASSERT_EQ(shown.size(), 3u);
  // The heights 10, 50 and 30 put turret 1 first, then 2, then 0. The third button is back on the
  // left, two fifths down, at 1 - 2 * 0.2 = 0.6.
  const int order[] = {1, 2, 0};
  const Vector2 anchors[] = {{0, 1}, {1, 0.8f}, {0, 0.6f}};
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(shown[k]->turretNumber, order[k]);
    const RectTransform* rect = shown[k]->GetComponent<RectTransform>();
    EXPECT_NEAR(rect->anchorMin().x, anchors[k].x, 1e-5f);
    EXPECT_NEAR(rect->anchorMin().y, anchors[k].y, 1e-5f);
    // Equal anchors and no offset mean that the button sits exactly on its anchor point and does
    // not stretch.
    EXPECT_EQ(rect->anchorMax(), rect->anchorMin());
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 0));
  }
  // The buttons past the ship's turrets are hidden.
  for (size_t i = 3; i < ui->listOfTurretButton.size(); ++i)
    EXPECT_FALSE(ui->listOfTurretButton[i]->gameObject()->activeSelf());
}

TEST_F(TurretLineTest, EachLineLeavesItsButtonAndEndsBesideItsTurret) {
  Turrets(6);
  // Each turret well across the ship from its button, so every line keeps its first segment.
  for (size_t i = 0; i < 6; ++i) PlaceTurret(i, {i % 2 == 0 ? 300.0f : -300.0f, 300 - 120.0f * i});
  ui->DisplayTurretList();
  const std::vector<WeaponButtonScript*> shown = Shown();
  ASSERT_EQ(shown.size(), 6u);
  // The first segments shorten by 40 from one button to the next on the same side: 130, 90, 50 on
  // the left and 300, 260, 220 on the right.
  const float widths[] = {130, 300, 90, 260, 50, 220};
  for (size_t k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    const WeaponButtonScript& b = *shown[k];
    // The turrets were placed from 300 downwards in steps of 120, so their order by height is
    // their order by index.
    EXPECT_EQ(b.turretNumber, static_cast<int>(k));
    EXPECT_FLOAT_EQ(Width(b.linkedLines[0]), widths[k]);
    EXPECT_GT(Width(b.linkedLines[2]), 0);
    const Vector2 turret = TurretOnCanvas(k);
    const Vector2 end = LineEnd(b, turret);
    // The line stops 55 canvas units short of the turret's centre, at the turret's height, with 1
    // unit of tolerance.
    EXPECT_NEAR(std::abs(end.x - turret.x), 55, 1.0f);
    EXPECT_NEAR(end.y, turret.y, 1.0f);
  }
}

TEST_F(TurretLineTest, TheVerticalMirrorFollowsTheTurretEachTimeAndNoSegmentGoesNegative) {
  Turrets(1);
  WeaponButtonScript* b = ui->listOfTurretButton[0].get();
  // Above the button (the first button sits at the top of its area), then far below it.
  for (float y : {700.0f, -500.0f, 650.0f}) {
    SCOPED_TRACE(y);
    // The heights go up, down and up again on the same button, so a mirror left over from the pass
    // before would show.
    PlaceTurret(0, {300, y});
    ui->DisplayTurretList();
    const Vector2 turret = TurretOnCanvas(0);
    const Vector2 button = OnCanvas(b->transform().position());
    // The middle segment is flipped when the turret is above the button and upright when it is
    // below.
    EXPECT_EQ(b->linkedLines[1]->transform().localScale().y, turret.y > button.y ? -1.0f : 1.0f);
    EXPECT_NEAR(LineEnd(*b, turret).y, turret.y, 1.0f);
  }
  // A turret beyond the button's own side: the line has no room and shrinks to nothing.
  PlaceTurret(0, {-700, 0});
  ui->DisplayTurretList();
  // The first segment may keep some width here, but not a negative one; the last must be exactly
  // 0.
  EXPECT_GE(Width(b->linkedLines[0]), 0);
  EXPECT_FLOAT_EQ(Width(b->linkedLines[2]), 0);
}

TEST_F(TurretLineTest, MoreTurretsThanTheShipCarriesShowOnlyTheTurretsThere) {
  Turrets(2);
  // The number is raised without a reload, so the ship still has 2 turrets. The list has to go by
  // the turrets it finds, or it would reach past the end.
  TreeConverter::instance->amountOfTurrets = 5;
  ui->DisplayTurretList();
  EXPECT_EQ(Shown().size(), 2u);
  EXPECT_TRUE(log.Contains("5 turrets but 2 turret buttons with a turret on the ship"));
}

// --- the zoom, the weapon list and the choice -------------------------------------------

TEST_F(ArmoryTest, TheZoomShowsTheTurretLineWhenItEndsOrAtOnceWhenTheCameraIsThere) {
  UIManager* ui = Hub(0);
  CameraScript* camera = GameObject::MainCamera()->GetComponent<CameraScript>();
  ui->OpenArmementMenu();
  // Starts the zoom. Until it ends the transition panel is open, the turret line is closed and the
  // ship's own animation is paused.
  ui->WeaponListZoomInAnimation();
  EXPECT_EQ(ui->currentlyOpen, "SelectWeapon");
  EXPECT_EQ(camera->lastTriggerCall, "Zoomweapon");
  EXPECT_TRUE(IsOpen("Transition"));
  EXPECT_FALSE(IsOpen("SelectWeapon"));
  EXPECT_TRUE(SpaceShipManager::instance->spaceShipInstance->playerSelfAnim->GetBool("Pause"));
  // Long enough for the zoom to finish and open the turret line.
  StepSeconds(1.5);
  EXPECT_TRUE(IsOpen("SelectWeapon"));
  EXPECT_TRUE(ui->listOfTurretButton[0]->gameObject()->activeSelf());
  // Back to the talents without the camera's reset, and the zoom again: the camera is
  // there already, the line shows at once.
  ui->OpenCanvas("TalentsMenu");
  // The talents were opened with OpenCanvas because OpenArmementMenu would send the camera back.
  // No frame runs between this call and the check, so the panel must open within the call.
  ui->WeaponListZoomInAnimation();
  EXPECT_TRUE(IsOpen("SelectWeapon"));
  EXPECT_EQ(camera->lastTriggerCall, "Zoomweapon");
}

TEST_F(ArmoryTest, TheWeaponListLocksWhatIsNotOwnedMarksWhatIsFittedAndClearsTheTurretsBadge) {
  UIManager* ui = Hub(0, "AUTO01TURR03LASE01");
  Step();
  std::vector<bool> news(16, false);
  news[1] = news[2] = true;  // turrets 2 and 3 newly usable
  SM::SetNewsDisplay(news);
  // Turret 0 has the laser, turret 1 has nothing and the others have the first weapon, which gives
  // the fitted numbers 2, -1 and 0 in the rows below.
  SM::SetTypeOfWeapon(std::vector<std::string>{"Laser", "None", "Bolter", "Bolter", "Bolter", "Bolter"});
  struct Case {
    int turret;
    int fitted;           // weapon number shown as fitted, -1 none
    std::vector<bool> flags;  // badge flags 1 and 2 after
  } cases[] = {{0, 2, {true, true}}, {1, -1, {true, true}}, {3, 0, {true, false}}, {2, 0, {false, false}}};
  // The flags carry over from row to row. Turrets 0 and 1 clear neither, turret 3 clears flag 2,
  // and turret 2 then clears flag 1, so the order of the rows matters.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turret);
    ui->currentTurretSelected = c.turret;
    // With no button selected, the turret number set above is the one the list goes by.
    EventSystem::SetSelectedGameObject(nullptr);
    ui->OpenWeaponListCanvas();
    EXPECT_TRUE(IsOpen("WeaponList"));
    EXPECT_EQ((*SM::NewsDisplay())[1], c.flags[0]);
    EXPECT_EQ((*SM::NewsDisplay())[2], c.flags[1]);
    for (int n = 0; n < 8; ++n) {
      SCOPED_TRACE(n);
      DescriptionStorer* w = ui->listOfWeaponSelecButton[static_cast<size_t>(n)].get();
      // The save has AUTO01 and LASE01, which unlock numbers 0 and 2 of the eight.
      const bool owned = n == 0 || n == 2;
      EXPECT_EQ(w->GetComponent<::Button>()->interactable(), owned);
      // Fitted is tested before owned: with the laser on turret 0, number 2 gets icon 1, number 0
      // gets icon 0 and the rest get the lock, icon 2. The colour follows the same order.
      const int icon = n == c.fitted ? 1 : owned ? 0 : 2;
      EXPECT_EQ(w->storedImages[0]->sprite(), ui->selectIcons[static_cast<size_t>(icon)]);
      EXPECT_TRUE(w->storedImages[0]->gameObject()->activeSelf());
      EXPECT_EQ(w->storedImages[1]->color(), n == c.fitted ? ui->selectedColor : owned ? ui->baseColor : ui->lockColor);
    }
  }
  // A locked weapon cannot be chosen by a tap.
  EXPECT_FALSE(Press(ui->listOfWeaponSelecButton[1]->gameObject()));
}

TEST_F(ArmoryTest, ChoosingAWeaponFitsItToTheTurretTappedAndTheRebuildArmsIt) {
  UIManager* ui = Hub(0, "AUTO01TURR03LASE01");
  ui->WeaponListZoomInAnimation();
  StepSeconds(1.5);
  ASSERT_TRUE(IsOpen("SelectWeapon"));
  WeaponButtonScript* second = ui->listOfTurretButton[1].get();
  ASSERT_TRUE(Press(second->gameObject()));
  // The tap on a turret button decides which turret the next choice of weapon goes to.
  EXPECT_EQ(ui->currentTurretSelected, 1);
  ASSERT_TRUE(IsOpen("WeaponList"));
  ASSERT_TRUE(Press(ui->listOfWeaponSelecButton[2]->gameObject()));
  // The choice is saved and the button's picture changes at once; the turret on the ship changes
  // only when it is rebuilt.
  EXPECT_EQ((*SM::TypeOfWeapon())[1], "Laser");
  EXPECT_FALSE(IsOpen("WeaponList"));
  EXPECT_TRUE(IsOpen("SelectWeapon"));
  EXPECT_EQ(second->weaponIconGO->GetComponent<Image>()->sprite(), "WeaponIcon_Laser");
  // "None" has a picture of its own and no button in the list.
  ui->Select_Weapon("None");
  EXPECT_EQ((*SM::TypeOfWeapon())[1], "None");
  EXPECT_EQ(second->weaponIconGO->GetComponent<Image>()->sprite(), "WeaponIcon_None");
  // Chooses the laser again after "None", so that the rebuild has a weapon to show.
  ui->OpenWeaponListCanvas();
  ui->Select_Weapon("Laser");
  // The way back rebuilds the turrets: turret 1 now carries the laser.
  ASSERT_TRUE(Press(Named("SelectWeapon", "BackButton")));
  Step();
  Step();
  // Guards the index below, since the list was filled anew by the rebuild.
  ASSERT_GE(SpaceShipManager::instance->turretList.size(), 2u);
  // Taken from the list after the rebuild; a pointer kept from before could refer to a turret that
  // is gone.
  TurretScript* rebuilt = SpaceShipManager::instance->turretList[1].get();
  EXPECT_EQ(rebuilt->turretWeaponType, "Laser");
  // The type name could be right with the wrong weapon behind it, so the class of the weapon
  // object is checked too.
  EXPECT_NE(dynamic_cast<WeaponLaser*>(rebuilt->weaponTurret.get()), nullptr);
}

}  // namespace
