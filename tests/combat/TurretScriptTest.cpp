/*
 * Checks a turret without a ship manager: which saved weapon it reads, how it hands orders to its
 * weapon and how it waits between shots. The turrets are children of one carrier, and a turret's
 * index follows its place among them. A turret reads its number and weapon on the next step, so
 * tests step before they look at these or replace the weapon.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/Ship_Behaviour.h"
#include "combat/TurretScript.h"
#include "combat/WeaponGlobal.h"
#include "core/SavableManager.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "support/HeadlessFixture.h"

namespace {

// A weapon that writes down the orders it gets.
class RecordingWeapon : public WeaponGlobal {
  GAME_COMPONENT(RecordingWeapon)
public:
  void Setup() override { orders.push_back("Setup"); }
  void Fire(TurretScript*, Ship_Behaviour* target) override { orders.push_back("Fire " + target->name()); }
  void StopFire(bool endPhase) override { orders.push_back(endPhase ? "Stop end" : "Stop switch"); }
  std::vector<std::string> orders;
};

class TurretScriptTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    SavableManager::PlayerData = std::make_unique<PlayerSettings>();
    carrier = GameObject::Create("Turrets");
  }
  void TearDown() override {
    // The record is static and would otherwise still be there for the next test.
    SavableManager::PlayerData.reset();
    HeadlessTest::TearDown();
  }
  TurretScript* MakeTurret() { return GameObject::Create("Turret", carrier)->AddComponent<TurretScript>(); }
  GameObject* carrier = nullptr;
};

TEST_F(TurretScriptTest, ATurretReadsTheWeaponSavedForItsIndex) {
  // A record with fewer slots than turrets (the setter would pad it).
  SavableManager::PlayerData->typeOfWeapon = {"Laser", "Rocket"};
  TurretScript* first = MakeTurret();
  TurretScript* second = MakeTurret();
  TurretScript* third = MakeTurret();
  Step();
  EXPECT_EQ(first->turretNumber, 0);
  EXPECT_EQ(first->turretWeaponType, "Laser");
  EXPECT_EQ(second->turretWeaponType, "Rocket");
  // Index 2 lies past the two saved names, so the type stays empty.
  EXPECT_EQ(third->turretNumber, 2);
  EXPECT_EQ(third->turretWeaponType, "");
}

TEST_F(TurretScriptTest, OrdersReachTheWeaponAndTheTurretAimsAtItsTarget) {
  TurretScript* turret = MakeTurret();
  Step();  // the turret attaches its saved weapon; this test swaps in a recording one
  auto* weapon = turret->gameObject()->AddComponent<RecordingWeapon>();
  GameObject* bullet = GameObject::Create("Bullet");
  weapon->SetBulletModels(bullet, nullptr);
  turret->weaponTurret = weapon;
  auto* target = GameObject::Create("Target")->AddComponent<Ship_Behaviour>();
  target->transform().SetPosition(Vector3(0, 5, 0));
  // The added weapon starts on this step, which is why "Setup" heads the recorded orders although
  // the test does not call it.
  Step();
  EXPECT_EQ(weapon->bulletUsed.get(), bullet);

  turret->FireTurret(target);
  turret->StopFireTurret(false);
  turret->StopFireTurret(true);
  EXPECT_EQ(weapon->orders, (std::vector<std::string>{"Setup", "Fire Target", "Stop switch", "Stop end"}));
  Step();
  // The target is 5 units straight above the turret, so the right axis has to turn from (1, 0) to
  // (0, 1).
  const Vector3 right = turret->transform().right();
  EXPECT_NEAR(right.x, 0, 1e-5f);
  EXPECT_NEAR(right.y, 1, 1e-5f);

  turret->ResetTurret();
  EXPECT_FALSE(turret->currentTarget);
}

TEST_F(TurretScriptTest, AReshootDelayHoldsTheTurretForItsScaledTime) {
  TurretScript* turret = MakeTurret();
  turret->StartReshootCounter(0.15f);
  EXPECT_FALSE(turret->turretCanShoot);
  // After 0.1 s the delay of 0.15 s is still running; the second wait brings the total to 0.2 s
  // and passes it.
  StepSeconds(0.1f);
  EXPECT_FALSE(turret->turretCanShoot);
  StepSeconds(0.1f);
  EXPECT_TRUE(turret->turretCanShoot);
}

}  // namespace
