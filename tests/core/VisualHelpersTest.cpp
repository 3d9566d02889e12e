// Small visual components: the ship's shadow, the speed trail, palette recolouring and the
// formation layout helper.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/AnimatorManager.h"
#include "core/MeshManager.h"
#include "core/ParticleRotation_Utility.h"
#include "core/ParticleSystemUnscaledTime.h"
#include "core/ShadowFollowScript.h"
#include "core/TrailSpriteScript.h"
#include "platform/GameObject.h"
#include "platform/Quaternion.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "support/HeadlessFixture.h"

namespace {

// Builds small scenes in code, sets component fields or statics, advances the engine and compares
// the resulting state with exact figures. Components that work in their updates are judged after
// Step, StepSeconds or RunSteps, while MeshManager and the layout's AssignVector are called
// directly and answer at once. Time scale, ShadowFollowScript::distanceX and
// AnimatorManager::instance are static, so a change to them carries on through the rest of a test.
// Refused input is checked through the fixture's log.
class VisualHelpersTest : public HeadlessTest {};

// The shadow's position is the ship's with x less distanceX, y less 3 and z plus 12. With the ship
// at (10, 2, 1), an offset of 40 gives (-30, -1, 13) and an offset of 0 gives (10, -1, 13).
TEST_F(VisualHelpersTest, AShadowSitsBelowAndBehindItsShipByTheEnvironmentsOffset) {
  GameObject* ship = GameObject::Create("Ship");
  ship->transform().SetPosition({10, 2, 1});
  GameObject* shadow = GameObject::Create("Shadow", ship);
  shadow->AddComponent<ShadowFollowScript>();

  for (int offset : {40, 0}) {
    ShadowFollowScript::distanceX = offset;
    Step();
    EXPECT_EQ(shadow->transform().position(), Vector3(10.0f - static_cast<float>(offset), -1, 13)) << offset;
  }
  // The loop's last round left distanceX at 0, so the shadow's x equals the ship's here. The move
  // shows that the position is worked out again on later frames.
  ship->transform().SetPosition({-4, 0, 0});
  Step();
  EXPECT_EQ(shadow->transform().position(), Vector3(-4, -3, 12));
}

// Moves its object along x by a fixed distance each physics step, before the trail reads it.
class StepMover : public Component {
  GAME_COMPONENT(StepMover)
public:
  float perStep = 0;
  void FixedUpdate() override { transform().Translate({perStep, 0, 0}, true); }
};

class TrailTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Time::SetTimeScaleAndStep(1, 0.02f);
    GameObject* object = GameObject::Create("Trail");
    // The object stays switched off while it is put together, so the sprite child, its renderer
    // and the threshold are in place when the trail is switched on.
    object->SetActive(false);
    mover = object->AddComponent<StepMover>();
    GameObject* sprite = GameObject::Create("Sprite", object);
    sprite->transform().SetLocalScale({0.5f, 1, 1});
    renderer = sprite->AddComponent<SpriteRenderer>();
    // Starts hidden, so a renderer found enabled was switched on by the trail.
    renderer->SetEnabled(false);
    trail = object->AddComponent<TrailSpriteScript>();
    trail->ruptureTreshold = 1;
    object->SetActive(true);
  }
  // Runs whole physics steps at `perStep` units per step.
  void RunSteps(float perStep, int steps) {
    mover->perStep = perStep;
    // Counts by physics time, so a frame need not hold exactly one physics step. The 0.001 taken
    // off absorbs float rounding: three steps aim at 0.059, which the third step passes at 0.06
    // without a fourth being run.
    const float until = Time::fixedTime() + 0.02f * static_cast<float>(steps) - 0.001f;
    while (Time::fixedTime() < until) Step();
  }
  // Read from the sprite child, whose scale the trail changes, and not from the moving object.
  Vector3 TrailScale() const { return renderer->transform().localScale(); }

  StepMover* mover = nullptr;
  SpriteRenderer* renderer = nullptr;
  TrailSpriteScript* trail = nullptr;
};

