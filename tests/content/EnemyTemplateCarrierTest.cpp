/*
 * Checks that the ship on the first child of each enemy template names the template's root as its
 * shipParent, and that CheckShipParents reports and repairs one that doesn't.
 */
#include <gtest/gtest.h>

#include "combat/Enemy_Stat.h"
#include "content/EnemyContent.h"
#include "content/LevelEnemyContent.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "support/HeadlessFixture.h"

namespace {

class EnemyTemplateCarrierTest : public HeadlessTest {};

TEST_F(EnemyTemplateCarrierTest, EveryEnemyAndBossTemplateIsCarriedByItsPooledRoot) {
  std::vector<GameObject*> templates = {Templates::Get(EnemyContent::kNormal), Templates::Get(EnemyContent::kEliteBomb)};
  for (const char* role : {"hunter", "hammer", "turret", "wallTurret", "elite", "tuto", "marked", "boss"})
    for (GameObject* model : LevelEnemyContent::OfRole(role)) templates.push_back(model);
  // Without this floor, roles that yield no templates would let the loop below pass with almost
  // nothing checked.
  ASSERT_GT(templates.size(), 10u);
  for (GameObject* root : templates) {
    ASSERT_NE(root, nullptr);
    auto* ship = root->GetChild(0)->GetComponent<Ship_Behaviour>();
    ASSERT_NE(ship, nullptr) << root->name();
    EXPECT_EQ(ship->shipParent.get(), root) << root->name();
  }
  EXPECT_FALSE(log.Contains("is not carried by the template's root"));
}

TEST_F(EnemyTemplateCarrierTest, AShipCarriedByAnythingElseIsReportedAndGivenTheRoot) {
  GameObject* root = EnemyContent::Build("Crooked", Enemy_Stat::EnemyTypeList::Normal, 1);
  auto* enemy = root->GetChild(0)->GetComponent<Enemy_Stat>();
  // The ship is made to name its own object as carrier instead of the root above it.
  enemy->shipParent = root->GetChild(0);
  // The call that repairs the link still returns false; only the next call, which finds nothing to
  // mend, returns true.
  EXPECT_FALSE(EnemyContent::CheckShipParents(root));
  EXPECT_TRUE(log.Contains("Enemy template Crooked: the ship EnemyShip is not carried by the template's root"));
  EXPECT_EQ(enemy->shipParent.get(), root);
  EXPECT_TRUE(EnemyContent::CheckShipParents(root));
}

}  // namespace
