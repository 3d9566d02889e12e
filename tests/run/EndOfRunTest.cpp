/*
 * Takes a run to its end by each route: the continue offer, the last stand with its ten-tap pulse,
 * the thirty-tap escape, the level's end, a beaten boss and abandoning. The tests call the run's
 * methods directly and follow gamePhase, where 1 is play, 2 the continue offer, 3 the last stand
 * or escape, 4 the end and 5 the pause. EndGame then fills the EndGameDataStorer that carries the
 * results into the hub scene. Waits come in two clocks, frames of real time and game seconds,
 * because several phases slow or stop the time scale.
 */
#include <gtest/gtest.h>

#include "combat/BulletFlak.h"
#include "combat/LinkerScript.h"
#include "combat/WeaponFlak.h"
#include "core/SavableManager.h"
#include "content/MissionContent.h"
#include "hub/MissionTracker.h"
#include "platform/SceneManager.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Image.h"
#include "run/ActionTracker.h"
#include "run/ArcadeUIManager.h"
#include "run/EndGameDataStorer.h"
#include "run/RunSceneFixture.h"
#include "run/ScriptedPlayer.h"
#include "run/WorldGenManager.h"

namespace {

class EndOfRunTest : public RunSceneTest {
protected:
  ArcadeUIManager& Display() { return *ArcadeUIManager::instance; }
  // Reads the object's own active flag, not its parents', and a missing object counts as not
  // shown.
  bool Shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }
  bool ShipCollider() { return ship->GetComponent<CircleCollider2D>()->enabled(); }
  // Counts frames at sixty a second whatever the time scale is. The added half rounds to the
  // nearest frame, so 1.5 s gives 90 steps and a product just under a whole number does not lose
  // one.
  void StepReal(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Step();
  }
};

TEST_F(EndOfRunTest, TheContinueIsOfferedOnceAndOnlyWithABonusLife) {
  // The last row has two lives but has already used its check, so it goes to the last stand like
  // the row with no life.
  const struct { int lives; bool checked; int phase; } cases[] = {{1, false, 2}, {0, false, 3}, {2, true, 3}};
  for (const auto& c : cases) {
    StartRun();
    SavableManager::SetBonusLifeAmount(c.lives);
    run->hasCheckedContinue = c.checked;
    run->CheckContinue();
    EXPECT_EQ(run->gamePhase, c.phase) << c.lives << " lives";
    EXPECT_EQ(Shown(Display().continueScreenGO), c.phase == 2);
    // The offer freezes the game, while the last stand runs on at a fifth of normal speed.
    EXPECT_EQ(Time::timeScale(), c.phase == 2 ? 0.0f : 0.2f);
    // The next case needs a fresh scene and fresh saved values; otherwise the lives and phase of
    // this one would carry over.
    Engine::Reset();
    SavableManager::ResetForTests();
    SavableManager::LoadData("", "");
  }
}