TEST_F(TrailTest, TheTrailShowsAboveTheThresholdAndStretchesWithSpeedUpToThree) {
  RunSteps(0.1f, 3);  // 2 units per second
  EXPECT_TRUE(renderer->enabled());
  EXPECT_TRUE(trail->shouldEmit);
  EXPECT_FLOAT_EQ(TrailScale().y, 2);
  EXPECT_EQ(TrailScale().x, 0.5f);  // x is kept, z becomes 1

  RunSteps(0.3f, 3);  // 6 units per second: capped
  EXPECT_FLOAT_EQ(TrailScale().y, 3);

  RunSteps(0.04f, 2);  // 0.8 per second, at or below the threshold: hidden, scale kept
  EXPECT_FALSE(renderer->enabled());
  EXPECT_FALSE(trail->shouldEmit);
  EXPECT_FLOAT_EQ(TrailScale().y, 3);
}

// The band is taken around the scale in use. Around 2 it runs from 1.6 to 2.4, so 2.3 changes
// nothing while 2.5 becomes the new scale.
TEST_F(TrailTest, SpeedChangesWithinTwentyPercentOfTheLastScaleKeepTheScale) {
  RunSteps(0.1f, 2);  // scale 2
  RunSteps(0.115f, 2);  // 2.3: within the band
  EXPECT_FLOAT_EQ(TrailScale().y, 2);
  RunSteps(0.125f, 2);  // 2.5: outside it
  EXPECT_FLOAT_EQ(TrailScale().y, 2.5f);
  RunSteps(0.045f, 2);  // 0.9 per second: hidden
  EXPECT_FALSE(renderer->enabled());
}

// A vertex takes the first cell when its u is below 0.5 and the second from 0.5 on; its v plays no
// part. Cells count from 1 on an 8 by 8 grid with row 1 at the top, so {5, 3} has its centre at
// 4.5/8 = 0.5625 and 1 - 2.5/8 = 0.6875.
TEST_F(VisualHelpersTest, PaletteCellsMapCoordinatesToTheirCentresByHalfOfTheTexture) {
  auto mesh = std::make_shared<Mesh>("Hull");
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  // 0.49 and 0.5 stand on either side of the border, and the differing v values would show if the
  // choice depended on v.
  mesh->SetUVs(0, {{0.1f, 0.2f}, {0.49f, 0.9f}, {0.5f, 0.1f}, {0.95f, 0.6f}});
  GameObject* object = GameObject::Create("Enemy");
  MeshFilter* filter = object->AddComponent<MeshFilter>();
  filter->SetSharedMesh(mesh);

  MeshManager::AssignNewMesh(filter, {{1, 1}, {8, 8}});

  ASSERT_NE(filter->sharedMesh(), mesh);  // a copy: the shared mesh keeps its colours
  EXPECT_EQ(mesh->uv()[0], Vector2(0.1f, 0.2f));
  const std::vector<Vector2> expected = {{0.0625f, 0.9375f}, {0.0625f, 0.9375f}, {0.9375f, 0.0625f}, {0.9375f, 0.0625f}};
  EXPECT_EQ(filter->sharedMesh()->uv(), expected);
  EXPECT_EQ(MeshManager::CellCentre({5, 3}), Vector2(0.5625f, 0.6875f));
}

// With fewer than two cells the filter keeps the very mesh it had, with no copy made, and the
// refusal is logged.
TEST_F(VisualHelpersTest, PaletteHelpersReportMissingCellsAndNameEntriesByTheirCells) {
  auto mesh = std::make_shared<Mesh>("Hull");
  mesh->SetVertices({{0, 0, 0}});
  mesh->SetUVs(0, {{0.2f, 0.2f}});
  GameObject* object = GameObject::Create("Enemy");
  MeshFilter* filter = object->AddComponent<MeshFilter>();
  filter->SetSharedMesh(mesh);
  MeshManager::AssignNewMesh(filter, {{1, 1}});
  EXPECT_EQ(filter->sharedMesh(), mesh);
  EXPECT_TRUE(log.Contains("needs two cells"));

  // The name is the mesh's name followed by each cell's two numbers with nothing between them;
  // whole numbers are written without decimals, while 0.5 keeps its fraction.
  EXPECT_EQ(MeshManager::ProvideEntryName(*mesh, {{5, 3}, {1, 12}}), "Hull53112");
  EXPECT_EQ(MeshManager::ProvideEntryName(*mesh, {{0.5f, 2}}), "Hull0.52");
}

