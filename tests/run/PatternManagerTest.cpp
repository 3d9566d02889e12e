// The formation manager on a small stage of its own (no run, no ship: the reference point is
// (6, 0); the level generator without a biome, so level 1): finding records, the diagnostics, formations without templates, a template freed
// while its formation is still placing members, and the authored records and clips.
#include <gtest/gtest.h>

#include "combat/Enemy_Stat.h"
#include "content/DataTable.h"
#include "content/EnemyContent.h"
#include "content/FormationContent.h"
#include "content/LevelEnemyContent.h"
#include "core/StorageManager.h"
#include "platform/GameObject.h"
#include "platform/Quaternion.h"
#include "platform/Transform.h"
#include "platform/Templates.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "run/PatternManager.h"
#include "run/TerrainTrigger.h"
#include "run/WorldGenManager.h"
#include "support/HeadlessFixture.h"

namespace {

// These tests hand the manager its enemy templates, ask it for a formation by name and number,
// advance frames and then look at what was placed under one holder object or written to the log.
// Most of them call `PatternManagerAdaptList` before `CallCreatePattern`, because a formation
// takes its members from the template lists in force when it starts. The later tests need no
// stage: they read the authored table, or a small faulty one, and compare the clips its records
// name. One fixture test leaves formations aside and follows pooled enemies through their
// animation states.
class PatternManagerTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    GameObject::Create("StorageManager")->AddComponent<StorageManager>();
    GameObject::Create("TMPObjects");
    // The level generator scales the members (level 1 without a biome).
    GameObject::Create("WorldGenManager")->AddComponent<WorldGenManager>();
    holder = GameObject::Create("EnemyList");
    // The list is static and outlives a test, so each set-up points it at its own holder. Placed
    // members become children of this object, which is what `Flying` counts.
    WorldGenManager::enemyList = holder;
    manager = FormationContent::AddPatternManager()->GetComponent<PatternManager>();
  }
  // A template of this test's own, so that it can be freed.
  GameObject* OwnTemplate() {
    GameObject* t = Instantiate(Templates::Get(EnemyContent::kNormal));
    // Switched off so that the template does not act as an enemy itself. It has no parent here, so
    // `Flying` would not count it either way.
    t->SetActive(false);
    return t;
  }
  int Flying() const {
    int n = 0;
    // Only direct children are counted, one per member, and inactive ones add 0, so a copy parked
    // in the pool is not taken for a flying one.
    for (size_t i = 0; i < holder->childCount(); ++i) n += holder->GetChild(i)->activeInHierarchy() ? 1 : 0;
    return n;
  }
  bool Logged(const std::string& text) const {
    for (const LogLine& line : log.Lines())
      if (line.text.find(text) != std::string::npos) return true;
    return false;
  }

  GameObject* holder = nullptr;
  PatternManager* manager = nullptr;
};

TEST_F(PatternManagerTest, FindsTheLastMatchOfTheFirstListThatHasTheName) {
  Pattern a{"Hunter_01", Pattern::EnemyModel::Hunter, "A", "A_M", ""};
  Pattern b = a, c = a;
  b.patternAnimator = "B";
  c.patternAnimator = "C";
  manager->patternListHunter = {};
  // The hunter list is empty, so the search moves on to the hammer list, where both a and b match
  // and the later one, "B", wins. The wall list's "C" is not reached.
  manager->patternListHammer = {a, b};
  manager->patternListWall = {c};
  EXPECT_EQ(manager->FindPattern("Hunter_01")->patternAnimator, "B");
  // Now the first list has matches of its own: its last one, "A", is returned although the hammer
  // list still holds "B".
  manager->patternListHunter = {c, a};
  EXPECT_EQ(manager->FindPattern("Hunter_01")->patternAnimator, "A");
  EXPECT_EQ(manager->FindPattern("Hunter_99"), nullptr);
}

TEST_F(PatternManagerTest, AnUnknownNameIsReportedAndARecordOutsideTheTwentyStartsNothing) {
  manager->PatternManagerAdaptList({OwnTemplate()}, {OwnTemplate()}, OwnTemplate());
  manager->CallCreatePattern("Hunter_13", 1);
  EXPECT_TRUE(Logged("PATTERNMANAGER L.57 : AUCUNE PATTERN AVEC LE NOM Hunter_13 N'EXISTE"));
  // This record can be found by name, so the missing-name diagnostic does not apply, but its name
  // is none of the formations the manager knows how to place.
  manager->patternListHunter.push_back({"Spiral_01", Pattern::EnemyModel::Hunter, "Formation_Hunter_01",
                                        "Formation_Hunter_01_Mirrored", ""});
  // Taken after the diagnostic above, so that the last check sees only lines added by the second
  // call.
  const size_t lines = log.Lines().size();
  manager->CallCreatePattern("Spiral_01", 0);
  Step(30);
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(log.Lines().size(), lines);
}