TEST_F(EndOfRunTest, TakingTheContinueSpendsALifeAndRefillsBackToPlay) {
  StartRun();
  SavableManager::SetBonusLifeAmount(1);
  run->CheckContinue();
  run->ContinueButtonOnClick(true);
  EXPECT_EQ(SavableManager::BonusLifeAmount(), 0);
  EXPECT_FALSE(Shown(Display().continueScreenGO));
  StepReal(1.5f);  // the refill runs in real time
  EXPECT_EQ(run->gamePhase, 1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // A second death goes to the last stand, whatever lives are left.
  SavableManager::SetBonusLifeAmount(3);
  run->CheckContinue();
  EXPECT_EQ(run->gamePhase, 3);
}

TEST_F(EndOfRunTest, DecliningStartsTheLastStandAndTenTapsWithinThreeSecondsFire) {
  StartRun();
  SavableManager::SetBonusLifeAmount(1);
  run->CheckContinue();
  run->ContinueButtonOnClick(false);
  EXPECT_EQ(run->gamePhase, 3);
  EXPECT_FALSE(ShipCollider());
  EXPECT_TRUE(Shown(Display().iemButton));
  for (int i = 1; i <= 9; ++i) {
    // Each tap adds a tenth to the gauge, so nine taps stop at 0.9 and the pulse is still held
    // back.
    run->IEMButtonOnClick();
    EXPECT_FLOAT_EQ(Display().iemGaugeToFill->fillAmount(), i / 10.0f);
  }
  StepReal(2.5f);  // 2.5 s of real time at time scale 0.2
  EXPECT_EQ(run->gamePhase, 3);
  // The tenth tap fires the pulse, hides the button and restores normal speed at once, but the
  // phase stays 3 until the pulse is over.
  run->IEMButtonOnClick();
  EXPECT_EQ(ActionTracker::instance->usedEMP, 1);
  EXPECT_FALSE(Shown(Display().iemButton));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // The pulse clears the screen; its end ends the run, once.
  EXPECT_EQ(run->gamePhase, 3);
  StepReal(3.5f);
  EXPECT_EQ(run->gamePhase, 4);
  // The reason given when the offer was declined is kept, even though it is the pulse that finally
  // ends the run.
  EXPECT_EQ(run->endReason, "continue-declined");
  EXPECT_TRUE(Shown(Display().warningGameOverGO));
  StepReal(1.0f);  // the stopped window does not end it again
  EXPECT_EQ(log.Count("========END GAME======="), 1);
}

TEST_F(EndOfRunTest, APulseThatCannotBeSpawnedEndsTheRunAsItsEndWould) {
  StartRun();
  // With no pulse object there is no pulse end to wait for, so the tenth tap itself must end the
  // run; the phase is checked without a single step in between.
  run->iemObject = nullptr;
  run->IEMEndGame();
  for (int i = 0; i < 10; ++i) run->IEMButtonOnClick();
  EXPECT_EQ(run->gamePhase, 4);
  EXPECT_TRUE(log.Contains("the pulse cannot be spawned"));
  EXPECT_TRUE(Shown(Display().warningGameOverGO));
}

TEST_F(EndOfRunTest, NineTapsLetTheWindowEndTheRunWithTheWarning) {
  StartRun();
  run->IEMEndGame();
  for (int i = 0; i < 9; ++i) run->IEMButtonOnClick();
  // The window counts real time. These 174 frames leave it open and 12 more pass three seconds,
  // though at time scale 0.2 only about 0.6 game seconds have gone by.
  StepReal(2.9f);
  EXPECT_EQ(run->gamePhase, 3);
  StepReal(0.2f);
  EXPECT_EQ(run->gamePhase, 4);
  // No offer was declined on this route, so the reason differs from that of the declined continue.
  EXPECT_EQ(run->endReason, "destroyed");
  EXPECT_TRUE(Shown(Display().warningGameOverGO));
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The escape's reactors: three children with particle systems.
GameObject* Reactors() {
  GameObject* root = Templates::CreateEmpty("Reactors");
  for (int i = 0; i < 3; ++i) {
    auto* ps = GameObject::Create("Reactor" + std::to_string(i), root)->AddComponent<ParticleSystem>();
    // Without this a system could start by itself, and isPlaying would no longer tell which
    // reactors the taps had lit.
    ps->main.playOnAwake = false;
  }
  return root;
}

TEST_F(EndOfRunTest, ThirtyTapsEscapeLightingTheReactorsAtSevenFifteenAndTwentyFive) {
  StartRun();
  // The parent has to be set before the escape starts, because the three systems are expected in
  // endGameReactorsPS right after that call.
  run->endGameReactorParent = Reactors();
  run->SpecialBoosterEndGame();
  EXPECT_EQ(run->gamePhase, 3);
  EXPECT_TRUE(Shown(Display().specialBoostButton));
  ASSERT_TRUE(run->endGameReactorsPS[0] && run->endGameReactorsPS[1] && run->endGameReactorsPS[2]);
  auto lit = [&] {
    return std::array<bool, 3>{run->endGameReactorsPS[0]->isPlaying(), run->endGameReactorsPS[1]->isPlaying(),
                               run->endGameReactorsPS[2]->isPlaying()};
  };
  // Taps are running totals and the flags follow the array's order: the seventh tap lights index
  // 1, the fifteenth index 2 and the twenty-fifth index 0. The row of six shows that nothing
  // lights early.
  const struct { int taps; std::array<bool, 3> lit; } steps[] = {
      {6, {false, false, false}}, {7, {false, true, false}}, {15, {false, true, true}}, {25, {true, true, true}}};
  int taps = 0;
  for (const auto& s : steps) {
    // The count carries over from row to row, so the four rows add 6, 1, 8 and 10 taps.
    while (taps < s.taps) {
      run->SpecialBoosterButtonOnClick();
      ++taps;
    }
    EXPECT_EQ(lit(), s.lit) << s.taps << " taps";
  }
  while (taps < 29) run->SpecialBoosterButtonOnClick(), ++taps;
  EXPECT_FLOAT_EQ(Display().specialBoostGaugeToFill->fillAmount(), 29 / 30.0f);
  // One tap short, the gauge is nearly full but success has not been granted; the next tap sets
  // all the flags together.
  EXPECT_FALSE(run->bossKilled);
  run->SpecialBoosterButtonOnClick();
  EXPECT_TRUE(run->bossKilled && run->specialBoostSuccessful && run->isSpecialBoosting);
  EXPECT_TRUE(ActionTracker::instance->shouldLaunchCheck);
  EXPECT_FALSE(Shown(Display().specialBoostButton));
  StepSeconds(2.1f);
  EXPECT_EQ(run->gamePhase, 4);
  // The deadline comes later and changes nothing.
  StepReal(8.0f);
  // About ten seconds have passed since the start, so a deadline still running would have logged a
  // second result.
  EXPECT_EQ(log.Count("SPECIAL BOOST: "), 1);
}

TEST_F(EndOfRunTest, AFailedEscapeEndsTwoSecondsAfterItsTenSecondDeadlineWithoutTheCheck) {
  StartRun();
  run->SpecialBoosterEndGame();
  run->SpecialBoosterEndGame();  // never twice
  // Twelve taps are well short of thirty, so the deadline decides the outcome.
  for (int i = 0; i < 12; ++i) run->SpecialBoosterButtonOnClick();
  StepReal(9.9f);
  EXPECT_FALSE(run->isSpecialBoosting);
  StepReal(0.2f);
  // The flag goes up for a failed escape too; bossKilled and shouldLaunchCheck are what set
  // success apart.
  EXPECT_TRUE(run->isSpecialBoosting);
  EXPECT_TRUE(log.Contains("SPECIAL BOOST: False"));
  EXPECT_FALSE(run->bossKilled);
  // At most 1.8 s after the deadline the run is still going, and the next 0.4 s take it past the
  // two-second mark.
  StepSeconds(1.7f);
  EXPECT_NE(run->gamePhase, 4);
  StepSeconds(0.4f);
  EXPECT_EQ(run->gamePhase, 4);
  EXPECT_FALSE(ActionTracker::instance->shouldLaunchCheck);
  // The return to the hub after the escape comes 1 s later.
  StepSeconds(1.1f);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "IdleScene");
}

TEST_F(EndOfRunTest, EndGameRunsOnceWithTheFirstCallersArgumentsAndHandsOff) {
  StartRun();
  SavableManager::SetBonusClover(true);
  ArcadeGameManager::chestLootArray = {1, 0, -1, -1, -1};
  run->gameScore = 120;
  run->gameDistance = 48.5f;
  run->resourceACollected = 33;
  // A linker shot in flight: its set, markers and shot state go with the run.
  Ref<GameObject> linked = GameObject::Create("LinkedEnemy");
  // These sets and the two shot flags below are static, so they would outlive the scene and reach
  // the next run if EndGame did not reset them.
  WeaponFlak::linkedEnemies = {linked};
  LinkerScript::linkerMarkerList = {linked};
  WeaponFlak::canReshoot = false;
  BulletFlak::activateShoot = false;
  run->EndGame(false, false, false);  // the end of the last biome
  EXPECT_TRUE(WeaponFlak::linkedEnemies.empty());
  EXPECT_TRUE(LinkerScript::linkerMarkerList.empty());
  EXPECT_TRUE(WeaponFlak::canReshoot);
  EXPECT_TRUE(BulletFlak::activateShoot);
  // Had this call counted, its first argument would have brought up the game-over warning, which
  // is checked to be hidden below.
  run->EndGame(true, false, false);   // a pulse's end, too late
  run->IEMEndGame();                  // and nothing starts in phase 4
  run->SpecialBoosterEndGame();
  run->CheckContinue();
  // Even a direct request for play must leave phase 4 alone, since the end is final.
  run->GamePhaseSelect(1);
  EXPECT_EQ(run->gamePhase, 4);
  EXPECT_EQ(log.Count("========END GAME======="), 1);
  EXPECT_FALSE(Shown(Display().warningGameOverGO));
  EXPECT_FALSE(SavableManager::BonusClover());
  EXPECT_FALSE(ShipCollider());
  // The raw pointer is kept so that the check after the scene change can show it is the same
  // object, not a new one with equal values.
  EndGameDataStorer* carrier = EndGameDataStorer::instance.get();
  ASSERT_NE(carrier, nullptr);
  EXPECT_EQ(carrier->lastGameScore, 120);
  EXPECT_FLOAT_EQ(carrier->lastGameDistance, 48.5f);
  EXPECT_EQ(carrier->collectedResourcesA, 33);
  // No biome was entered (the fixture never starts one): nothing is remembered, and it says so.
  EXPECT_TRUE(log.Contains("the run ended before any biome"));
  EXPECT_FALSE(carrier->lastBossKilled);
  EXPECT_TRUE(log.Contains("Run results: mission="));
  EXPECT_TRUE(log.Contains(" score=120 distance=48.5 resources=33 "));
  EXPECT_TRUE(log.Contains(" chests=1,0,-1,-1,-1 "));
  EXPECT_TRUE(log.Contains(" ended=level-end seconds="));
  // Five game seconds later the hub loads; the carrier, chests and tally come along.
  StepSeconds(4.9f);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "ArcadeScene");
  StepSeconds(0.2f);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "IdleScene");
  EXPECT_EQ(EndGameDataStorer::instance.get(), carrier);
  EXPECT_EQ(ArcadeGameManager::chestLootArray[0], 1);
  EXPECT_TRUE(ActionTracker::instance);
}

