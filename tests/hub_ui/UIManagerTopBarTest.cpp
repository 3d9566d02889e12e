// The top bar's texts, the badges, the help entries, the life shop and the timed boards.
#include <gtest/gtest.h>

#include "core/DigitSprite.h"
#include "core/NotBuiltYet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/hub_ui/InterfaceFixture.h"

namespace {

TEST(UIManagerTexts, CountdownAndLevelTexts) {
  // The text is hours, a colon and two digits of minutes, with the minutes rounded up by one. They
  // therefore run from 01 to 60 and never show 00: 3599 s is 59 full minutes, shown as "0:60", and
  // 3600 s is "1:01". A time already past counts as zero.
  const std::pair<int, const char*> timers[] = {{-5, "0:01"}, {0, "0:01"},     {59, "0:01"},    {60, "0:02"},
                                                {3599, "0:60"}, {3600, "1:01"}, {7199, "1:60"}, {36000, "10:01"}};
  for (const auto& [seconds, text] : timers) EXPECT_EQ(UIManager::GetTimerText(seconds), text) << seconds;
  // Levels are padded to two digits, and 10 is the last one shown as a number.
  const std::pair<int, const char*> levels[] = {{1, "01"}, {3, "03"}, {9, "09"}, {10, "10"}, {11, "MAX"}};
  for (const auto& [level, text] : levels) EXPECT_EQ(UIManager::LevelText(level), text) << level;
}

TEST_F(InterfaceTest, TheBarShowsTheSaveAndTheCurrencyHasAPlaceForEveryDigit) {
  // The save is filled before the interface is built, because the checks that follow read the bar
  // without asking for a redraw.
  SavableManager::SetPlayerName("Ada");
  SavableManager::SetCurrencyA(2147483647);
  SavableManager::SetBonusLifeAmount(12);
  // The text drops the fraction, while the gauge keeps it and takes 100 as full: 29.6 gives "29"
  // and a fill of 0.296.
  SavableManager::SetCurrencyC(29.6f);
  SavableManager::SetBonusClover(true);
  UIManager* ui = BuildInterface();
  EXPECT_EQ(ui->playerNameText->text(), "Ada");
  EXPECT_EQ(ui->lifeCounterText->text(), "12");
  EXPECT_EQ(ui->currencyCAmount->text(), "29");
  EXPECT_FLOAT_EQ(ui->currencyGauge->fillAmount(), 0.296f);
  EXPECT_TRUE(ui->cloverGO->activeSelf());
  // A saturated currency fills all ten places with its digits.
  const DigitSprite& money = *ui->mainCurrency[0];
  ASSERT_EQ(money.childDigit.size(), 10u);
  const char* digits = "7463847412";  // units first
  for (int i = 0; i < 10; ++i) EXPECT_EQ(money.childDigit[i]->sprite(), std::string("Digit_") + digits[i]) << i;

  ui->UpdatePlayerLevelGraphics(11, 0.25f);
  EXPECT_EQ(ui->playerLevel->text(), "MAX");
  EXPECT_FLOAT_EQ(ui->playerLevelPercentageGauge->fillAmount(), 0.25f);

  // Setting the flag alone is not expected to show, so the redraw is asked for. The gauge then
  // takes its second sprite, and the number is hidden through a zero alpha.
  SavableManager::SetInfiniteGraviton(true);
  ui->UpdateUserInterface();
  EXPECT_EQ(ui->currencyGauge->sprite(), ui->gravitonSprites[1]);
  EXPECT_EQ(ui->currencyCAmount->color().a, 0);
}

TEST_F(InterfaceTest, BadgesFollowTheirGroups) {
  UIManager* ui = BuildInterface();
  // Lists the lit badges in ascending order, so one comparison also catches a badge that is lit by
  // mistake.
  auto shown = [&] {
    std::vector<int> on;
    for (int b = 0; b < 16; ++b)
      if (ui->newsIconGO[b]->activeSelf()) on.push_back(b);
    return on;
  };
  // This refers to the live flags of the save, so what DisplayNewIcon clears can be read back
  // through it.
  std::vector<bool>& flags = *SavableManager::NewsDisplay();
  flags.assign(16, false);
  flags[0] = flags[2] = flags[4] = flags[7] = flags[9] = flags[10] = true;
  // Group -1 with true redraws all the badges from the flags.
  ui->DisplayNewIcon(true, -1);
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 3, 4, 6, 8, 13, 14, 15}));

  ui->DisplayNewIcon(false, 7);  // no badge for group 7
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 3, 4, 6, 8, 13, 14, 15}));
  EXPECT_TRUE(flags[7]);

  // Clearing group 2 hides its badges, shared ones included, until the next full redraw.
  ui->DisplayNewIcon(false, 2);
  // Badges 0, 4 and 6 go out with group 2. The full redraw below brings 0 and 4 back, since other
  // groups that are still set share them, while 6 stays dark.
  EXPECT_EQ(shown(), (std::vector<int>{1, 3, 8, 13, 14, 15}));
  EXPECT_FALSE(flags[2]);
  ui->DisplayNewIcon(true, -1);
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 3, 4, 8, 13, 14, 15}));

  // A group whose flag is not set is left alone.
  ui->DisplayNewIcon(false, 5);
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 3, 4, 8, 13, 14, 15}));
}