// An endless run asks for formations without end: the record of them keeps the latest only.
TEST_F(PatternManagerTest, TheRecordOfStartedFormationsStaysBoundedAndEndsWithTheLatest) {
  manager->patternListHunter.push_back({"Spiral_01", Pattern::EnemyModel::Hunter, "Formation_Hunter_01",
                                        "Formation_Hunter_01_Mirrored", ""});
  // Well past the bound, so the record must be trimmed more than once. With an even bound the sum
  // is odd: for a bound of 100 it is 307, the last i is 306, and 306 % 2 gives the "/0" expected
  // below.
  const size_t asked = PatternManager::kStartedPatternsKept * 3 + 7;
  for (size_t i = 0; i < asked; ++i) manager->CallCreatePattern("Spiral_01", static_cast<int>(i % 2));
  // The loop only uses 0 and 1, so a 5 marks this request as the latest beyond doubt. Requests are
  // recorded even though this formation places nothing.
  manager->CallCreatePattern("Spiral_01", 5);
  EXPECT_LE(manager->startedPatterns.size(), PatternManager::kStartedPatternsKept);
  // Trimming may drop a block of old entries at once, so any size from half the bound up to the
  // bound is accepted.
  EXPECT_GE(manager->startedPatterns.size(), PatternManager::kStartedPatternsKept / 2);
  EXPECT_EQ(manager->startedPatterns.back(), "Spiral_01/5");
  EXPECT_EQ(manager->startedPatterns[manager->startedPatterns.size() - 2], "Spiral_01/0");  // asked is odd: the last loop's i is even
}

TEST_F(PatternManagerTest, MembersGetTheRecordsControllerCategoryAndMeshScale) {
  GameObject* hammer = OwnTemplate();
  manager->PatternManagerAdaptList({}, {hammer}, {});
  manager->CallCreatePattern("Hammer_01", 1);  // a plain and a mirrored member at once
  // No frame has passed yet: both members are placed within the call itself. The check must stop
  // the test on failure, since the loop indexes two children.
  ASSERT_EQ(Flying(), 2);
  for (size_t i = 0; i < 2; ++i) {
    // A member is a carrier under the holder with the ship as its first child. The ship holds the
    // animator and the stats, and its own first child is the mesh that gets the scale.
    GameObject* ship = holder->GetChild(i)->GetChild(0);
    EXPECT_EQ(ship->GetComponent<Animator>()->runtimeAnimatorController()->name(),
              i == 0 ? "Formation_Hammer_01" : "Formation_Hammer_01_Mirrored");
    const auto* enemy = ship->GetComponent<Enemy_Stat>();
    EXPECT_EQ(enemy->maxLifePoints, 50);  // "Normal" at level 1
    EXPECT_EQ(ship->GetChild(0)->transform().localScale(), Vector3(1.3f, 1.3f, 1.3f));
    // The carrier stands at the reference point; it is the carrier's position that is compared,
    // not the ship's.
    EXPECT_EQ(holder->GetChild(i)->transform().position(), Vector3(6, 0, 0));
  }
}

// Each family with its template list empty places nothing, and says nothing.
TEST_F(PatternManagerTest, AFormationWithoutTemplatesPlacesNothing) {
  manager->PatternManagerAdaptList({}, {}, {});
  const size_t lines = log.Lines().size();
  for (const char* name : {"Hunter_01", "Hunter_06", "Hammer_04", "Turret_01", "Turret_02", "Wall_01", "Wall_02"})
    manager->CallCreatePattern(name, 1);
  // Long enough for formations that place their members one after another to show any late member
  // or message.
  Step(240);
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(log.Lines().size(), lines);
}