// The results line grades the objectives as the hub will: only a run that reached its check
// can pass one, and the line says whether it did.
TEST_F(EndOfRunTest, TheResultsLineGradesObjectivesOnlyWhenTheRunReachedItsCheck) {
  // Both passes have the same objectives and gather no ore, so only the reached flag can change
  // the grade. END turns from fail to pass, while ORES, which asks for 2, fails both times.
  for (bool reached : {false, true}) {
    StartRun();
    ActionTracker* tally = ActionTracker::instance.get();
    ASSERT_NE(tally, nullptr);
    GameObjectives end, ores;
    end.objName = "END";
    end.checkMethod = {"EndLevelCheck", {}};
    ores.objName = "ORES";
    ores.checkMethod = {"GatheredOreCheck", 2};
    tally->currentGameObj = std::vector<GameObjectives>{end, ores};
    tally->shouldLaunchCheck = reached;
    // The line is built straight from the current state, without ending the run first.
    const std::string line = run->ResultsLine();
    EXPECT_NE(line.find(reached ? " check=yes objectives=pass,fail " : " check=no objectives=fail,fail "),
              std::string::npos)
        << line;
    Engine::Reset();
    SavableManager::ResetForTests();
    SavableManager::LoadData("", "");
  }
}

TEST_F(EndOfRunTest, TheCarrierHoldsWhatEachMissionTypeHandsTheHub) {
  // A Daily run hands over its mission's level, 9, in place of the score of 77. Of these four
  // types only Infinity passes on a zone; the others give -1.
  const struct { MissionType type; int score; int zone; } cases[] = {
      {MissionType::Run, 77, -1}, {MissionType::Infinity, 77, 3}, {MissionType::Daily, 9, -1}, {MissionType::Obj, 77, -1}};
  for (const auto& c : cases) {
    StartRun();
    WorldGenManager::currentMissionType = c.type;
    // The tracker may not exist in a bare run scene, and the mission lookup needs it.
    if (!MissionTracker::instance) Instantiate(Templates::Get(MissionContent::kTemplate));
    MissionDetails* mission = MissionTracker::instance->GetMissionByName("DAILY");
    ASSERT_NE(mission, nullptr);
    mission->missionLevel = 9;
    MissionTracker::instance->SetCurrentMission(mission);
    run->gameScore = 77;
    run->EndGame(false, true, false);
    ASSERT_TRUE(EndGameDataStorer::instance);
    EXPECT_EQ(EndGameDataStorer::instance->lastGameScore, c.score) << static_cast<int>(c.type);
    EXPECT_EQ(EndGameDataStorer::instance->lastVisitedZone, c.zone) << static_cast<int>(c.type);
    // The second argument of EndGame, true here, is what yields this reason.
    EXPECT_EQ(run->endReason, "boss-beaten");
    Engine::Reset();
    SavableManager::ResetForTests();
    SavableManager::LoadData("", "");
  }
}

