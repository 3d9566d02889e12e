/*
 * Exercises what drones do beyond their ordinary steering: the beam formation, the button that
 * starts it, the elite bonus, the hub raids and the absorb effect. DronesAlign puts drones into
 * slots beside the ship, each fires a beam that becomes its child, and the formation ends on a
 * timer while the beams return on their own. Formation state is static and shared by the whole
 * fleet, so tests that loop over cases rebuild the world for each one. Most checks step simulated
 * time to just before or just after such a deadline.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/CorveitAbsorbScript.h"
#include "combat/DroneTestFixture.h"
#include "combat/OtherShip_ParticleSystem_OnCollide.h"
#include "combat/ParticleSystem_Otherweapon.h"
#include "content/DroneContent.h"
#include "content/UltraBeamButtonContent.h"
#include "core/NotBuiltYet.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "run/ActionTracker.h"
#include "run/ScriptedPlayer.h"

namespace {

// The damage the first gun of a drone's battery was armed with.
float GunDamage(const GameObject* battery) {
  // A missing battery, gun or handler gives -1, which matches none of the expected damages, so the
  // test fails with a readable value instead of crashing.
  auto* guns = battery ? battery->GetComponent<ParticleSystem_Otherweapon>() : nullptr;
  if (!guns || guns->gunList.empty() || !guns->gunList[0]) return -1;
  auto* handler = guns->gunList[0]->GetComponent<OtherShip_ParticleSystem_OnCollide>();
  return handler ? handler->damage : -1;
}

class DroneSpecialsTest : public DroneTest {
protected:
  // Beams this drone carries now (a fired beam rides with its drone until it goes back).
  static int LiveBeams(const Drone_Stat* drone) {
    // Counts direct children only and skips inactive ones, so a beam that has been parked or has
    // left the drone is not counted.
    int beams = 0;
    for (size_t i = 0; i < drone->gameObject()->childCount(); ++i) {
      const GameObject* child = drone->gameObject()->GetChild(i);
      if (child->activeSelf() && (child->name() == DroneContent::kBeam || child->name() == DroneContent::kAlphaBeam))
        ++beams;
    }
    return beams;
  }
  // Slots and rest positions are 2D, so z is dropped before they are compared with a transform's
  // position.
  static Vector2 Flat(const Vector3& v) { return Vector2(v.x, v.y); }
};

// --- the formation ---------------------------------------------------------------------------

TEST_F(DroneSpecialsTest, FormationSlotsGoToAttackDronesFirstThenRepairDrones) {
  struct Case {
    int attack, repair;
    std::vector<std::pair<bool, size_t>> slots;  // (attack?, index) for slots 0, 1, ...
  };
  // Four slots exist. With 5 attack and 2 repair drones, the attack drones 0 to 3 fill them and
  // three drones stay out; with 1 and 2, the repair drones follow in slots 1 and 2.
  const Case cases[] = {
      {5, 2, {{true, 0}, {true, 1}, {true, 2}, {true, 3}}},
      {1, 2, {{true, 0}, {false, 0}, {false, 1}}},
      {0, 1, {{false, 0}}},
  };
  for (const Case& c : cases) {
    // Each row needs its own fleet and ship, so the world is reset and the fixture set up again
    // before MakeFleet.
    Engine::Reset();
    SetUp();
    MakeFleet(false, c.attack, c.repair);
    const Vector2 ship = Flat(Ship()->transform().position());
    Drone_Stat::DronesAlign();
    for (size_t slot = 0; slot < c.slots.size(); ++slot) {
      Drone_Stat* drone = c.slots[slot].first ? Attack(c.slots[slot].second) : Repair(c.slots[slot].second);
      EXPECT_TRUE(drone->specialMove) << c.attack << "+" << c.repair << " slot " << slot;
      EXPECT_EQ(drone->specialPosition, ship + Drone_Stat::kBeamSlotOffsets[slot]) << slot;
      EXPECT_EQ(Flat(drone->transform().position()), drone->specialPosition) << "placed at once";
    }
    // Runs only for the row with five attack drones; in the others the count is below 4 and the
    // loop body is skipped.
    for (size_t i = 4; i < static_cast<size_t>(c.attack); ++i) EXPECT_FALSE(Attack(i)->specialMove) << "a fifth drone";
    if (c.attack == 5) {
      for (size_t i = 0; i < 2; ++i) EXPECT_FALSE(Repair(i)->specialMove);
    }
    EXPECT_TRUE(Drone_Stat::specialMoveActivated);
  }
}

TEST_F(DroneSpecialsTest, EachDroneFiresOneBeamPerPressAndTheFormationEndsAfterFourSeconds) {
  MakeFleet(false, 1, 2);
  Drone_Stat* drones[] = {Attack(0), Repair(0), Repair(1)};
  Drone_Stat::DronesAlign();
  // Short enough to stay well inside the four-second window, long enough for all three drones to
  // line up and fire.
  StepSeconds(0.3f);
  EXPECT_EQ(Drone_Stat::allAligned, 3);
  for (Drone_Stat* drone : drones) EXPECT_EQ(LiveBeams(drone), 1) << drone->droneType << " " << drone->droneIndex;

  // The elite drone bonus sets canMainAction again inside the window: still one beam each.
  Drone_Stat::BonusAttackCorveit(true);
  StepSeconds(1);
  for (Drone_Stat* drone : drones) EXPECT_EQ(LiveBeams(drone), 1) << drone->droneType << " " << drone->droneIndex;
  EXPECT_TRUE(Drone_Stat::specialMoveActivated);

  // This brings the total to 4.5 s since the press, past the end of the formation.
  StepSeconds(3.2f);
  EXPECT_FALSE(Drone_Stat::specialMoveActivated);
  for (Drone_Stat* drone : drones) {
    EXPECT_FALSE(drone->specialMove);
    EXPECT_TRUE(drone->canMainEffect);
  }
  // A beam's 4 s count from its own shot, which comes a little after the press, so the beams may
  // outlive the formation briefly. The extra time covers that gap.
  StepSeconds(0.3f);
  for (Drone_Stat* drone : drones) EXPECT_EQ(LiveBeams(drone), 0) << "each beam goes back after 4 s";
}

TEST_F(DroneSpecialsTest, ASecondPressRightAfterTheWindowStillReturnsTheFirstBeamsOnTime) {
  MakeFleet(false, 1, 0);
  Drone_Stat* drone = Attack(0);
  Drone_Stat::DronesAlign();
  // Until the formation ends, then press again at once.
  for (int frame = 0; frame < 600 && drone->specialMove; ++frame) Step();
  ASSERT_FALSE(drone->specialMove);
  ASSERT_EQ(LiveBeams(drone), 1) << "the first beam's return is still pending";
  Drone_Stat::DronesAlign();
  // If the second press had cancelled the first beam's return, two beams would be counted here.
  StepSeconds(0.5f);
  EXPECT_EQ(LiveBeams(drone), 1) << "the first beam went back, the second one fires";
  // 4.5 s after the second press, its beam has had its full 4 s as well.
  StepSeconds(4);
  EXPECT_EQ(LiveBeams(drone), 0);
}

TEST_F(DroneSpecialsTest, TheBeamTemplateAndDamageFollowTheShipKind) {
  for (bool alpha : {false, true}) {
    Engine::Reset();
    SetUp();
    MakeFleet(false, 1, 0);
    manager->isAlpha = alpha;
    // The fleet holds one drone while the talents say three, so 3 x 100 = 300 and 3 x 150 = 450
    // can only come from the talents' count.
    talents->dronesQuantity = 3;
    Drone_Stat* drone = Attack(0);
    Drone_Stat::DronesAlign();
    StepSeconds(0.2f);
    // The beam is attached to the drone when it fires, after the drone's own parts, so it is the
    // last child.
    const GameObject* beam = drone->gameObject()->GetChild(drone->gameObject()->childCount() - 1);
    EXPECT_EQ(beam->name(), alpha ? DroneContent::kAlphaBeam : DroneContent::kBeam);
    EXPECT_FLOAT_EQ(GunDamage(beam), alpha ? 450 : 300) << "the talents' drone count times " << (alpha ? 150 : 100);
  }
}

TEST_F(DroneSpecialsTest, ANewFleetStartsWithoutAFormationLeftOverFromTheLastScene) {
  // These values are static and outlive a scene. Left in place, they would make a new fleet
  // believe that a formation is already running, so creating the fleet has to clear them.
  Drone_Stat::specialMoveActivated = true;  // a run that ended inside the beam's window
  Drone_Stat::allAligned = 3;
  MakeFleet(false, 1, 0);
  EXPECT_FALSE(Drone_Stat::specialMoveActivated);
  EXPECT_EQ(Drone_Stat::allAligned, 0);
}

TEST_F(DroneSpecialsTest, ReplaceDroneLeavesFormationDronesInTheirSlots) {
  MakeFleet(false, 2, 0);
  // Only the flag is set, without a real formation, so any movement of this drone could come from
  // ReplaceCorvette alone. The second drone has no flag and shows that the call does move drones:
  // it ends up 4 units to the left of the ship.
  Attack(0)->specialMove = true;
  const Vector3 before = Attack(0)->transform().position();
  manager->ReplaceCorvette();
  EXPECT_EQ(Attack(0)->transform().position(), before);
  const Vector3 ship = Ship()->transform().position();
  EXPECT_EQ(Flat(Attack(1)->transform().position()), Vector2(ship.x - 4, ship.y));
}

// --- the ultra-beam button -------------------------------------------------------------------

TEST_F(DroneSpecialsTest, TheButtonShowsAtAFullGaugeWaitsOutTheBeamAndAPressStartsIt) {
  MakeFleet(false, 1, 0);
  UltraBeamButtonContent::Add(*display);
  Button* button = display->ultraBeamButton.get();
  // The press is tallied by an ActionTracker, so one has to exist in the scene before the button
  // is used.
  GameObject* tally = GameObject::Create("ActionTracker");
  auto* tracker = tally->AddComponent<ActionTracker>();
  EXPECT_FALSE(button->gameObject()->activeSelf());

  display->UltraBeamGaugeFull();
  EXPECT_TRUE(button->gameObject()->activeSelf());
  EXPECT_TRUE(button->interactable());
  // Puts the run into the state that goes with a full gauge: drones present and the gauge at its
  // maximum, so that the drop to 0 after the press is visible.
  run->playerHasNoDrones = false;
  run->SpecialGaugeCurrent = run->SpecialGaugeMax;
  button->Press();
  EXPECT_EQ(tracker->usedSpecialAttack, 1);
  EXPECT_TRUE(Attack(0)->specialMove);
  EXPECT_EQ(run->SpecialGaugeCurrent, 0);  // the gauge is spent
  EXPECT_FALSE(button->gameObject()->activeSelf());

  // The button may show again during the formation but must not accept a press, or a second beam
  // would start inside the first one's window.
  display->UltraBeamGaugeFull();  // the gauge fills again while the beam runs
  EXPECT_FALSE(button->interactable());
  // Past the four-second window, so the end of the formation has made the button usable without
  // another gauge event.
  StepSeconds(4.5f);
  EXPECT_TRUE(button->interactable()) << "the end of the formation gives the button back";
}

TEST_F(DroneSpecialsTest, TheScriptedPlayerTapsTheButtonWhenItShows) {
  MakeFleet(false, 1, 0);
  UltraBeamButtonContent::Add(*display);
  ScriptedPlayer* player = ScriptedPlayer::Create();
  display->UltraBeamGaugeFull();
  // A few frames give the player time to see the button and tap it. The count of exactly 1 also
  // shows that it does not tap again once the button is hidden.
  Step(5);
  EXPECT_EQ(player->ultraBeams, 1);
  EXPECT_TRUE(Attack(0)->specialMove);
  EXPECT_FALSE(display->ultraBeamButton->gameObject()->activeSelf());
}

// --- the elite drone bonus -------------------------------------------------------------------

TEST_F(DroneSpecialsTest, TheEliteBonusSwitchesGunsShieldsAndRadii) {
  MakeFleet(false, 1, 1);
  Drone_Stat* attack = Attack(0);
  Drone_Stat* repair = Repair(0);
  CorveitShield_OtherWeapon* main = ShieldInUse(repair);
  // Breaking the shield first puts the repair drone into its recharge, so the test can see the
  // bonus cut that pause short.
  main->DroneShieldDamage(1);
  ASSERT_FALSE(repair->canMainEffect);

  Drone_Stat::BonusAttackCorveit(true);
  // aux_Objects[0] is the weapon in use, while weaponArray keeps both: entry 0 for normal play and
  // entry 1 for the bonus. Switching the bonus swaps which entry is in use.
  EXPECT_EQ(attack->aux_Objects[0], attack->weaponArray[1]) << "the gun with three times the damage";
  EXPECT_FLOAT_EQ(attack->radius, 10);
  EXPECT_EQ(repair->aux_Objects[0], repair->weaponArray[1]) << "the two-hit shield";
  EXPECT_TRUE(repair->canMainEffect) << "the recharge ends at once";
  EXPECT_TRUE(repair->canMainAction);
  EXPECT_FLOAT_EQ(GunDamage(attack->weaponArray[1].get()), 30) << "the bonus gun, made with three times the damage";

  Drone_Stat::BonusAttackCorveit(false);
  EXPECT_EQ(attack->aux_Objects[0], attack->weaponArray[0]);
  // A newly made attack drone has a radius of 4, as DroneSteeringTest checks, so the end of the
  // bonus sets a fixed 3 and does not restore the earlier value.
  EXPECT_FLOAT_EQ(attack->radius, 3) << "after the bonus, whatever the template gave";
  EXPECT_EQ(repair->aux_Objects[0], repair->weaponArray[0]);
  EXPECT_FALSE(ShieldUp(ShieldInUse(repair))) << "raised again by the next patrol";
}

// --- the hub raids ---------------------------------------------------------------------------

TEST_F(DroneSpecialsTest, RaidsSendGroupsOfThreeInTurnAndCallThemBack) {
  // Four repair drones form the group 0 to 2 and a second one that holds only drone 3, so the
  // chiefs are drones 0 and 3.
  MakeFleet(true, 0, 4);
  const std::vector<Vector2>& table = manager->DroneShieldPositionIdle;
  Drone_Stat* chief0 = Repair(0);
  Drone_Stat* chief3 = Repair(3);

  EXPECT_TRUE(Drone_Stat::CallMovementIdle(0));
  // The scatter allows 10 to 30 units; the limits of 9 and 31 leave a margin of one on either
  // side.
  EXPECT_GT(chief0->restPosition.magnitude(), 9.f) << "about 20 from the ship, scattered by up to 10";
  EXPECT_LT(chief0->restPosition.magnitude(), 31.f);
  EXPECT_EQ(chief3->restPosition, table[3]);
  EXPECT_EQ(Repair(1)->restPosition, Vector2(-0.45f, -0.7f)) << "followers keep their place beside the chief";

  EXPECT_TRUE(Drone_Stat::CallMovementIdle(3));
  EXPECT_EQ(chief0->restPosition, table[0]) << "the earlier group is called back";
  EXPECT_NE(chief3->restPosition, table[3]);

  // A rejected index must leave the raid in progress alone, which is why chief 3 is still expected
  // to be away.
  EXPECT_FALSE(Drone_Stat::CallMovementIdle(6)) << "beyond the last group";
  EXPECT_NE(chief3->restPosition, table[3]) << "an index out of bounds moves nobody";
  EXPECT_FALSE(Drone_Stat::CallMovementIdle(-1));
  Drone_Stat::CallBackAllCorveit();
  EXPECT_EQ(chief3->restPosition, table[3]);
}

TEST_F(DroneSpecialsTest, ARaidIndexWithinBoundsThatNoDroneHasCallsEveryChiefBack) {
  // The three drones have indices 0 to 2. Index 3 passes the bounds check but finds no chief, and
  // unlike 6 or -1 above it still recalls the group that is out, although the call returns false.
  MakeFleet(true, 0, 3);
  ASSERT_TRUE(Drone_Stat::CallMovementIdle(0));
  EXPECT_FALSE(Drone_Stat::CallMovementIdle(3));
  EXPECT_EQ(Repair(0)->restPosition, manager->DroneShieldPositionIdle[0]);
}

TEST_F(DroneSpecialsTest, ARaiderStandingOnTheShipIsScatteredAroundItWithoutAWayToGo) {
  MakeFleet(true, 0, 1);
  Drone_Stat* chief = Repair(0);
  // With the drone exactly on the ship, the direction between them has zero length, and
  // normalising it carelessly would give NaN. Only the scatter of up to 10 remains; the extra
  // 0.001 allows for rounding.
  Place(chief, Flat(Ship()->transform().position()));
  ASSERT_TRUE(Drone_Stat::CallMovementIdle(0));
  EXPECT_TRUE(std::isfinite(chief->restPosition.x) && std::isfinite(chief->restPosition.y));
  EXPECT_LE(chief->restPosition.magnitude(), 10.001f);
}

// --- the absorb-beam effect -----------------------------------------------------------------

TEST_F(DroneSpecialsTest, TheAbsorbEffectStretchesItsStreamToTheTargetThenGoesBackToThePool) {
  MakeFleet(false, 0, 0);
  GameObject* effect = GameObject::Create("AbsorbEffect");
  auto* absorb = effect->AddComponent<CorveitAbsorbScript>();
  GameObject* streamObject = GameObject::Create("Stream", effect);
  auto* stream = streamObject->AddComponent<ParticleSystem>();
  // The stream must start only through StartOrientation and must end by itself, so automatic play
  // and looping are off and the duration is a short 0.5 s.
  stream->main.playOnAwake = false;
  stream->main.loop = false;
  stream->main.duration = 0.5f;
  absorb->EffectPS = stream;
  Enemy_Stat* target = SpawnEnemy(Vector2(3, 4));
  effect->transform().SetPosition(Vector3(0, 0, 0));

  // The target at (3, 4) is 5 units away. The effect's up axis becomes (3/5, 4/5), the stream is
  // stretched to the full 5, and its centre moves half of that, 2.5, along the axis so that it
  // reaches from the effect to the target.
  absorb->StartOrientation(nullptr, target);
  const Vector3 up = effect->transform().up();
  EXPECT_NEAR(up.x, 0.6f, 1e-4f);
  EXPECT_NEAR(up.y, 0.8f, 1e-4f);
  EXPECT_EQ(stream->shape.scale, Vector3(0.1f, 5, 0));
  EXPECT_EQ(streamObject->transform().localPosition(), Vector3(0, 2.5f, 0));
  EXPECT_TRUE(stream->isPlaying());
  StepSeconds(0.6f);
  EXPECT_FALSE(effect->activeSelf()) << "parked after the stream's duration";
}

}  // namespace