TEST_F(PatternManagerTest, AFormationWhoseTemplateIsFreedEndsWithADiagnostic) {
  GameObject* hunter = OwnTemplate();
  manager->PatternManagerAdaptList({hunter}, {}, {});
  manager->CallCreatePattern("Hunter_12", 0);  // ten members, 0.15 s apart
  Step(20);
  const int placed = Flying();
  // The formation must be caught midway: with all ten members out, freeing the template would no
  // longer interrupt anything.
  ASSERT_GE(placed, 2);
  ASSERT_LT(placed, 10);
  // The next biome's start frees the previous templates (and their pools).
  StorageManager::RemoveStorage(hunter);
  Destroy(hunter);
  Step(120);
  EXPECT_TRUE(Logged("the enemy template of formation 'Hunter_12' was removed while it was still being placed"));
  // No member may be added after the template is gone; fewer is fine, since placed ones may leave
  // meanwhile.
  EXPECT_LE(Flying(), placed);
  // The next biome's templates serve the next formation.
  manager->PatternManagerAdaptList({OwnTemplate()}, {}, {});
  manager->CallCreatePattern("Hunter_12", 0);
  Step(200);
  // At least ten and not exactly ten, because members of the interrupted formation may still be
  // flying.
  EXPECT_GE(Flying(), 10);
}

TEST_F(PatternManagerTest, ARunningFormationKeepsItsModelWhenTheBiomeChanges) {
  GameObject* first = OwnTemplate();
  GameObject* second = OwnTemplate();
  // Copies carry their template's name, so a different name tells which template each member came
  // from.
  second->SetName("OtherHunter");
  manager->PatternManagerAdaptList({first}, {}, {});
  manager->CallCreatePattern("Hunter_12", 0);
  Step(2);
  manager->PatternManagerAdaptList({second}, {}, {});
  Step(120);
  int fromFirst = 0;
  // `rfind` at position 0 tests for a prefix, so a suffix on the copy's name does not matter.
  // Inactive children count too, so a member that has left the screen is not missed.
  for (size_t i = 0; i < holder->childCount(); ++i) fromFirst += holder->GetChild(i)->name().rfind("EnemyNormal", 0) == 0;
  EXPECT_EQ(fromFirst, 10);
}

TEST_F(PatternManagerTest, AFormationTriggerStartsTheFormationOrSaysThatThereIsNoManager) {
  manager->PatternManagerAdaptList({OwnTemplate()}, {}, {});
  WorldGenManager* level = WorldGenManager::instance.get();
  // The trigger's code is split into a name and a number: "Hunter01_1" asks for "Hunter_01" with
  // 1, and its twenty members are out without a frame passing.
  ASSERT_TRUE(TerrainTrigger::RunAction(*level, "Hunter01_1"));
  EXPECT_EQ(manager->startedPatterns, std::vector<std::string>{"Hunter_01/1"});
  EXPECT_EQ(Flying(), 20);
  Destroy(manager->gameObject());
  // Destruction takes effect with the next frame, so the manager is gone only after this step.
  Step();
  // The code is still recognised without a manager, so the result is true and only the log tells
  // that the formation was skipped.
  EXPECT_TRUE(TerrainTrigger::RunAction(*level, "Hammer02_0"));
  EXPECT_TRUE(Logged("there is no formation manager in this scene; formation Hammer_02 is skipped"));
}

// Biome enemies hover until a number picks their sweep, which ends in the pool; the hub's
// enemies loop by their number and never leave.
TEST_F(PatternManagerTest, AnimationNumbersPickTheSweepOfARunAndTheLoopOfTheHub) {
  GameObject* model = LevelEnemyContent::Get("Hunter_Dart");
  ASSERT_NE(model, nullptr);
  GameObject* still = StorageManager::NewInstantiate(model, Vector3(), Quaternion::identity(), holder);
  GameObject* sweeping = StorageManager::NewInstantiate(model, Vector3(), Quaternion::identity(), holder);
  GameObject* hub = StorageManager::NewInstantiate(model, Vector3(), Quaternion::identity(), holder);
  Animator* hubAnimator = hub->GetChild(0)->GetComponent<Animator>();
  // The controller is swapped first, so that the number set next goes to the one that has the
  // loops.
  hubAnimator->SetRuntimeAnimatorController("IdleEnemy");
  hubAnimator->SetInteger("AnimationNumber", 2);
  sweeping->GetChild(0)->GetComponent<Animator>()->SetInteger("AnimationNumber", 3);
  StepSeconds(1);
  EXPECT_EQ(sweeping->GetChild(0)->GetComponent<Animator>()->GetCurrentStateName(), "Sweep_3");
  EXPECT_EQ(hubAnimator->GetCurrentStateName(), "Loop_2");
  // Nine seconds in all: the sweep has ended and its copy is parked, while the copy that was given
  // no number still hovers.
  StepSeconds(8);
  EXPECT_TRUE(still->activeInHierarchy());
  EXPECT_EQ(still->GetChild(0)->GetComponent<Animator>()->GetCurrentStateName(), "Hover");
  EXPECT_FALSE(sweeping->activeInHierarchy());
  StepSeconds(20);
  EXPECT_TRUE(hub->activeInHierarchy());
}