TEST_F(EndOfRunTest, ADailyRunWithoutACurrentMissionKeepsItsScoreAndSaysSo) {
  StartRun();
  WorldGenManager::currentMissionType = MissionType::Daily;
  // Clearing the mission removes the level that a Daily run would otherwise report, so the run's
  // own score has to stand in.
  if (MissionTracker::instance) MissionTracker::instance->SetCurrentMission(nullptr);
  run->gameScore = 12;
  run->EndGame(false, false, false);
  EXPECT_EQ(EndGameDataStorer::instance->lastGameScore, 12);
  EXPECT_TRUE(log.Contains("a Daily run without a current mission keeps its score 12"));
}

TEST_F(EndOfRunTest, ASecondCarrierRemovesItselfAndTheFirstKeepsItsRecord) {
  StartRun();
  run->gameScore = 5;
  run->EndGame(false, false, false);
  EndGameDataStorer* first = EndGameDataStorer::instance.get();
  Instantiate(Templates::Get("DataStorer"));
  // The newcomer is given a step to remove itself before the instance is compared.
  Step();
  EXPECT_EQ(EndGameDataStorer::instance.get(), first);
  EXPECT_EQ(first->lastGameScore, 5);
  first->TerminateDataStorer();
  Step();
  EXPECT_FALSE(EndGameDataStorer::instance);
}

