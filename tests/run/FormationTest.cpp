// The twenty formations played in a run with the ship flying: how many members each places
// at both difficulties, where and when, that mirrored members fly the mirror image of plain
// ones, and that every member dies or leaves the screen before it is parked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "combat/Enemy_Stat.h"
#include "platform/Random.h"
#include "run/PatternManager.h"
#include "run/WorldGenManager.h"
#include "tools/formations/FormationStage.h"

namespace {

class FormationRunTest : public ::testing::Test {
protected:
  void SetUp() override {
    Random::Seed(11);
    ASSERT_TRUE(FormationStage::Open());
  }
  void TearDown() override { FormationStage::Close(); }

  // Members placed in each frame, in frame order.
  static std::vector<int> FramesOf(const FormationRecord& r) {
    std::vector<int> frames;
    for (const MemberTrack& m : r.members) frames.push_back(m.placedFrame);
    return frames;
  }
  static bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }
};

struct Counts {
  const char* name;
  int easy, hard;
};
const Counts kCounts[] = {{"Hunter_01", 10, 20}, {"Hunter_02", 12, 24}, {"Hunter_03", 10, 20}, {"Hunter_04", 10, 20},
                          {"Hunter_05", 10, 20}, {"Hunter_06", 16, 32}, {"Hunter_07", 9, 16},  {"Hunter_08", 8, 16},
                          {"Hunter_09", 12, 24}, {"Hunter_10", 5, 10},  {"Hunter_11", 6, 10},  {"Hunter_12", 10, 20},
                          {"Hammer_01", 6, 12},  {"Hammer_02", 6, 12},  {"Hammer_03", 6, 12},  {"Hammer_04", 6, 12},
                          {"Turret_01", 10, 21}, {"Turret_02", 12, 24}, {"Wall_01", 1, 1},     {"Wall_02", 1, 1}};

class EveryFormation : public FormationRunTest, public ::testing::WithParamInterface<Counts> {};

// Each formation at difficulty 0 and 1: its member count, every member parked in the end,
// and none parked while still on the screen unless it died there.
TEST_P(EveryFormation, PlacesItsMembersAndEveryOneLeavesTheScreenBeforeItIsParked) {
  const Counts c = GetParam();
  for (int difficulty : {0, 1}) {
    SCOPED_TRACE(std::string(c.name) + " difficulty " + std::to_string(difficulty));
    const FormationRecord r = FormationStage::Record(c.name, difficulty);
    EXPECT_EQ(static_cast<int>(r.members.size()), difficulty == 0 ? c.easy : c.hard);
    EXPECT_TRUE(r.allEnded);
    for (const MemberTrack& m : r.members) {
      EXPECT_GE(m.endedFrame, 0);
      if (!m.died) {
        EXPECT_FALSE(m.onScreenAtEnd) << "parked on screen at " << m.path.back().x << ", " << m.path.back().y;
      }
    }
    // No member is placed twice: none shares frame, place, side and turn with another.
    std::set<std::tuple<int, long, long, bool, long>> places;
    for (const MemberTrack& m : r.members)
      EXPECT_TRUE(places
                      .insert({m.placedFrame, std::lround(m.placedAt.x * 100), std::lround(m.placedAt.y * 100), m.mirrored,
                               std::lround(m.turn)})
                      .second);
  }
}

INSTANTIATE_TEST_SUITE_P(Formations, EveryFormation, ::testing::ValuesIn(kCounts),
                         [](const ::testing::TestParamInfo<Counts>& info) { return std::string(info.param.name); });

TEST_F(FormationRunTest, AHigherDifficultyPlaysAsDifficultyOne) {
  EXPECT_EQ(FormationStage::Record("Hunter_07", 5).members.size(), 16u);
  EXPECT_EQ(FormationStage::Record("Turret_01", 2).members.size(), 21u);
  EXPECT_EQ(FormationStage::Record("Hunter_01", -3).members.size(), 10u);
}

