/*
 * Arms enemy batteries and single particle guns and checks what their shots do to a ship, a drone
 * and an enemy. A battery is armed through InitWeaponSystem, which fills gunList from a gun
 * template and the gun positions under it. A lone gun comes from a helper that hands its collision
 * handler an owner and a damage; Fire then plays the particles and steps the simulation until they
 * land, and the test reads the loss from the struck object.
 */
#include <gtest/gtest.h>

#include "combat/CorveitShield_OtherWeapon.h"
#include "combat/DamageRules.h"
#include "combat/Drone_Stat.h"
#include "combat/EliteTestFixture.h"
#include "combat/GameLayers.h"
#include "combat/OtherShip_ParticleSystem_OnCollide.h"
#include "combat/ParticleSystem_Otherweapon.h"
#include "core/NotBuiltYet.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"

namespace {

class EnemyGunTest : public EliteTest {
protected:
  // A battery of `guns` gun positions on an enemy.
  ParticleSystem_Otherweapon* Battery(Enemy_Stat& owner, int guns) {
    return EnemyWeaponContent::BuildBattery(owner.gameObject(), guns)->GetComponent<ParticleSystem_Otherweapon>();
  }
  // One gun at (x, 0) aimed down the track, two particles straight ahead per shot.
  OtherShip_ParticleSystem_OnCollide* Gun(const char* templateName, float x, Ship_Behaviour* owner, int damage) {
    // Turning the gun 90 degrees about z points its particles toward negative x, so a gun at x = 4
    // hits something at the origin and one at x = 3 can reach x = -3.
    GameObject* gun = Instantiate(Templates::Get(templateName), Vector3(x, 0, 0), Quaternion::Euler(0, 0, 90));
    auto* ps = gun->GetComponent<ParticleSystem>();
    // One burst at time 0 and no cone spread keep both particles on the gun's line, so a shot
    // gives exactly two hits on what it strikes.
    ps->emission.SetBursts({{0, 2}});
    ps->shape.angle = 0;
    auto* handler = gun->GetComponent<OtherShip_ParticleSystem_OnCollide>();
    handler->Init(owner, damage, 0, 0.05f);
    return handler;
  }
  // Builds a drone that particles strike through its circle; its weapon sits in aux_Objects, where
  // the test looks for the shield. The shield starts at 5 points, enough to outlast one shot of
  // two hits.
  GameObject* Drone(bool withShield) {
    GameObject* drone = GameObject::Create("Drone");
    drone->SetLayer(GameLayers::kDrone);
    drone->AddComponent<CircleCollider2D>()->SetRadius(0.6f);
    auto* stat = drone->AddComponent<Drone_Stat>();
    GameObject* weapon = GameObject::Create("DroneWeapon", drone);
    if (withShield) weapon->AddComponent<CorveitShield_OtherWeapon>()->currentLifePoint = 5;
    stat->aux_Objects = {weapon};
    return drone;
  }
  void Fire(OtherShip_ParticleSystem_OnCollide& gun) {
    gun.GetComponent<ParticleSystem>()->Play();
    // Long enough for both particles to cross the gap and collide before the caller reads any life
    // points.
    StepSeconds(1.5f);
  }
};

TEST_F(EnemyGunTest, ArmingMakesOneGunPerPositionAndOneMuzzleEffectEachWithSuccessiveDelays) {
  MakeLevel();
  Enemy_Stat* enemy = SpawnNormal(Vector3(0, 0, 0), 100);
  ParticleSystem_Otherweapon* battery = Battery(*enemy, 4);
  battery->launchEffect = Templates::Get(EnemyWeaponContent::kLaserMuzzle);
  battery->InitWeaponSystem(enemy, 7, 2);
  // Four guns fill the first entries and four muzzle effects follow; without a launchEffect the
  // list holds the guns alone.
  ASSERT_EQ(battery->gunList.size(), 8u);
  for (size_t i = 0; i < 4; ++i) {
    ParticleSystem* gun = battery->gunList[i].get();
    EXPECT_FLOAT_EQ(gun->main.startDelay.constant(), 0.05f * static_cast<float>(i));
    auto* handler = gun->GetComponent<OtherShip_ParticleSystem_OnCollide>();
    EXPECT_FLOAT_EQ(handler->damage, 7);
    EXPECT_EQ(handler->parentShipRef.get(), enemy);
    EXPECT_EQ(gun->transform().localPosition(), battery->gameObject()->GetChild(i)->transform().localPosition());
  }
  battery->Launch(enemy, nullptr, nullptr);
  for (const Ref<ParticleSystem>& ps : battery->gunList) EXPECT_TRUE(ps->isPlaying());

  // Re-arming changes the owner and damage only.
  Enemy_Stat* other = SpawnNormal(Vector3(5, 0, 0), 100);
  const std::vector<Ref<ParticleSystem>> before = battery->gunList;
  battery->InitWeaponSystem(other, 9, 0);
  EXPECT_EQ(battery->gunList, before);
  // 4 positions + 4 guns + 4 muzzle effects; a second set would make it 20.
  EXPECT_EQ(battery->gameObject()->childCount(), 12u);
  auto* third = battery->gunList[2]->GetComponent<OtherShip_ParticleSystem_OnCollide>();
  EXPECT_FLOAT_EQ(third->damage, 9);
  EXPECT_EQ(third->parentShipRef.get(), other);
  // Third gun: 2 x 0.05 = 0.1 s, kept although the third argument was 0 this time.
  EXPECT_FLOAT_EQ(battery->gunList[2]->main.startDelay.constant(), 0.1f);
}

TEST_F(EnemyGunTest, ALostGunIsMadeAgainOnlyAtTheGunPositions) {
  MakeLevel();
  Enemy_Stat* enemy = SpawnNormal(Vector3(0, 0, 0), 100);
  ParticleSystem_Otherweapon* battery = Battery(*enemy, 2);
  battery->InitWeaponSystem(enemy, 7, 0);
  Destroy(battery->gunList[0]->gameObject());
  // The step lets the destruction take effect, so that re-arming meets an empty reference in the
  // list.
  Step();
  battery->InitWeaponSystem(enemy, 7, 0);
  EXPECT_EQ(battery->gunList.size(), 2u);
  EXPECT_EQ(battery->gameObject()->childCount(), 2u + 1u + 2u);  // positions, the survivor, the new pair
}

TEST_F(EnemyGunTest, WithoutAGunTemplateArmingLogsAndSkips) {
  Enemy_Stat* enemy = SpawnNormal(Vector3(0, 0, 0), 100);
  ParticleSystem_Otherweapon* battery = Battery(*enemy, 2);
  battery->InitWeaponSystem(enemy, 7, 0);  // no level generator
  EXPECT_TRUE(battery->gunList.empty());
  MakeLevel()->defaultEnemyWeapon = nullptr;
  battery->InitWeaponSystem(enemy, 7, 0);
  EXPECT_TRUE(battery->gunList.empty());
  EXPECT_TRUE(log.Contains("the battery is not armed"));
  battery->overrideWeapon = Templates::Get(EnemyWeaponContent::kDroneGun);
  battery->InitWeaponSystem(enemy, 7, 0);
  ASSERT_EQ(battery->gunList.size(), 2u);
  EXPECT_TRUE(battery->gunList[0]->GetComponent<OtherShip_ParticleSystem_OnCollide>()->corveitParticle);
}

TEST_F(EnemyGunTest, EachCollisionEventIsOneHitRoutedByWhoFiredAndWhatWasStruck) {
  MakeRun();
  Player_Stat* ship = MakeShip();
  ship->transform().SetPosition(Vector3(0, 0, 0));
  Enemy_Stat* owner = SpawnNormal(Vector3(40, 20, 0), 100);

  // An enemy's particles: the player's ship, with the owner's bypass.
  owner->shouldBypassEnergyShield = true;
  OtherShip_ParticleSystem_OnCollide* gun = Gun(EnemyWeaponContent::kEnemyGun, 4, owner, 10);
  EXPECT_TRUE(gun->bypassDef);
  const float before = ship->lifePoints;
  Fire(*gun);
  // Two particles, two collision events: the ship loses the single-hit figure twice.
  EXPECT_FLOAT_EQ(before - ship->lifePoints, 2 * DamageRules::Player(10, DamageFactors::Current()));

  // A drone's repair shield counts one hit per event; a drone without one lets them pass.
  ship->gameObject()->SetActive(false);
  // With the ship switched off, the drone takes its place at the origin, in the same line of fire.
  GameObject* shielded = Drone(true);
  auto* shield = shielded->GetComponent<Drone_Stat>()->aux_Objects[0]->GetComponent<CorveitShield_OtherWeapon>();
  Fire(*gun);
  // 5 - 2 = 3: a point per event, whatever the gun's damage of 10.
  EXPECT_FLOAT_EQ(shield->currentLifePoint, 3);
  shielded->SetActive(false);
  Drone(false);
  Fire(*gun);
  EXPECT_FLOAT_EQ(shield->currentLifePoint, 3);
}

TEST_F(EnemyGunTest, ADronesParticlesHurtEnemiesWithTheDroneBonusesAndNeverTheShip) {
  MakeRun();
  talents->collecBonusDrone = 1.5f;
  talents->baseRateSPECIAL = 2;
  Player_Stat* ship = MakeShip();
  ship->transform().SetPosition(Vector3(0, 0, 0));
  const float shipLife = ship->lifePoints;
  // The target stands behind the ship on the particles' path, so they must cross the ship to hurt
  // it; the large life keeps it alive to be measured.
  Enemy_Stat* target = SpawnNormal(Vector3(-3, 0, 0), 1e6f);
  OtherShip_ParticleSystem_OnCollide* gun = Gun(EnemyWeaponContent::kDroneGun, 3, ship, 10);
  EXPECT_EQ(gun->refTransform.get(), &ship->transform());
  Fire(*gun);
  EXPECT_FLOAT_EQ(ship->lifePoints, shipLife);
  // 10 x 1.5 for the collection, then the enemy's drone rule: x 2 x 1.5 again.
  EXPECT_FLOAT_EQ(1e6f - target->lifePoints, 2 * 45);
}

TEST_F(EnemyGunTest, NewParticlesTurnWithTheGun) {
  Enemy_Stat* owner = SpawnNormal(Vector3(40, 20, 0), 100);
  OtherShip_ParticleSystem_OnCollide* gun = Gun(EnemyWeaponContent::kEnemyGun, 4, owner, 10);
  auto* ps = gun->GetComponent<ParticleSystem>();
  ps->Play();
  Step();
  // The gun stands at +90 degrees and the particle's start rotation has the opposite sign, in
  // radians: about -1.5708.
  EXPECT_NEAR(ps->main.startRotation.constant(), -90 * OtherShip_ParticleSystem_OnCollide::kDegToRad, 1e-5f);
}

TEST_F(EnemyGunTest, TheSpecialBeamHooksDriveTheSoundAndTheCombo) {
  MakeRun();
  OtherShip_ParticleSystem_OnCollide* gun = Gun(EnemyWeaponContent::kDroneGun, 0, nullptr, 1);
  gun->SpecialBeamingComboCount(1);
  EXPECT_TRUE(run->isSpecialBeaming);
  gun->SpecialBeamingComboCount(7);
  EXPECT_TRUE(run->isSpecialBeaming);
  run->combo = 6;
  gun->SpecialBeamingComboCount(0);
  EXPECT_FALSE(run->isSpecialBeaming);
  EXPECT_EQ(run->combo, 0);  // the beam's end closes the combo
}

}  // namespace