// The start rotation is the object's z angle in radians with its sign turned: 90 degrees becomes
// about -1.571. The factor 0.017453292 is pi / 180.
TEST_F(VisualHelpersTest, ParticlesStartTurnedAgainstTheirObjectsTurnWhilePlaying) {
  GameObject* object = GameObject::Create("Exhaust");
  object->transform().SetRotation(Quaternion::Euler({0, 0, 90}));
  ParticleSystem* system = object->AddComponent<ParticleSystem>();
  object->AddComponent<ParticleRotation_Utility>();
  Step();
  EXPECT_FLOAT_EQ(system->main.startRotation.constant(), -(90.0f * 0.017453292f));

  system->Stop();
  // Had the stopped system still followed its object, this turn would have made the value about
  // -0.524.
  object->transform().SetRotation(Quaternion::Euler({0, 0, 30}));
  Step();
  EXPECT_FLOAT_EQ(system->main.startRotation.constant(), -(90.0f * 0.017453292f));  // left while stopped
}

TEST_F(VisualHelpersTest, AnUnscaledParticleSystemRunsWhileTheGameIsPaused) {
  auto make = [](const std::string& name) {
    GameObject* object = GameObject::Create(name);
    ParticleSystem* system = object->AddComponent<ParticleSystem>();
    system->emission.rateOverTime = 60.0f;
    return object;
  };
  GameObject* unscaled = make("Unscaled");
  unscaled->AddComponent<ParticleSystemUnscaledTime>();
  GameObject* scaled = make("Scaled");
  Time::SetTimeScaleAndStep(0, 0);
  StepSeconds(0.5f);
  // At 60 particles a second, half a second of real time makes about 30; the bound of 20 leaves
  // room for how the frames fall.
  EXPECT_GT(unscaled->GetComponent<ParticleSystem>()->particleCount(), 20);
  EXPECT_EQ(scaled->GetComponent<ParticleSystem>()->particleCount(), 0);
}

// Drives its system with its children the way the unscaled helper did before it kept its
// list: the twin it is compared with.
class WholeTreeOnRealTime : public Component {
  GAME_COMPONENT(WholeTreeOnRealTime)
public:
  void Update() override {
    // The unscaled delta goes on growing at time scale 0, where the scaled one would hold the
    // systems still.
    if (auto* ps = GetComponent<ParticleSystem>()) ps->Simulate(Time::unscaledDeltaTime(), true, false);
  }
};

TEST_F(VisualHelpersTest, AnUnscaledParticleSystemRunsItsChildrenAsASimulationOfTheWholeTree) {
  // Two like trees: a system with a child system, a grandchild under a switched-off object,
  // and a system added later. Both trees' systems have the same counts in every frame.
  auto make = [](const std::string& name) {
    // Both trees get the same seeds and rates, so a difference in counts comes from how the
    // systems are driven. Rates of 31, 32 and 33 keep the systems of one tree apart.
    auto system = [](GameObject* object, unsigned seed) {
      ParticleSystem* ps = object->AddComponent<ParticleSystem>();
      ps->emission.rateOverTime = 30.0f + static_cast<float>(seed);
      ps->main.startLifetime = 0.3f;
      ps->randomSeed = seed;
      return ps;
    };
    GameObject* root = GameObject::Create(name);
    system(root, 1);
    GameObject* child = GameObject::Create(name + " child", root);
    system(child, 2);
    GameObject* off = GameObject::Create(name + " off", child);
    off->SetActive(false);
    system(GameObject::Create(name + " grandchild", off), 3);
    return root;
  };
  GameObject* kept = make("kept");
  kept->AddComponent<ParticleSystemUnscaledTime>();
  GameObject* twin = make("twin");
  twin->AddComponent<WholeTreeOnRealTime>();
  Time::SetTimeScaleAndStep(0, 0);
  auto counts = [](GameObject* root) {
    std::vector<int> out;
    // The true takes in inactive objects, so the grandchild has its place in the list before it is
    // switched on.
    for (ParticleSystem* ps : root->GetComponentsInChildren<ParticleSystem>(true)) out.push_back(ps->particleCount());
    return out;
  };
  for (int frame = 0; frame < 40; ++frame) {
    // The switched-off object is the root's first grandchild. Switching it on here and adding a
    // system at frame 20 checks that the helper notices changes made to the tree after it started.
    if (frame == 10)
      for (GameObject* root : {kept, twin}) root->GetChild(0)->GetChild(0)->SetActive(true);
    if (frame == 20)
      for (GameObject* root : {kept, twin})
        GameObject::Create("late", root)->AddComponent<ParticleSystem>()->emission.rateOverTime = 50.0f;
    Step();
    ASSERT_EQ(counts(kept), counts(twin)) << "frame " << frame;
  }
  const std::vector<int> last = counts(kept);
  // Without this check two trees that both stood still would pass, as their zeros agree in every
  // frame.
  EXPECT_EQ(std::count(last.begin(), last.end(), 0), 0);  // every system ran
}