TEST_F(FormationRunTest, TurretLinesAtDifficultyOneComeOnePerFrameTheOddOnesMirrored) {
  const FormationRecord r = FormationStage::Record("Turret_01", 1);
  ASSERT_EQ(r.members.size(), 21u);
  for (size_t k = 0; k < r.members.size(); ++k) {
    const MemberTrack& m = r.members[k];
    const int line = k < 10 ? 0 : 1, i = k < 10 ? static_cast<int>(k) : static_cast<int>(k) - 10;
    SCOPED_TRACE(k);
    EXPECT_EQ(m.placedFrame, static_cast<int>(k));
    EXPECT_TRUE(Near(m.placedAt.x - r.startRefX, 12.0f + 2.0f * static_cast<float>(line)));
    EXPECT_TRUE(Near(m.placedAt.y, static_cast<float>(i) - 4.5f - 0.5f * static_cast<float>(line)));
    EXPECT_EQ(m.mirrored, i % 2 == 1);
  }
  EXPECT_TRUE(Near(r.members[20].placedAt.y, 5.0f));
}

TEST_F(FormationRunTest, TheWedgeAtDifficultyZeroHasTwoRowsAndNoneAtThree) {
  const FormationRecord r = FormationStage::Record("Hunter_09", 0);
  ASSERT_EQ(r.members.size(), 12u);
  std::map<float, int> perY;
  for (const MemberTrack& m : r.members) ++perY[m.placedAt.y];
  EXPECT_EQ(perY[0.0f], 8);
  EXPECT_EQ(perY[1.5f], 2);
  EXPECT_EQ(perY[-1.5f], 2);
  EXPECT_EQ(perY.size(), 3u);
  // One pair a step, 0.05 s apart, all from the reference point of the start.
  for (size_t k = 0; k < r.members.size(); k += 2) {
    EXPECT_EQ(r.members[k].placedFrame, r.members[k + 1].placedFrame);
    EXPECT_NE(r.members[k].mirrored, r.members[k + 1].mirrored);
  }
  EXPECT_TRUE(Near(r.members[6].placedAt.x - r.startRefX, 4.5f));
  EXPECT_TRUE(Near(r.members[8].placedAt.x - r.startRefX, 1.5f));
}

TEST_F(FormationRunTest, RotatedGroupsTurnByTheDifficultysAngles) {
  struct Case {
    int difficulty;
    std::vector<float> turns;
  } cases[] = {{0, {0, 120, 240}}, {1, {45, 135, 225, 315}}};
  for (const Case& c : cases) {
    const FormationRecord r = FormationStage::Record("Hunter_07", c.difficulty);
    const size_t n = c.turns.size();
    ASSERT_EQ(r.members.size(), n * n);
    for (size_t k = 0; k < r.members.size(); ++k) {
      const float turn = std::fmod(r.members[k].turn + 360.0f, 360.0f);
      EXPECT_NEAR(turn, c.turns[k / n], 0.01f) << "difficulty " << c.difficulty << " member " << k;
      EXPECT_FALSE(r.members[k].mirrored);
    }
  }
}

TEST_F(FormationRunTest, HeavyShipsFromAboveThenBelowWaitASecondBetween) {
  const FormationRecord hard = FormationStage::Record("Hammer_03", 1);
  ASSERT_EQ(hard.members.size(), 12u);
  const std::vector<int> frames = FramesOf(hard);
  for (int i = 1; i < 12; ++i) {
    const int expectedGap = i == 6 ? 75 : 15;  // 0.25 s, and 1 s more before the second six
    EXPECT_NEAR(frames[i] - frames[i - 1], expectedGap, 1) << i;
    EXPECT_EQ(hard.members[i].mirrored, i >= 6);
  }
  const FormationRecord easy = FormationStage::Record("Hammer_03", 0);
  EXPECT_EQ(easy.members.size(), 6u);
}