TEST_F(InterfaceTest, HelpShowsOneEntryAndTheSecondCurrencyItsOwn) {
  UIManager* ui = BuildInterface();
  // Entry 17 has to exist for the first call. The call with 18 further down counts on 17 being the
  // last, so an added help entry means raising that number.
  ASSERT_GE(ui->helpEntries.size(), 18u);
  // Collects every active entry, so comparing with a single index also proves that the previous
  // entry was hidden.
  auto shownEntries = [&] {
    std::vector<int> on;
    for (size_t i = 0; i < ui->helpEntries.size(); ++i)
      if (ui->helpEntries[i]->activeSelf()) on.push_back(static_cast<int>(i));
    return on;
  };
  ui->CallHelp(17);
  EXPECT_TRUE(IsOpen("Canvas_Help"));
  EXPECT_EQ(shownEntries(), std::vector<int>{17});
  ui->CallHelp(1);
  EXPECT_EQ(shownEntries(), std::vector<int>{1});
  // With the second currency in the bar, the same request for entry 1 is answered with entry 2.
  ui->SwitchMainResources(1);
  ui->CallHelp(1);
  EXPECT_EQ(shownEntries(), std::vector<int>{2});
  // An entry that does not exist is reported; none is shown.
  ui->CallHelp(18);
  EXPECT_TRUE(shownEntries().empty());
  EXPECT_TRUE(log.Contains("there is no help entry 18"));

  // The conversion board is entry 16. Its first number lands in oldResA and its last in newResAll.
  ui->CallPanelResConversion(1, 2, 3, 4, 5);
  EXPECT_EQ(shownEntries(), std::vector<int>{16});
  EXPECT_EQ(ui->oldResA->text(), "1");
  EXPECT_EQ(ui->newResAll->text(), "5");
  ui->CloseHelp();
  EXPECT_FALSE(IsOpen("Canvas_Help"));
}