TEST_F(EndOfRunTest, AbandoningFromThePauseScreenGivesTimeBackSoTheHubLoads) {
  StartRun();
  run->PausePhase();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(Shown(Display().pauseScreenGO));
  run->OnAbandonClick();
  EXPECT_FALSE(Shown(Display().pauseScreenGO));
  // The hub loads after five game seconds, so with the scale left at 0 that wait would never
  // finish.
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
  EXPECT_EQ(run->endReason, "abandoned");
  StepSeconds(5.1f);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "IdleScene");
}

TEST_F(EndOfRunTest, ARefillEndingDuringThePauseOnlyGivesPlayBackAtTheResume) {
  StartRun();
  run->gamePhase = 5;
  // Sets up a pause taken during the refill. When the refill ends, only the phase to return to
  // changes, from 2 to 1, so resuming leads to play and not back to the offer, and time stays
  // frozen until then.
  run->previousGamePhase = 2;
  Time::SetTimeScaleAndStep(0, 0);
  run->ResumeAfterRefill();
  EXPECT_EQ(run->gamePhase, 5);
  EXPECT_EQ(run->previousGamePhase, 1);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  run->ResumePhase();
  EXPECT_EQ(run->gamePhase, 1);
  // After the end nothing resumes.
  run->EndGame(false, false, false);
  run->ResumeAfterRefill();
  EXPECT_EQ(run->gamePhase, 4);
}