TEST_F(FormationRunTest, APerStepReferenceFollowsTheShipAndAnAtStartOneStaysBehind) {
  // A stream placed at the reference point each step spreads by the ship's way between steps.
  const FormationRecord stream = FormationStage::Record("Hunter_04", 0);
  ASSERT_EQ(stream.members.size(), 10u);
  for (const MemberTrack& m : stream.members) EXPECT_TRUE(Near(m.placedAt.x, m.refX));
  EXPECT_GT(stream.members[8].placedAt.x - stream.members[0].placedAt.x, 1.0f);  // 0.6 s at 2 units a second
  // The wedge keeps the geometry of its start.
  const FormationRecord wedge = FormationStage::Record("Hunter_09", 1);
  for (const MemberTrack& m : wedge.members) EXPECT_LT(m.placedAt.x - wedge.startRefX, 10.0f);
  EXPECT_TRUE(Near(wedge.members[10].placedAt.x - wedge.startRefX, 7.5f));
}

// Members placed as a mirror pair in one frame fly mirror-image paths.
TEST_F(FormationRunTest, MirroredMembersFlyTheMirrorImageOfTheirPlainPartners) {
  for (const char* name : {"Hunter_03", "Hunter_05", "Hunter_09"}) {
    const FormationRecord r = FormationStage::Record(name, 1);
    int pairs = 0;
    for (size_t k = 0; k + 1 < r.members.size(); k += 2) {
      const MemberTrack& plain = r.members[k];
      const MemberTrack& mirrored = r.members[k + 1];
      ASSERT_FALSE(plain.mirrored);
      ASSERT_TRUE(mirrored.mirrored);
      if (plain.died || mirrored.died) continue;
      const size_t n = std::min(plain.path.size(), mirrored.path.size());
      ASSERT_GT(n, 60u);
      for (size_t i = 0; i < n; i += 10) {
        EXPECT_NEAR(plain.path[i].x, mirrored.path[i].x, 1e-3f) << name << " pair " << k / 2 << " sample " << i;
        EXPECT_NEAR(plain.trackY[i], -mirrored.trackY[i], 1e-3f) << name << " pair " << k / 2 << " sample " << i;
      }
      ++pairs;
    }
    EXPECT_GT(pairs, 3) << name;
  }
}

TEST_F(FormationRunTest, ShotMembersAreParkedAndTheRestStillLeave) {
  FormationRecord r;
  r.name = "Hunter_12";
  r.difficulty = 0;
  FormationStage::Begin(r);
  for (int i = 0; i < 90; ++i) FormationStage::StepTracks(r);
  ASSERT_GE(r.members.size(), 5u);
  auto* victim = r.members[2].carrier->GetChild(0)->GetComponent<Enemy_Stat>();
  victim->TakeDamage(1e6f, Vector3(), true, 0);
  for (int i = 0; i < 900; ++i) FormationStage::StepTracks(r);
  ASSERT_EQ(r.members.size(), 10u);
  EXPECT_TRUE(r.members[2].died);
  EXPECT_LE(r.members[2].endedFrame, 92);  // parked within the frame after the hit
  for (const MemberTrack& m : r.members) {
    EXPECT_GE(m.endedFrame, 0);
    if (!m.died) {
      EXPECT_FALSE(m.onScreenAtEnd);
    }
  }
}

// The level generator's lines of wall turrets fly the wall turret clips: each rises, loops,
// and after its eighth loop is parked, off the screen by then.
TEST_F(FormationRunTest, WallTurretsLeaveAfterTheirEighthLoopOffTheScreen) {
  FormationRecord r;
  FormationStage::Begin(r, [] { WorldGenManager::instance->TriggerWallTurretsLines(4, 1); });
  for (int i = 0; i < 60 * 25; ++i) FormationStage::StepTracks(r);
  ASSERT_EQ(r.members.size(), 8u);
  for (const MemberTrack& m : r.members) {
    ASSERT_GE(m.endedFrame, 0);
    if (m.died) continue;
    EXPECT_NEAR((m.endedFrame - m.placedFrame) / 60.0f, 0.4f + 8 * 2.0f, 0.1f);
    EXPECT_FALSE(m.onScreenAtEnd);
  }
}

}  // namespace
