/*
 * Checks which weapon class and projectile templates a saved name gives a turret, then looks
 * closely at the hits of the Bolter and the Laser. The attaching tests use a manager with numbered
 * placeholder bullets, so a template index can be checked by comparing pointers. The hit tests
 * call OnParticleCollision directly and judge a hit by the damage dealt or the multiplier left
 * behind. The Bolter draws at random and counts its cannons in a static, so the tests that depend
 * on these seed the one or reset the other first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/BulletBolter.h"
#include "combat/BulletLaser.h"
#include "combat/DamageRules.h"
#include "combat/ShipTestFixture.h"
#include "combat/TurretScript.h"
#include "combat/WeaponBolter.h"
#include "combat/WeaponLaser.h"
#include "content/WeaponContent.h"
#include "hub/IdleGameManager.h"
#include "platform/Random.h"
#include "platform/particles/ParticleSystem.h"

namespace {

class TurretWeaponsTest : public ShipTest {
protected:
  void SetUp() override {
    ShipTest::SetUp();
    manager = GameObject::Create("Ships")->AddComponent<SpaceShipManager>();
    // Fourteen bullets give the indices 0 to 13, just enough for the highest template in the table
    // below.
    for (int i = 0; i < 14; ++i) {
      GameObject* bullet = GameObject::Create("Bullet" + std::to_string(i));
      bullet->SetActive(false);
      manager->bulletList.push_back(bullet);
    }
    carrier = GameObject::Create("Turrets");
  }
  TurretScript* TurretWith(const std::string& weapon) {
    SavableManager::SetTypeOfWeapon(std::vector<std::string>{weapon});
    // Detaching the earlier turrets makes the new one the carrier's first child, so that it reads
    // entry 0. With one left over it would have index 1 and miss the name just saved.
    for (GameObject* old : carrier->Children()) old->SetParent(nullptr);
    auto* turret = GameObject::Create("Turret", carrier)->AddComponent<TurretScript>();
    Step();
    return turret;
  }
  GameObject* Bullet(int i) const { return manager->bulletList[static_cast<size_t>(i)].get(); }
  SpaceShipManager* manager = nullptr;
  GameObject* carrier = nullptr;
};

TEST_F(TurretWeaponsTest, EachSavedNameAttachesItsClassWithItsTwoTemplates) {
  // normal and alpha are indices into the bullet list, and -1 means no template. Gravity and Flak
  // use one template for both. An empty name, a wrong case and a misspelling all lead to the
  // Bolter, so names are matched exactly.
  const struct {
    const char* saved;
    const char* cls;
    int normal, alpha;
  } cases[] = {
      {"Bolter", "WeaponBolter", 0, 8},  {"Fuser", "WeaponFuser", 1, 9},     {"Laser", "WeaponLaser", 2, 10},
      {"Rocket", "WeaponRocket", 3, 11}, {"Gravity", "WeaponGravity", 4, 4}, {"Cluster", "WeaponCluster", 5, 12},
      {"Flak", "WeaponFlak", 6, 6},      {"Beam", "WeaponBeam", 7, 13},      {"None", "WeaponNone", -1, -1},
      {"", "WeaponBolter", 0, 8},        {"bolter", "WeaponBolter", 0, 8},   {"Lazer", "WeaponBolter", 0, 8},
  };
  for (const auto& c : cases) {
    TurretScript* turret = TurretWith(c.saved);
    WeaponGlobal* weapon = turret->weaponTurret.get();
    ASSERT_NE(weapon, nullptr) << c.saved;
    EXPECT_EQ(std::string(weapon->TypeName()), c.cls) << c.saved;
    EXPECT_EQ(weapon->normalBulletModel.get(), c.normal < 0 ? nullptr : Bullet(c.normal)) << c.saved;
    EXPECT_EQ(weapon->alphaBulletModel.get(), c.alpha < 0 ? nullptr : Bullet(c.alpha)) << c.saved;
    EXPECT_EQ(weapon->bulletUsed.get(), weapon->normalBulletModel.get()) << c.saved;
  }
}

TEST_F(TurretWeaponsTest, ATurretWhoseSlotTheSaveLacksGetsTheBolter) {
  SavableManager::SetTypeOfWeapon(std::vector<std::string>{"Laser"});
  GameObject::Create("Turret", carrier)->AddComponent<TurretScript>();
  // The first turret takes index 0 and the Laser, so this one asks for entry 1, for which no name
  // was given.
  auto* second = GameObject::Create("Turret", carrier)->AddComponent<TurretScript>();
  Step();
  EXPECT_STREQ(second->weaponTurret->TypeName(), "WeaponBolter");
  EXPECT_EQ(second->weaponTurret->normalBulletModel.get(), Bullet(0));
}

TEST_F(TurretWeaponsTest, AnIndexPastTheTemplatesGivesNoneAndAWeaponWithoutTemplateDoesNothing) {
  // Indices 0 to 2 remain, so the Laser's normal template at 2 is just inside the list. The
  // missing alpha must give null and a log entry without costing the weapon its normal template.
  manager->bulletList.resize(3);  // the Laser's alpha entry (10) is missing
  TurretScript* laser = TurretWith("Laser");
  EXPECT_EQ(laser->weaponTurret->normalBulletModel.get(), Bullet(2));
  EXPECT_EQ(laser->weaponTurret->alphaBulletModel.get(), nullptr);
  EXPECT_TRUE(log.Contains("projectile template 10 is past the end of the list (3 templates)"));

  manager->bulletList.clear();
  TurretScript* bolter = TurretWith("Bolter");
  auto* weapon = dynamic_cast<WeaponBolter*>(bolter->weaponTurret.get());
  ASSERT_NE(weapon, nullptr);
  EXPECT_FALSE(weapon->currentBullet);
  auto* target = MakeEnemy(100);
  bolter->FireTurret(target);
  bolter->StopFireTurret(true);
  // Neither order may create anything: with no template there is no bullet, and the turret stays
  // without children.
  EXPECT_EQ(bolter->gameObject()->childCount(), 0u);
}

TEST_F(TurretWeaponsTest, ANoneTurretIgnoresEveryOrder) {
  TurretScript* turret = TurretWith("None");
  auto* target = MakeEnemy(100);
  turret->SetupTurret();
  turret->FireTurret(target);
  turret->StopFireTurret(false);
  turret->StopFireTurret(true);
  EXPECT_EQ(turret->gameObject()->childCount(), 0u);
  EXPECT_FLOAT_EQ(target->lifePoints, 100);
}

// --- the Bolter ---------------------------------------------------------------------------

TEST(BolterHit, CriticalWhenTheChanceReachesTheDraw) {
  // A damage of 10 gives 15 for a plain hit and 30 for a critical one. A chance equal to the draw
  // still counts, so 50 against 50 is critical and 50 against 51 is not; a chance of 0 is critical
  // on a draw of 0.
  const struct {
    float crit;
    int r;
    float amount;
  } cases[] = {{0, 0, 30}, {0, 1, 15}, {50, 50, 30}, {50, 51, 15}, {99, 99, 30}, {120, 99, 30}, {-1, 0, 15}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(BulletBolter::HitAmount(10, c.crit, c.r), c.amount) << c.crit << " " << c.r;
}

class BolterHitTest : public ShipTest {
protected:
  // How many of `hits` cannon hits were critical, with a seeded draw.
  int CriticalHits(float critChance, int hits) {
    MakeRun();
    talents->autoCanonDMG = 10;
    talents->autoCanonCRIT = critChance;
    // The fixed seed repeats the same draws on each run, so the bounds in the tests cannot fail by
    // chance.
    Random::Seed(77);
    auto* cannon = GameObject::Create("Cannon")->AddComponent<BulletBolter>();
    Enemy_Stat* enemy = MakeEnemy(1e4f);
    int critical = 0;
    for (int i = 0; i < hits; ++i) {
      // Refilled before each hit, so that the enemy survives thousands of them and each difference
      // is measured from the same value.
      enemy->lifePoints = 1e4f;
      const float before = enemy->lifePoints;
      cannon->OnParticleCollision(*enemy->gameObject());
      // 15 is the plain hit for a damage of 10, put through the same enemy rules as the real hit.
      // A critical one is twice as large, so the limit of 1.5 times separates the two with room
      // for rounding.
      const float plain = DamageRules::Enemy(15, 0, DamageFactors::Current());
      if (before - enemy->lifePoints > plain * 1.5f) ++critical;
    }
    return critical;
  }
};

TEST_F(BolterHitTest, WithNoCritTalentOneHitInAHundredIsCritical) {
  // A chance of 0 is met only by a draw of 0, one in a hundred, so about 30 of the 3000 hits are
  // expected; the bounds around that are wide.
  const int critical = CriticalHits(0, 3000);
  EXPECT_GT(critical, 10);
  EXPECT_LT(critical, 60);
}

// The highest draw is 99, which a chance of 99 still reaches.
TEST_F(BolterHitTest, FromNinetyNineEveryHitIsCritical) { EXPECT_EQ(CriticalHits(99, 200), 200); }

TEST_F(TurretWeaponsTest, OnlyTheFirstCannonOfARunPlaysItsShotSound) {
  // The count is static, so cannons from earlier tests would otherwise make the first one here
  // silent.
  IdleGameManager::ResetBulletCount();
  std::vector<BulletBolter*> cannons;
  for (int i = 0; i < 3; ++i)
    cannons.push_back(Instantiate(Templates::Get(WeaponContent::kBolterCannon))->GetComponent<BulletBolter>());
  EXPECT_EQ(BulletBolter::bolterCount, 3);
  EXPECT_FALSE(cannons[0]->disableSound);
  EXPECT_TRUE(cannons[1]->disableSound);
  EXPECT_TRUE(cannons[2]->disableSound);
  // All three get the same order, so the difference below comes from disableSound alone.
  for (BulletBolter* cannon : cannons) cannon->FireBolter();
  EXPECT_TRUE(cannons[0]->routineBulletSound.Running());
  EXPECT_FALSE(cannons[1]->routineBulletSound.Running());
  cannons[0]->StopBolter();
  EXPECT_FALSE(cannons[0]->routineBulletSound.Running());
  // A new run counts afresh.
  IdleGameManager::ResetBulletCount();
  EXPECT_EQ(BulletBolter::bolterCount, 0);
}

// The cannon's main settings are its own system's: the particles' start rotation follows the
// turret through them.
TEST_F(TurretWeaponsTest, TheCannonsMainSettingsAreItsOwnSystemsAndTurnWithTheTurret) {
  GameObject* turret = GameObject::Create("Turret");
  GameObject* cannon = Instantiate(Templates::Get(WeaponContent::kBolterCannon), turret);
  auto* bolter = cannon->GetComponent<BulletBolter>();
  ASSERT_NE(bolter->particleMain(), nullptr);
  // The addresses are compared, not the values: a copy of the settings could be turned without any
  // effect on the particles.
  EXPECT_EQ(bolter->particleMain(), &cannon->GetComponent<ParticleSystem>()->main);
  turret->transform().SetRotation(Quaternion::Euler(0, 0, 30));
  Step();
  // The stored angle is the turret's minus 90, so 30 gives -60. The start rotation takes the
  // opposite sign in radians: 60 times pi / 180, about 1.047.
  EXPECT_NEAR(bolter->angleTurret, -60, 1e-3);
  EXPECT_NEAR(bolter->particleMain()->startRotation.Evaluate(0), 60 * 0.017453292f, 1e-4);
  // Without its system there are no settings to turn, and nothing breaks.
  Destroy(cannon->GetComponent<ParticleSystem>());
  Step();
  EXPECT_EQ(bolter->particleMain(), nullptr);
}

// --- the Laser -------------------------------------------------------------------------------

class LaserTest : public ShipTest {
protected:
  void SetUp() override {
    ShipTest::SetUp();
    MakeRun();
    talents->laserDMG = 10;
    talents->laserINTENSITY = 3;
    turret = GameObject::Create("Turret")->AddComponent<TurretScript>();
    weapon = turret->gameObject()->AddComponent<WeaponLaser>();
    // The templates must be set before the step, because the weapon makes its beam then and
    // newBullet is read right after it.
    weapon->SetBulletModels(Templates::Get(WeaponContent::kLaserBeam), nullptr);
    Step();
    // Assigned after the step, on which the turret attaches the weapon from its record and would
    // replace this one.
    turret->weaponTurret = weapon;
    laser = weapon->newBullet->GetComponent<BulletLaser>();
    // Enough life to outlast all the touches, even the intensified ones.
    enemy = MakeEnemy(1e9f);
  }
  // The hit of one touch, after the enemy's multipliers are taken out.
  float Touch(GameObject& what) {
    laser->OnParticleCollision(what);
    return laser->multiplier;
  }
  TurretScript* turret = nullptr;
  WeaponLaser* weapon = nullptr;
  BulletLaser* laser = nullptr;
  Enemy_Stat* enemy = nullptr;
};

TEST_F(LaserTest, TheBeamIsTheTurretsChildZeroAndTheFortyFirstTouchInARowIsIntensified) {
  EXPECT_EQ(turret->gameObject()->GetChild(0), laser->gameObject());
  for (int i = 1; i <= 40; ++i) ASSERT_FLOAT_EQ(Touch(*enemy->gameObject()), 1) << "touch " << i;
  const float plain = enemy->totalDamageCalculation;
  // The multiplier goes from 1 to the intensity of 3 in one jump, without values between, and the
  // damage below triples with it.
  EXPECT_FLOAT_EQ(Touch(*enemy->gameObject()), 3);
  EXPECT_FLOAT_EQ(enemy->totalDamageCalculation, plain * 3);
  EXPECT_FLOAT_EQ(Touch(*enemy->gameObject()), 3);

  GameObject* rock = GameObject::Create("Rock");  // any other object restarts the count
  EXPECT_FLOAT_EQ(Touch(*rock), 1);
  EXPECT_EQ(laser->iteration, 0);
  EXPECT_FLOAT_EQ(Touch(*enemy->gameObject()), 1);
}

TEST_F(LaserTest, SwitchingTargetsKeepsTheRaisedBeamAndTheEndOfTheShootPhaseResetsIt) {
  // 41 touches are the fewest that raise the beam.
  for (int i = 0; i < 41; ++i) Touch(*enemy->gameObject());
  ASSERT_FLOAT_EQ(laser->multiplier, 3);
  turret->FireTurret(enemy);
  // false means a change of target, which keeps the count; true, further down, ends the phase and
  // clears both the multiplier and the count.
  turret->StopFireTurret(false);
  EXPECT_FLOAT_EQ(Touch(*enemy->gameObject()), 3);
  turret->StopFireTurret(true);
  EXPECT_FLOAT_EQ(laser->multiplier, 1);
  EXPECT_EQ(laser->iteration, 0);
}

TEST_F(LaserTest, TheBeamsMainSettingsAreThoseOfItsEmittersAndLoopWhileItFires) {
  // The vector holds pointers to the emitters' own settings, so a change made through it reaches
  // the particles.
  const std::vector<ParticleMainModule*> settings = laser->psMain();
  ASSERT_EQ(settings.size(), laser->psToEnable.size());
  EXPECT_EQ(settings.front(), &laser->psToEnable.front()->main);
  laser->Fire();
  for (ParticleMainModule* s : laser->psMain()) EXPECT_TRUE(s->loop);
  laser->StopFire();
  for (ParticleMainModule* s : laser->psMain()) EXPECT_FALSE(s->loop);
  // An emitter gone from the list leaves the others' settings.
  laser->psToEnable.push_back(nullptr);
  EXPECT_EQ(laser->psMain().size(), settings.size());
}

TEST_F(LaserTest, FiringPlaysTheBeamWhileItsTargetLives) {
  turret->FireTurret(enemy);
  EXPECT_TRUE(laser->psToEnable.front()->main.loop);
  EXPECT_TRUE(laser->psToEnable.front()->isPlaying());
  EXPECT_TRUE(laser->enemyTargetRoutine.Running());
  Destroy(enemy->gameObject());
  // The steps let the destruction take effect and the routine notice that its target is gone; it
  // ends without an order from the turret.
  Step(2);
  EXPECT_FALSE(laser->enemyTargetRoutine.Running());
  turret->StopFireTurret(false);
  EXPECT_FALSE(laser->psToEnable.front()->main.loop);
}

}  // namespace