TEST(FormationTableTest, TheAuthoredTableHasTheTwentyFormationsWithControllersThatExist) {
  DataTable table(FormationContent::kFile);
  const std::vector<Pattern> records = FormationContent::Read(table);
  EXPECT_TRUE(table.ok()) << (table.faults().empty() ? "" : table.faults().front());
  EXPECT_EQ(records.size(), 20u);
}

TEST(FormationTableTest, BadRecordsAreFaultsAndLeftOut) {
  // Six records, five faults: a name outside the known formations, an unknown model, a controller
  // that does not exist, a missing mirrored controller, and a name given twice. One Hunter_04
  // record remains.
  DataTable table("formations.json", R"({"formations": [
    {"patternName": "Hunter_13", "enemyModel": "Hunter", "patternAnimator": "Formation_Hunter_01", "patternAnimatorMirrored": "Formation_Hunter_01_Mirrored"},
    {"patternName": "Hunter_01", "enemyModel": "Boat", "patternAnimator": "Formation_Hunter_01", "patternAnimatorMirrored": "Formation_Hunter_01_Mirrored"},
    {"patternName": "Hunter_02", "enemyModel": "Hunter", "patternAnimator": "NoSuchController", "patternAnimatorMirrored": "Formation_Hunter_02_Mirrored"},
    {"patternName": "Hunter_03", "enemyModel": "Hunter", "patternAnimator": "Formation_Hunter_03"},
    {"patternName": "Hunter_04", "enemyModel": "Hunter", "patternAnimator": "Formation_Hunter_04", "patternAnimatorMirrored": "Formation_Hunter_04_Mirrored"},
    {"patternName": "Hunter_04", "enemyModel": "Hunter", "patternAnimator": "Formation_Hunter_04", "patternAnimatorMirrored": "Formation_Hunter_04_Mirrored"}
  ]})");
  const std::vector<Pattern> records = FormationContent::Read(table);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].patternName, "Hunter_04");
  EXPECT_EQ(table.faults().size(), 5u);
}

// Every mirrored clip of a formation is its plain clip reflected across the track: the same
// times and x, y and turns negated, the same events.
TEST(FormationClipTest, MirroredClipsReflectThePlainOnes) {
  DataTable table(FormationContent::kFile);
  for (const Pattern& p : FormationContent::Read(table)) {
    const auto plain = AnimationLibrary::GetController(p.patternAnimator);
    const auto mirrored = AnimationLibrary::GetController(p.patternAnimatorMirrored);
    ASSERT_TRUE(plain && mirrored) << p.patternName;
    // States, curves, keys and events are paired by index, so each count must match before the
    // loop over it runs; otherwise the mirrored side could be read past its end.
    ASSERT_EQ(plain->states().size(), mirrored->states().size()) << p.patternName;
    for (size_t s = 0; s < plain->states().size(); ++s) {
      const AnimationClip* a = plain->states()[s].clip.get();
      const AnimationClip* b = mirrored->states()[s].clip.get();
      ASSERT_TRUE(a && b) << p.patternName;
      EXPECT_EQ(a->length(), b->length());
      ASSERT_EQ(a->curves().size(), b->curves().size());
      for (size_t c = 0; c < a->curves().size(); ++c) {
        const AnimationCurveBinding &ca = a->curves()[c], &cb = b->curves()[c];
        // Component 1 of a position is y and component 2 of the angles is the turn about z. A
        // plain key of y = 1.5 must be -1.5 in the mirrored clip, while x = 1.5 stays 1.5.
        const bool flips = (ca.property == AnimatedProperty::Position && ca.component == 1) ||
                           (ca.property == AnimatedProperty::EulerAngles && ca.component == 2);
        ASSERT_EQ(ca.curve.keys().size(), cb.curve.keys().size());
        for (size_t k = 0; k < ca.curve.keys().size(); ++k) {
          EXPECT_EQ(ca.curve.keys()[k].time, cb.curve.keys()[k].time);
          EXPECT_EQ(ca.curve.keys()[k].value, flips ? -cb.curve.keys()[k].value : cb.curve.keys()[k].value)
              << a->name() << " curve " << c << " key " << k;
        }
      }
      ASSERT_EQ(a->events().size(), b->events().size());
      for (size_t e = 0; e < a->events().size(); ++e) EXPECT_EQ(a->events()[e].functionName, b->events()[e].functionName);
    }
  }
}

}  // namespace
