// The hub as a player sees it, drawn off-screen: the "new" badges of the boards that have
// buttons of their own mark those buttons and nothing else, and player names are drawn once,
// as typed, within their places (the top bar's before the lives, the leaderboard's before
// the score column).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SavableManager.h"
#include "hub_ui/LeaderBoardObjectScript.h"
#include "hub_ui/RankingBoard.h"
#include "service/GameService.h"
#include "tests/hub_ui/TappedHubFixture.h"
#include "tests/support/ScreenPicture.h"

namespace {

using SM = SavableManager;
using Rgb = ScreenPicture::Rgb;

constexpr Rgb kBadge{0xff, 0x4d, 0x4d};  // the red of "HubBadge" (data/art/icons/HubBadge.svg)
constexpr Rgb kWhite{0xff, 0xff, 0xff};
constexpr int kBadgeTolerance = 8;
constexpr int kTextTolerance = 60;

class HubPictureTest : public TappedHubTest {
protected:
  void NamedHub(const std::string& name) {
    ASSERT_TRUE(picture.open());
    UseRecord(0, "AUTO03");
    SM::SetPlayerName(name);
    SM::SetTutorialState(2);
    LoadedHub();
  }
  // The labels shown on the screen that read `text`.
  static int LabelsReading(const std::string& text) {
    int n = 0;
    for (const GameObject* root : {GameObject::Find("Canvas"), GameObject::Find("NamePlateCanvas")})
      if (root)
        for (const Text* label : root->GetComponentsInChildren<Text>(false))
          n += label->gameObject()->activeInHierarchy() && label->enabled() && label->plainText().find(text) != std::string::npos;
    return n;
  }
  ScreenPicture picture;
};

TEST_F(HubPictureTest, TheBoardsNewBadgesMarkTheLevelAndGoalsButtonsAndNothingElse) {
  NamedHub("Nova");
  GameObject* level = GameObject::Find("NextRankButton");
  GameObject* goals = GameObject::Find("ChallengesButton");
  ASSERT_TRUE(level && goals);
  // A next rank to see on the level board (group 5) and a challenge to claim (group 10).
  (*SM::NewsDisplay())[5] = true;
  (*SM::NewsDisplay())[10] = true;
  UIManager::instance->DisplayNewIcon(true, -1);
  Step(2);
  ASSERT_TRUE(picture.Take());
  const int onLevel = picture.Count(kBadge, *level, 0, kBadgeTolerance);
  const int onGoals = picture.Count(kBadge, *goals, 0, kBadgeTolerance);
  // The badge's picture (its red disc inside a light ring) shows some 60 pixels of its red.
  EXPECT_GT(onLevel, 40) << "the level button's badge";
  EXPECT_GT(onGoals, 40) << "the Goals button's badge";
  EXPECT_LT(picture.CountAll(kBadge, kBadgeTolerance) - onLevel - onGoals, 10) << "a badge drawn elsewhere";

  // Both seen: no badge anywhere.
  UIManager::instance->DisplayNewIcon(false, 5);
  UIManager::instance->DisplayNewIcon(false, 10);
  Step(2);
  ASSERT_TRUE(picture.Take());
  EXPECT_LT(picture.CountAll(kBadge, kBadgeTolerance), 10);
}

TEST_F(HubPictureTest, TheTopBarDrawsTheNameOnceAsTypedAndBeforeTheLives) {
  NamedHub("Al");
  UIManager* ui = UIManager::instance.get();
  GameObject* lives = GameObject::Find("LifeButton");
  ASSERT_TRUE(lives && ui->playerNameText);
  GameObject* name = ui->playerNameText->gameObject();
  ASSERT_TRUE(picture.Take());
  const std::vector<Uint32> livesAlone = picture.PixelsOf(*lives);
  ASSERT_FALSE(livesAlone.empty());
  const struct {
    const char* name;
    const char* shows;  // what the player reads of it
  } names[] = {
      {"Al", "Al"},
      {"Autopilot123", "Autopilot123"},          // twelve characters
      {"WWWWWWWWWWWWWWWW", "WWWWWWWWWWWWWWWW"},  // the longest name, of the widest letter
      {"<color=#00ff00>Ace</color>", "<color=#00ff00>Ace</color>"},
  };
  for (const auto& n : names) {
    SCOPED_TRACE(n.name);
    SM::SetPlayerName(n.name);
    ui->OpenCanvas("UIBase");
    Step(2);
    ASSERT_TRUE(picture.Take());
    EXPECT_EQ(LabelsReading(n.shows), 1) << "one label shows the name";
    EXPECT_GT(picture.Count(kWhite, *name, 0, kTextTolerance), 30) << "the name is drawn";
    EXPECT_LT(ScreenPicture::Differing(picture.PixelsOf(*lives), livesAlone), 5) << "the name runs under the lives";
    EXPECT_LT(picture.Count({0, 0xff, 0}, 0, 1720, 1080, 1920, 40), 5) << "the name was read as tags";
  }
}

TEST_F(HubPictureTest, ALeaderboardNameOfSixteenLettersEndsBeforeTheScoreColumn) {
  NamedHub("Nova");
  // Two pilots with the same score: a short name and the longest one, of the widest letter.
  auto entry = [](const std::string& codes, int rank) {
    return "0|1|1|1|1|1|8|" + codes + "|98765|432|" + std::to_string(rank);
  };
  std::string longest;
  for (int i = 0; i < 16; ++i) longest += (i ? "a" : "") + std::string("87");
  GameService::Faults reply;
  reply.command = "read_Score_Kelva_Vask_New";
  reply.garbage = entry("65a108", 1) + ";" + entry(longest, 2);
  reply.garbageSet = true;
  service_->SetFaults(reply);
  Tap("RankingButton");
  for (int i = 0; i < 300 && !IsOpen(RankingBoard::kPanel); ++i) Step();
  ASSERT_TRUE(IsOpen(RankingBoard::kPanel));
  Step(60);
  ASSERT_TRUE(picture.Take());
  const RankingBoard* board = RankingBoard::instance.get();
  const LeaderBoardObjectScript* shortLine = board->scoreLinesParents[0].get();
  const LeaderBoardObjectScript* longLine = board->scoreLinesParents[1].get();
  ASSERT_EQ(longLine->nameTect->text(), "WWWWWWWWWWWWWWWW");
  const int score = picture.Count(kWhite, *shortLine->scoreText->gameObject(), 0, kTextTolerance);
  ASSERT_GT(score, 50) << "the score is drawn";
  EXPECT_NEAR(picture.Count(kWhite, *longLine->scoreText->gameObject(), 0, kTextTolerance), score, 3)
      << "the long name runs over the score";
  EXPECT_GT(picture.Count(kWhite, *longLine->nameTect->gameObject(), 0, kTextTolerance), 100) << "the name is drawn";
}

}  // namespace