class FormationLayoutTest : public HeadlessTest {
protected:
  // The base is 12 to the right of the camera at height 0: x 100 gives 112, and the camera's y of
  // 5 is not used. In a row, x and y are the spacing and the third number is the wait.
  void SetUp() override {
    HeadlessTest::SetUp();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({100, 5, -10});
    layout = GameObject::Create("AnimatorManager")->AddComponent<AnimatorManager>();
    layout->HunterVectorList = {{1, 2, 0.5f}, {3, -1, 0.25f}};
    layout->HammerVectorList = {{-2, 1, 1.5f}};
    // Rows with an index below the range are mirrored: 1 takes in row 0 of the hunters, and 0
    // leaves no hammer row mirrored.
    layout->RangeHunterMirrored = 1;
    layout->RangeHammerMirrored = 0;
  }
  AnimatorManager* layout = nullptr;
};

TEST_F(FormationLayoutTest, MembersArePlacedFromTheCameraByTheirRowInMirroredPairsOrInLine) {
  struct Case {
    int animation, movement, enemy;
    Vector2 position;
    bool mirrored;
    float wait;
  };
  // Mirrored, member 3 of row {1, 2} is in pair 3 / 2 = 1, so x is 112 + 1 and y is -2 * (3 + 1) =
  // -8. In line, member 3 of row {3, -1} stands at 112 + 3 * 3 = 121 and -1 * 3 = -3.
  const Case cases[] = {
      {0, 0, 0, {112, 2}, false, 0.5f},     // mirrored rows: x by pairs, y by (n + 1)
      {0, 0, 3, {113, -8}, true, 0.5f},     // odd members mirrored below
      {0, 0, 4, {114, 10}, false, 0.5f},
      {1, 0, 3, {121, -3}, false, 0.25f},   // past the mirrored range: in line
      {0, 1, 2, {108, 2}, false, 1.5f},     // "Hammer"
      {0, 7, 5, {112, 0}, false, 0.0f},     // another kind stands at the base
  };
  for (const Case& c : cases) {
    // Both outputs start with a value the case does not expect, so a call that leaves one
    // unwritten fails.
    bool mirrored = !c.mirrored;
    float wait = -1;
    const Vector2 p = layout->AssignVector(c.animation, c.movement, c.enemy, mirrored, wait);
    EXPECT_EQ(p, c.position) << c.animation << "/" << c.movement << "/" << c.enemy;
    EXPECT_EQ(mirrored, c.mirrored);
    EXPECT_EQ(wait, c.wait);
  }
}

// Movement 1 reads the hammer list, which has one row. The outputs are still written, to false and
// 0, so a caller does not go on with old values.
TEST_F(FormationLayoutTest, ARowOutsideTheTableIsReportedAndStandsAtTheBase) {
  bool mirrored = true;
  float wait = -1;
  EXPECT_EQ(layout->AssignVector(5, 1, 2, mirrored, wait), Vector2(112, 0));
  EXPECT_FALSE(mirrored);
  EXPECT_EQ(wait, 0.0f);
  EXPECT_TRUE(log.Contains("no row 5 in HammerVectorList"));
}

// The later helper gives way together with its whole object, which is why the search by name finds
// nothing.
TEST_F(FormationLayoutTest, TheFirstLayoutHelperKeepsTheInstance) {
  Step();
  EXPECT_EQ(AnimatorManager::instance.get(), layout);
  GameObject* second = GameObject::Create("Second");
  second->AddComponent<AnimatorManager>();
  Step(2);
  EXPECT_EQ(AnimatorManager::instance.get(), layout);
  EXPECT_EQ(GameObject::Find("Second"), nullptr);
}

}  // namespace