// The table implies that offer 1 gives 10 lives for 1500 and offer 2 gives 20 for 2500. The limit
// of 999 lives is inclusive: from 989, ten more are sold, but from 990 they are not.
TEST_F(InterfaceTest, TheLifeShopSellsAnOfferOnlyWhenItIsPaidAndItsLivesFit) {
  UIManager* ui = BuildInterface();
  struct Case {
    int currencyA, lives, offer;
    std::vector<bool> usable;
    int livesAfter, currencyAfter;
  } cases[] = {
      {0, 0, 0, {false, false, false}, 0, 0},
      {1499, 0, 1, {true, false, false}, 0, 1499},  // too little for the second: nothing but a redraw
      {5000, 0, 2, {true, true, true}, 20, 2500},
      {5000, 989, 1, {true, true, false}, 999, 3500},
      {5000, 990, 2, {true, false, false}, 990, 5000},  // 20 would pass 999: not sold
      {5000, 999, 0, {false, false, false}, 999, 5000},
  };
  for (const Case& c : cases) {
    // A fresh record for each case keeps one purchase from leaking into the next. The old record
    // is destroyed here, so no reference into it may be kept.
    SavableManager::PlayerData = std::make_unique<PlayerSettings>();
    SavableManager::SetCurrencyA(c.currencyA);
    SavableManager::SetBonusLifeAmount(c.lives);
    // Opening the shop sets the buttons from the new record, so it must come after the setters.
    // The usable column describes the state before the purchase.
    ui->OnClickLifeShop();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(ui->lifeShopButtons[i]->interactable(), c.usable[i]) << c.lives << " lives, offer " << i;
      EXPECT_EQ(ui->lifeShopButtons[i]->GetComponent<Animator>()->GetBool("Interactable"), c.usable[i]);
    }
    // The call bypasses the button, so an offer that is switched off must be refused by the method
    // itself.
    ui->LifeBuyButton(c.offer);
    EXPECT_EQ(SavableManager::BonusLifeAmount(), c.livesAfter) << c.lives << " lives, offer " << c.offer;
    EXPECT_EQ(SavableManager::CurrencyA(), c.currencyAfter);
    // The counter must match after a refused sale too.
    EXPECT_EQ(ui->lifeCounterText->text(), std::to_string(c.livesAfter));
  }
  ui->LifeBuyButton(3);  // no such offer
  EXPECT_EQ(SavableManager::CurrencyA(), 5000);
}

TEST_F(InterfaceTest, TheWelcomeBackBoardAndTheMenuLockRunOnGameTime) {
  UIManager* ui = BuildInterface();
  ui->OpenWelcomeBack(1234);
  EXPECT_TRUE(ui->welcomeBackBoard->activeSelf());
  EXPECT_EQ(ui->welcomeBackNumber->text(), "1234");
  // No frame passes between opening the board and locking the buttons, so both delays start
  // together.
  ui->CallLockMainMenusButtons();
  for (const Ref<Button>& b : ui->mainMenusButton) EXPECT_FALSE(b->interactable());
  // The buttons are free again by 0.55 s. The board is still up after about 3.05 s and gone by
  // 3.15 s, which places its closing between the two.
  StepSeconds(0.55f);
  for (const Ref<Button>& b : ui->mainMenusButton) EXPECT_TRUE(b->interactable());
  StepSeconds(2.5f);
  EXPECT_TRUE(ui->welcomeBackBoard->activeSelf());
  StepSeconds(0.1f);
  EXPECT_FALSE(ui->welcomeBackBoard->activeSelf());
}

TEST_F(InterfaceTest, TheCurrencyCGaugeShowsFromLevelThreeAndANamelessPlayerIsWarned) {
  UIManager* ui = BuildInterface();
  ui->LateInterfaceUpdate();
  EXPECT_FALSE(ui->gravitonGauge->activeSelf());  // a new player is level 1
  EXPECT_TRUE(UIManager::playerShouldRename);
  EXPECT_TRUE(ui->databaseErrorNameGO->activeSelf());
  EXPECT_EQ(ui->soundButtonsImage[0]->sprite(), ui->soundButtonsSpriteTab[0]);
  SavableManager::SetSoundState(false);
  SavableManager::SetPlayerName("Ada");
  // The changed name and sound state are shown by this second update, which must also take the
  // earlier warning down again.
  ui->LateInterfaceUpdate();
  EXPECT_EQ(ui->soundButtonsImage[1]->sprite(), ui->soundButtonsSpriteTab[3]);
  EXPECT_FALSE(ui->databaseErrorNameGO->activeSelf());
}

}  // namespace
