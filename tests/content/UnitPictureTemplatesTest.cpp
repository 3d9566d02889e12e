// How the enemies', bosses' and missiles' pictures hang in their templates: each on a child of
// its own that only draws, turned so that the picture's nose lies along the axis the unit
// points with in play, and each boss drawn at its hull's size so that its parts sit on it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "combat/BossPart_Stat.h"
#include "content/EnemyContent.h"
#include "content/EnemyWeaponContent.h"
#include "content/LevelEnemyContent.h"
#include "platform/GameData.h"
#include "platform/GameObject.h"
#include "platform/Quaternion.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "platform/frontend/ShapeTable.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "support/HeadlessFixture.h"

namespace {

class UnitPictureTemplatesTest : public HeadlessTest {
protected:
  // The classes of an object's components other than its Transform.
  static std::vector<std::string> Kinds(const GameObject& object) {
    std::vector<std::string> kinds;
    for (const auto& c : object.components())
      if (c.get() != &object.transform()) kinds.push_back(c->TypeName());
    return kinds;
  }
  // The z angle of an object's own turn, in degrees.
  static float Turn(const GameObject& object) { return object.transform().localRotation().eulerAngles().z; }
  static bool SameAngle(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)) < 0.01f; }
};

// The carrier's ship, its model and the model's picture.
struct Shape {
  GameObject* body = nullptr;
  GameObject* model = nullptr;
  GameObject* picture = nullptr;
};
Shape ShapeOf(GameObject* root) {
  Shape s;
  s.body = root && root->childCount() > 0 ? root->GetChild(0) : nullptr;
  s.model = s.body && s.body->childCount() > 0 ? s.body->GetChild(0) : nullptr;
  s.picture = s.model && s.model->childCount() > 0 ? s.model->GetChild(0) : nullptr;
  return s;
}

TEST_F(UnitPictureTemplatesTest, AnEnemysPictureIsTheModelsOnlyChildTurnedAQuarterToTheRightAndOnlyDraws) {
  std::vector<GameObject*> enemies = {Templates::Get(EnemyContent::kNormal), Templates::Get(EnemyContent::kEliteBomb),
                                      Templates::Get("EliteDrone_Add")};
  for (const char* role : {"hunter", "hammer", "turret", "wallTurret", "elite", "tuto", "marked"})
    for (GameObject* model : LevelEnemyContent::OfRole(role)) enemies.push_back(model);
  ASSERT_GT(enemies.size(), 20u);
  for (GameObject* root : enemies) {
    ASSERT_NE(root, nullptr);
    const Shape s = ShapeOf(root);
    ASSERT_NE(s.picture, nullptr) << root->name();
    EXPECT_EQ(s.model->name(), "EnemyMesh") << root->name();
    EXPECT_EQ(s.model->childCount(), 1u) << root->name();
    // The model (turned toward the ship in play, hovered by the clips) draws nothing itself.
    EXPECT_TRUE(Kinds(*s.model).empty()) << root->name();
    EXPECT_EQ(s.picture->name(), EnemyContent::kPicture) << root->name();
    EXPECT_EQ(Kinds(*s.picture), (std::vector<std::string>{"MeshFilter", "MeshRenderer"})) << root->name();
    EXPECT_EQ(s.picture->childCount(), 0u) << root->name();
    EXPECT_EQ(s.picture->GetComponent<MeshRenderer>()->materialName(), root->name());
    // Its nose, drawn facing left, lies along the model's up axis.
    const Vector3 nose = s.picture->transform().localRotation() * Vector3(-1, 0, 0);
    EXPECT_NEAR(nose.x, 0, 1e-5f) << root->name();
    EXPECT_NEAR(nose.y, 1, 1e-5f) << root->name();
    EXPECT_TRUE(SameAngle(Turn(*s.picture), -90)) << root->name() << " is turned by " << Turn(*s.picture);
  }
}

TEST_F(UnitPictureTemplatesTest, ABossIsDrawnUnturnedAtItsHullsSizeWithEveryPartOnIt) {
  const ShapeTable shapes = ShapeTable::Load(GameData::Path("shapes.json"));
  std::vector<GameObject*> bosses;
  for (const char* role : {"boss", "phasedBoss"})
    for (GameObject* model : LevelEnemyContent::OfRole(role)) bosses.push_back(model);
  ASSERT_EQ(bosses.size(), 6u);
  for (GameObject* root : bosses) {
    const Shape s = ShapeOf(root);
    ASSERT_NE(s.picture, nullptr) << root->name();
    EXPECT_EQ(Kinds(*s.picture), (std::vector<std::string>{"MeshFilter", "MeshRenderer"})) << root->name();
    // A boss never turns its model: the picture faces left, toward the ship, as drawn.
    EXPECT_TRUE(SameAngle(Turn(*s.picture), 0)) << root->name();
    // Its own entry, as large as its hull.
    const ShapeStyle& body = shapes.Find(s.picture->GetComponent<MeshRenderer>()->materialName());
    const float hull = s.body->GetComponent<BoxCollider2D>()->size().x;
    EXPECT_FLOAT_EQ(body.size.x, hull) << root->name();
    EXPECT_FLOAT_EQ(body.size.y, hull) << root->name();
    // Each part's picture reaches well into the body's: none floats clear of it.
    int parts = 0;
    for (BossPart_Stat* part : s.body->GetComponentsInChildren<BossPart_Stat>(true)) {
      const auto* sprite = part->gameObject()->GetComponentInChildren<SpriteRenderer>(true);
      ASSERT_NE(sprite, nullptr) << part->gameObject()->name();
      const ShapeStyle& look = shapes.Find(sprite->sprite());
      const Vector3 at = part->transform().localPosition();
      for (const float gap : {body.size.x * 0.5f - (std::fabs(at.x) - look.size.x * 0.5f),
                              body.size.y * 0.5f - (std::fabs(at.y) - look.size.y * 0.5f)})
        EXPECT_GT(gap, look.size.x * 0.25f) << sprite->sprite() << " at " << at.x << "," << at.y << " on "
                                            << root->name() << " drawn " << body.size.x << " across";
      ++parts;
    }
    EXPECT_GE(parts, 4) << root->name();
  }
}

TEST_F(UnitPictureTemplatesTest, AnEnemyMissilesPictureIsTurnedOntoItsFlightAxisOnAChildThatOnlyDraws) {
  GameObject* missile = Templates::Get(EnemyWeaponContent::kMissile);
  ASSERT_NE(missile, nullptr);
  EXPECT_EQ(missile->GetComponent<SpriteRenderer>(), nullptr);
  ASSERT_EQ(missile->childCount(), 1u);
  GameObject* picture = missile->GetChild(0);
  EXPECT_EQ(picture->name(), EnemyWeaponContent::kMissilePicture);
  EXPECT_EQ(Kinds(*picture), std::vector<std::string>{"SpriteRenderer"});
  EXPECT_EQ(picture->GetComponent<SpriteRenderer>()->sprite(), EnemyWeaponContent::kMissile);
  // Drawn nose right, flown along +y.
  const Vector3 nose = picture->transform().localRotation() * Vector3(1, 0, 0);
  EXPECT_NEAR(nose.x, 0, 1e-5f);
  EXPECT_NEAR(nose.y, 1, 1e-5f);
}

}  // namespace