TEST_F(EndOfRunTest, TheBoostGoesFastAndStopsAndZonesAboveEightDoNothing) {
  StartRun();
  run->BoostEffect(true);
  EXPECT_TRUE(run->IsBoosting());
  EXPECT_FLOAT_EQ(ship->selfrb2d->velocity().x, 120);
  run->BoostEffect(false);
  EXPECT_FALSE(run->IsBoosting());
  // Ending the boost puts the ship back to a speed of 2, not to a standstill.
  EXPECT_FLOAT_EQ(ship->selfrb2d->velocity().x, 2);
  // The count is taken after the boosts above, which may have logged the sound themselves; only a
  // change from here on would show that zone 9 was accepted.
  const int sounds = log.Count("Booster");
  run->BoostButtonOnClick(9);
  EXPECT_EQ(log.Count("Booster"), sounds);
  EXPECT_FALSE(WorldGenManager::instance->firstBiomeChosen());
}

TEST_F(EndOfRunTest, ATapOnAnInRunBoostSendsTheShipOffAndPutsTheBoostsAway) {
  StartRun();
  Display().DisplayBoostButton(true, 1);
  GameObject* second = Display().boostButtons[1].get();
  ASSERT_TRUE(second->activeInHierarchy());
  // The display's canvas is an overlay: its world units are screen pixels.
  const Vector3 at = second->transform().position();
  InputInjector::Press(1, Vector2(at.x, at.y));
  InputInjector::Release(1);
  Step(2);
  EXPECT_TRUE(run->IsBoosting());
  EXPECT_FLOAT_EQ(ship->selfrb2d->velocity().x, 120);
  EXPECT_FALSE(Shown(Display().boostButton));
}

TEST_F(EndOfRunTest, TheScriptedPlayerTakesTheContinueTapsThePulseAndAbandonsAnEndlessRun) {
  StartRun();
  ScriptedPlayer* finger = ScriptedPlayer::Create();
  SavableManager::SetBonusLifeAmount(1);
  run->CheckContinue();
  Step(3);
  EXPECT_EQ(SavableManager::BonusLifeAmount(), 0);  // it took the continue
  StepReal(1.5f);
  EXPECT_EQ(run->gamePhase, 1);

  run->CheckContinue();  // the second death: the last stand
  // The taps need about one second, which leaves some 3.5 s for the pulse, as much as the
  // declined-continue test allows it.
  StepReal(4.5f);        // ten taps, six frames apart, then the pulse
  EXPECT_EQ(ActionTracker::instance->usedEMP, 1);
  EXPECT_EQ(run->gamePhase, 4);

  Engine::Reset();
  SavableManager::ResetForTests();
  SavableManager::LoadData("", "");
  StartRun();
  finger = ScriptedPlayer::Create();
  // Set before the mission type becomes Infinity; the 2.5 game seconds stepped below go just past
  // this limit.
  finger->abandonInfinityAfter = 2;
  WorldGenManager::currentMissionType = MissionType::Infinity;
  StepSeconds(2.5f);
  EXPECT_EQ(run->gamePhase, 4);
  EXPECT_EQ(run->endReason, "abandoned");
}

TEST_F(EndOfRunTest, TheScriptedPlayerPausesARunMissionOnceAndResumesIt) {
  StartRun();
  WorldGenManager::currentMissionType = MissionType::Run;
  ScriptedPlayer* finger = ScriptedPlayer::Create();
  finger->pauseOnceAfter = 1;
  bool sawPause = false;
  // Counts frames, not game seconds, because game time stands still during the pause and a wait on
  // it would not advance.
  for (int i = 0; i < 60 * 4; ++i) {
    Step();
    // Phase, screen and frozen time must all hold in the same frame for the pause to count.
    sawPause = sawPause || (run->gamePhase == 5 && Shown(Display().pauseScreenGO) && Time::timeScale() == 0);
  }
  EXPECT_TRUE(sawPause);
  EXPECT_EQ(finger->pauses, 1);
  EXPECT_EQ(run->gamePhase, 1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(Shown(Display().pauseScreenGO));
}

}  // namespace
