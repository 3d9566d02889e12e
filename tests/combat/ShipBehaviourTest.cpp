/*
 * Checks how a ship and the carrier above it are moved relative to each other, and how the ship's
 * target, gamma and velocity are reset or changed. The helper places a ship on a carrier, a test
 * displaces the ship, and a carrier move then brings the carrier after it. The positions expected
 * are world positions unless a local one is asked for. The same moves must also work when called
 * by name, as animation clips do.
 */
#include <gtest/gtest.h>

#include "combat/MouseColliderEnemyScript.h"
#include "combat/Ship_Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Operations.h"
#include "platform/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/HeadlessFixture.h"

namespace {

class ShipBehaviourTest : public HeadlessTest {
protected:
  // A ship on its carrier; the carrier at `carrierAt`, the ship at local `shipAt`.
  Ship_Behaviour* MakeShip(Vector3 carrierAt, Vector3 shipAt) {
    // Each call overwrites the fixture's carrier, so after a second ship the field refers to the
    // newer one.
    carrier = GameObject::Create("Carrier");
    carrier->transform().SetPosition(carrierAt);
    GameObject* body = GameObject::Create("Ship", carrier);
    body->transform().SetLocalPosition(shipAt);
    auto* ship = body->AddComponent<Ship_Behaviour>();
    // The link is set by hand, because the carrier moves act on shipParent.
    ship->shipParent = carrier;
    return ship;
  }
  GameObject* carrier = nullptr;
};

TEST_F(ShipBehaviourTest, ReplaceParentMovesTheCarrierByHowFarTheShipWasDragged) {
  Ship_Behaviour* ship = MakeShip(Vector3(10, 0, 0), Vector3(1, 1, 0));
  // State 0 stores the position, state 1 applies the difference. The ship goes from (11, 1) to
  // (14, -1), a drag of (3, -2), so the carrier goes from (10, 0) to (13, -2). The ship keeps its
  // world position.
  ship->ReplaceParent(0);
  EXPECT_EQ(ship->stockPosition, Vector2(11, 1));
  ship->transform().SetPosition(Vector3(14, -1, 0));  // a gravity well pulls it
  ship->ReplaceParent(1);
  EXPECT_EQ(carrier->transform().position(), Vector3(13, -2, 0));
  EXPECT_EQ(ship->transform().position(), Vector3(14, -1, 0));
  EXPECT_EQ(ship->stockPosition, Vector2(0, 0));
}

TEST_F(ShipBehaviourTest, ReplaceParentWithoutAStoredPositionMovesTheCarrierByTheShipsWholePosition) {
  Ship_Behaviour* ship = MakeShip(Vector3(10, 0, 0), Vector3(1, 2, 0));
  // Nothing was stored, so the difference is taken from (0, 0): the ship at (11, 2) moves the
  // carrier from (10, 0) to (21, 2). State 0 therefore has to come first when only the drag is
  // wanted.
  ship->ReplaceParent(1);
  EXPECT_EQ(carrier->transform().position(), Vector3(21, 2, 0));
  EXPECT_EQ(ship->transform().position(), Vector3(11, 2, 0));
  ship->ReplaceParent(7);  // any other state does nothing
  EXPECT_EQ(carrier->transform().position(), Vector3(21, 2, 0));
}

TEST_F(ShipBehaviourTest, BossEndPhaseAndCentringBringTheCarrierToTheShip) {
  Ship_Behaviour* ship = MakeShip(Vector3(10, 3, 5), Vector3(2, 1, 0));
  ship->ReplaceBossEndPhasePublic();
  // The carrier takes the ship's x and y but its depth of 5 becomes 0, and the ship's local offset
  // is cleared.
  EXPECT_EQ(carrier->transform().position(), Vector3(12, 4, 0));
  EXPECT_EQ(ship->transform().localPosition(), Vector3(0, 0, 0));

  ship->transform().SetLocalPosition(Vector3(3, -1, 0));  // world (15, 3)
  // Centring follows the ship in x alone: the carrier goes from 12 to 15 and keeps its height of
  // 4, so the ship keeps its local -1 and stays at (15, 3).
  ship->ReplaceParentCentered();
  EXPECT_EQ(carrier->transform().position(), Vector3(15, 4, 0));
  EXPECT_EQ(ship->transform().localPosition(), Vector3(0, -1, 0));
}

TEST_F(ShipBehaviourTest, DeactivationClearsTargetPickAndGamma) {
  Ship_Behaviour* ship = MakeShip(Vector3(0, 0, 0), Vector3(0, 0, 0));
  Ship_Behaviour* other = MakeShip(Vector3(5, 0, 0), Vector3(0, 0, 0));
  ship->currentTarget = other;
  ship->isTargetedbyWeapon = true;
  // Gamma is raised well above its neutral 1 first, so that the reset on deactivation can be seen.
  for (int i = 0; i < 8; ++i) ship->CallGammaArmorBreak(0.5f);
  EXPECT_FLOAT_EQ(ship->gammaMultiplier, 4);
  ship->gameObject()->SetActive(false);
  EXPECT_FALSE(ship->currentTarget);
  EXPECT_FALSE(ship->isTargetedbyWeapon);
  EXPECT_FLOAT_EQ(ship->gammaMultiplier, 1);
}

TEST_F(ShipBehaviourTest, AnimationClipsReachTheCarrierMovesByName) {
  Ship_Behaviour* ship = MakeShip(Vector3(10, 0, 0), Vector3(1, 2, 0));
  // The arguments and numbers match the direct call tested above; the result also tells that a
  // method of that name was found.
  EXPECT_TRUE(Operations::Call(*ship->gameObject(), "ReplaceParent", 1));
  EXPECT_EQ(carrier->transform().position(), Vector3(21, 2, 0));
  ship->gammaMultiplier = 3;
  EXPECT_TRUE(Operations::Call(*ship->gameObject(), "ResetShip"));
  EXPECT_FLOAT_EQ(ship->gammaMultiplier, 1);
}

TEST_F(ShipBehaviourTest, ChangeVelocitySetsOnlyADifferentVelocityAndDropsTheDrag) {
  GameObject* object = GameObject::Create("Ship");
  auto* body = object->AddComponent<Rigidbody2D>();
  body->SetGravityScale(0);
  body->SetDrag(3);
  auto* ship = object->AddComponent<Ship_Behaviour>();
  // The body is already at rest, so asking for zero changes nothing and the drag of 3 survives.
  // Only the differing velocity below clears it.
  ship->ChangeVelocity(Vector2(0, 0));
  EXPECT_FLOAT_EQ(body->drag(), 3);
  ship->ChangeVelocity(Vector2(2, 0));
  EXPECT_EQ(body->velocity(), Vector2(2, 0));
  EXPECT_FLOAT_EQ(body->drag(), 0);
}

TEST_F(ShipBehaviourTest, TouchColliderPointsBackToTheShipOfItsParent) {
  Ship_Behaviour* ship = MakeShip(Vector3(0, 0, 0), Vector3(0, 0, 0));
  auto* touch = GameObject::Create("Touch", ship->gameObject())->AddComponent<MouseColliderEnemyScript>();
  EXPECT_EQ(touch->ReturnShipBehaviour(), ship);
  // This one hangs beside the ship under the same carrier. The lookup does not search siblings, so
  // it finds no ship and returns null.
  auto* stray = GameObject::Create("Touch", carrier)->AddComponent<MouseColliderEnemyScript>();
  EXPECT_EQ(stray->ReturnShipBehaviour(), nullptr);
}

}  // namespace
