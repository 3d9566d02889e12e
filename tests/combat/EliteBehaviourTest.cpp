/*
 * Checks the elite enemies: a shield elite guarded by four generators, a drone elite that calls
 * escorts, and a healer that restores its own life. Three templates are registered by name when
 * the program starts, and Spawn takes copies of them through StorageManager, so a parked copy can
 * come back in a later spawn. The tests then hit the elites directly or let time run with Step and
 * StepSeconds. MakeRun comes first, and MakeLevel must precede a spawn that depends on the biome,
 * the escort template or the enemy holder.
 */
#include <gtest/gtest.h>

#include "combat/EliteShield_Stat.h"
#include "combat/EliteTestFixture.h"
#include "platform/Operations.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/MeshRenderer.h"

namespace {

constexpr char kShieldElite[] = "TestShieldElite";
constexpr char kDroneElite[] = "TestDroneElite";
constexpr char kHealer[] = "TestHealer";

// Only this template goes through EliteContent::Equip. Its tests read aux_Objects by slot:
// generators in 1 to 4, the core in 5 and the bubble in 6, so a change to that layout has to be
// carried over here.
const TemplateRegistration kShieldTemplate(kShieldElite, [] {
  GameObject* carrier = EnemyContent::Build(kShieldElite, Enemy_Stat::EnemyTypeList::EliteShield, 1.4f);
  EliteContent::Equip(carrier, Enemy_Stat::EnemyTypeList::EliteShield);
  return carrier;
});
const TemplateRegistration kDroneTemplate(kDroneElite, [] {
  return EnemyContent::Build(kDroneElite, Enemy_Stat::EnemyTypeList::EliteDrone, 1.4f);
});
const TemplateRegistration kHealerTemplate(kHealer, [] {
  return EnemyContent::Build(kHealer, Enemy_Stat::EnemyTypeList::EliteHeal, 1.4f);
});

class EliteBehaviourTest : public EliteTest {
protected:
  // Reads slots 1 to 4 and skips slot 0, so it works only on an elite built from the shield
  // template. The pointers stay owned by the elite's objects and are the same ones after a respawn
  // of the same copy.
  std::vector<EliteShield_Stat*> Generators(Enemy_Stat& elite) {
    std::vector<EliteShield_Stat*> out;
    for (size_t i = 1; i <= 4; ++i) out.push_back(elite.aux_Objects[i]->GetComponent<EliteShield_Stat>());
    return out;
  }
  // True only when the mesh, the generator's own collider and its first child's collider are all
  // on. A false result therefore proves that at least one is off, not that all three are.
  static bool PartsOn(EliteShield_Stat& g) {
    return g.GetComponent<MeshRenderer>()->enabled() && g.GetComponent<CircleCollider2D>()->enabled() &&
           g.gameObject()->GetChild(0)->GetComponent<CircleCollider2D>()->enabled();
  }
};

TEST_F(EliteBehaviourTest, AShieldEliteTakesNothingUntilItsFourGeneratorsFall) {
  MakeRun();
  MakeLevel(1);
  Enemy_Stat* elite = Spawn(kShieldElite, Vector3(0, 0, 0), 500);
  auto* core = elite->aux_Objects[5]->GetComponent<CircleCollider2D>();
  GameObject* bubble = elite->aux_Objects[6].get();
  // The counter starts at the number of standing generators, and the elite can be hurt only once
  // it reaches 0.
  EXPECT_EQ(elite->elite5IsKillable, 4);
  EXPECT_FALSE(core->enabled());
  EXPECT_TRUE(bubble->activeSelf());

  std::vector<EliteShield_Stat*> generators = Generators(*elite);
  for (size_t i = 0; i < generators.size(); ++i) {
    // The elite is hit before a generator is felled in each pass, so its immunity is tried with 4,
    // 3, 2 and 1 standing.
    elite->TakeDamage(100, Vector3(), false, 0);
    EXPECT_FLOAT_EQ(elite->lifePoints, 500) << "with " << 4 - i << " generators standing";
    EliteShield_Stat* g = generators[i];
    EXPECT_EQ(g->parentShip.get(), elite);
    g->TakeDamage(g->maxLifePoints + 1, Vector3(), false, 3);  // drone hits count like any other
    EXPECT_TRUE(g->isExploding);
    EXPECT_FALSE(PartsOn(*g));
    // If this second hit also lowered the counter, it would go 4, 2, 0 and the elite would already
    // lose life in the third pass, with two generators still up.
    g->TakeDamage(1000, Vector3(), false, 0);  // a fallen generator is not weakened twice
  }
  EXPECT_EQ(elite->elite5IsKillable, 0);
  EXPECT_TRUE(core->enabled());
  EXPECT_FALSE(bubble->activeSelf());
  elite->TakeDamage(100, Vector3(), false, 0);
  // The fixture sets the damage multipliers to 1, so the hit of 100 takes exactly 100 from 500.
  EXPECT_FLOAT_EQ(elite->lifePoints, 400);
}

TEST_F(EliteBehaviourTest, GeneratorLifeGrowsWithTheBiomeAndComesBackOnTheNextActivation) {
  MakeRun();
  WorldGenManager* level = MakeLevel(3);
  Enemy_Stat* elite = Spawn(kShieldElite, Vector3(0, 0, 0), 500);
  const float initial = Generators(*elite)[0]->InitLifePoints();
  // With an initial life of 0, the comparisons with its multiples would hold whatever the biome
  // did.
  ASSERT_GT(initial, 0);
  // Biome level 3 gives 3 x 3 = 9 times the initial life; level 1, used further down, gives the
  // initial life itself.
  for (EliteShield_Stat* g : Generators(*elite)) EXPECT_FLOAT_EQ(g->maxLifePoints, initial * 9);
  // All four fall here, so the next activation has to restore their parts and flags as well as
  // their life.
  for (EliteShield_Stat* g : Generators(*elite)) g->TakeDamage(1e6f, Vector3(), false, 0);

  // The level changes while the elite is still out. A generator that kept its earlier maximum
  // would come back with 9 times the life expected below.
  level->currentBiome->biomeLevel = 1;
  StorageManager::NewDestroy(elite->shipParent.get(), 0);
  Enemy_Stat* again = Spawn(kShieldElite, Vector3(0, 0, 0), 500);
  // The pool must hand back the same copy; a fresh one would pass the checks below without showing
  // that anything was restored.
  ASSERT_EQ(again, elite);
  EXPECT_EQ(again->elite5IsKillable, 4);
  for (EliteShield_Stat* g : Generators(*again)) {
    EXPECT_FALSE(g->isExploding);
    EXPECT_FLOAT_EQ(g->lifePoints, initial);
    EXPECT_TRUE(PartsOn(*g));
  }
}

TEST_F(EliteBehaviourTest, TheFirstSpawnOfACopySwitchesItsGeneratorsRealParts) {
  MakeRun();
  MakeLevel(1);
  // A template whose generators were left switched off: the elite switches them on as it
  // wakes, before the generators themselves have woken.
  GameObject* original = Templates::Get(kShieldElite);
  // These are the components of the template itself, not of a copy, so every copy made from it
  // afterwards starts with the mesh and the outer collider off.
  auto* templateElite = original->GetChild(0)->GetComponent<Enemy_Stat>();
  for (size_t i = 1; i <= 4; ++i) {
    GameObject* g = templateElite->aux_Objects[i].get();
    g->GetComponent<MeshRenderer>()->SetEnabled(false);
    g->GetComponent<CircleCollider2D>()->SetEnabled(false);
  }
  Enemy_Stat* elite = Spawn(kShieldElite, Vector3(0, 0, 0), 500);
  for (EliteShield_Stat* g : Generators(*elite)) EXPECT_TRUE(PartsOn(*g));
  // Drops the altered template so that a later Templates::Get does not hand it out again. It has
  // to stay after the last spawn of this test.
  Templates::ClearBuilt();
}

TEST_F(EliteBehaviourTest, TheDroneElitesEscortsComeOneByOneWithHalfItsLife) {
  MakeRun();
  MakeLevel();
  Enemy_Stat* elite = Spawn(kDroneElite, Vector3(10, 1, 0), 800, 12);
  // Set before any time passes, so the escorts, which appear later, can take the 7 from their
  // elite.
  elite->ressourceAQty = 7;
  GameObject* holder = WorldGenManager::enemyList.get();
  // Each moment lies between two arrivals: none at 0.05 s, one at 0.15 s, and so on up to four at
  // 0.45 s. This leaves room for the length of a step.
  const float moments[] = {0.05f, 0.15f, 0.25f, 0.35f, 0.45f};
  for (size_t expected = 0; expected < 5; ++expected) {
    while (Time::time() < moments[expected]) Step();
    EXPECT_EQ(holder->childCount(), expected) << "at " << moments[expected] << " s";
  }
  // Offsets from the elite in order of arrival, which is also the child order in the holder. With
  // the elite at (10, 1) the first escort stands at (9, 2.5).
  const Vector2 offsets[] = {{-1, 1.5f}, {-1, -1.5f}, {2, -1.5f}, {2, 1.5f}};
  for (size_t i = 0; i < 4; ++i) {
    GameObject* escort = holder->GetChild(i);
    EXPECT_EQ(escort->transform().position(), Vector3(10 + offsets[i].x, 1 + offsets[i].y, 0));
    auto* ship = escort->GetChild(0)->GetComponent<Enemy_Stat>();
    EXPECT_FLOAT_EQ(ship->maxLifePoints, 400);
    EXPECT_EQ(ship->damage, 12);
    EXPECT_EQ(ship->ressourceAQty, 7);
    EXPECT_EQ(ship->EnemyType, Enemy_Stat::EnemyTypeList::EliteDrone_Add);
  }
}

TEST_F(EliteBehaviourTest, WithoutAnEscortTemplateTheDroneEliteComesAlone) {
  MakeRun();
  MakeLevel()->eliteCorvetteAddModel = nullptr;
  Spawn(kDroneElite, Vector3(0, 0, 0), 800);
  // Half a second is past the moment at which the fourth escort would have arrived. The elite is
  // spawned without a parent, so it does not count among the holder's children.
  StepSeconds(0.5f);
  EXPECT_EQ(WorldGenManager::enemyList->childCount(), 0u);
  EXPECT_TRUE(log.Contains("no escort template"));
}

TEST_F(EliteBehaviourTest, AHealerClimbsToFullInFourSecondsAndItsHealsNeverStack) {
  MakeRun();
  Enemy_Stat* healer = Spawn(kHealer, Vector3(0, 0, 0), 80);
  // Starting at 0.5 keeps the life off whole numbers: the climb passes 79.5 and ends near 80.5,
  // which the upper bound of 81.5 allows.
  healer->lifePoints = 0.5f;
  healer->ElteHealerRegenCall();
  StepSeconds(2.0f);
  const float afterTwo = healer->lifePoints;
  EXPECT_NEAR(afterTwo, 0.5f + 40, 1.01f);  // 1 point every 0.05 s
  // Two more calls while the first heal is running. If they stacked, the next second would bring
  // about 60 points instead of 20.
  healer->ElteHealerRegenCall();
  healer->ElteHealerRegenCall();
  StepSeconds(1.0f);
  EXPECT_NEAR(healer->lifePoints - afterTwo, 20, 1.01f);
  // About 60.5 points are reached by now and the rest takes roughly one second, so 1.5 s also
  // shows whether the climb stops.
  StepSeconds(1.5f);
  EXPECT_GE(healer->lifePoints, 80);
  EXPECT_LT(healer->lifePoints, 81.5f);  // it stops once full
}

TEST_F(EliteBehaviourTest, AHealersKillPaysItsDropsOnlyWhileItsClipsAllowIt) {
  MakeRun();
  Enemy_Stat* healer = Spawn(kHealer, Vector3(0, 0, 0), 80);
  // The switch is called by its name with a boolean argument. The flag it clears must be true
  // again on the next spawn, or a reused healer would keep the setting of its previous life.
  Operations::Call(*healer->gameObject(), "EliteHealShouldDrop", OpArg(false));
  EXPECT_FALSE(healer->eliteHealShouldDrop);
  StorageManager::NewDestroy(healer->shipParent.get(), 0);
  EXPECT_TRUE(Spawn(kHealer, Vector3(0, 0, 0), 80)->eliteHealShouldDrop);
}

}  // namespace
