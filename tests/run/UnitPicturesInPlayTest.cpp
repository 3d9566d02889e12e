// Missions played headless by the scripted finger up to their boss, watching where the drawing
// lays each enemy's, missile's and boss's picture: an enemy turned toward the ship shows it its
// nose, a missile flies nose first, a boss faces the ship with its parts on its hull.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "combat/BossPart_Stat.h"
#include "combat/Boss_Stat_Reworked.h"
#include "combat/Enemy_Stat.h"
#include "combat/Missile_OtherWeapon.h"
#include "combat/Player_Stat.h"
#include "platform/GameData.h"
#include "platform/Quaternion.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/frontend/ShapeTable.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "run/PlayFixture.h"
#include "run/WorldGenManager.h"

namespace {

Vector2 XY(const Vector3& v) { return {v.x, v.y}; }
Vector2 Unit(const Vector2& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  return length > 0 ? Vector2(v.x / length, v.y / length) : Vector2(0, 0);
}
float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }

// The world direction a picture's nose points in: pictures of ships and shots are drawn nose
// right (+x), those of enemies and bosses nose left (-x).
Vector2 Nose(const Transform& picture, float drawnTowardX) { return Unit(XY(picture.rotation() * Vector3(drawnTowardX, 0, 0))); }

class UnitPicturesInPlayTest : public PlayTest {
protected:
  // The boss in play, once it is shown.
  static Boss_Stat_Reworked* LiveBoss() {
    WorldGenManager* level = WorldGenManager::instance.get();
    auto* b = level ? dynamic_cast<Boss_Stat_Reworked*>(level->currentBoss.get()) : nullptr;
    return b && b->gameObject()->GetChild(0)->activeInHierarchy() ? b : nullptr;
  }
  // Where the boss's picture lies: facing the ship on its left (else `away`), and each active
  // part's picture reaching a quarter of its width into the body's (else `off`).
  static void Look(Boss_Stat_Reworked& b, const ShapeTable& shapes, int& seen, int& away, int& off) {
    const auto* picture = b.gameObject()->GetChild(0)->GetComponentInChildren<MeshRenderer>();
    ASSERT_NE(picture, nullptr);
    ++seen;
    if (Nose(picture->transform(), -1).x > -0.999f) ++away;
    const ShapeStyle& body = shapes.Find(picture->materialName());
    const Vector2 middle = XY(picture->transform().position());
    for (const Ref<BossPart_Stat>& part : b.bossParts) {
      if (!part || !part->gameObject()->activeInHierarchy()) continue;
      const auto* sprite = part->gameObject()->GetComponentInChildren<SpriteRenderer>();
      if (!sprite) continue;
      const float width = shapes.Find(sprite->sprite()).size.x;
      const Vector2 at = XY(sprite->transform().position()) - middle;
      const float inX = body.size.x * 0.5f - (std::fabs(at.x) - width * 0.5f);
      const float inY = body.size.y * 0.5f - (std::fabs(at.y) - width * 0.5f);
      if (std::min(inX, inY) < width * 0.25f && ++off <= 3)
        ADD_FAILURE() << sprite->sprite() << " at " << at.x << "," << at.y << " from the middle of " << picture->materialName()
                      << ", drawn " << body.size.x << " across, hardly touches it";
    }
  }
};

TEST_F(UnitPicturesInPlayTest, EnemiesShowTheShipTheirNoseMissilesFlyNoseFirstAndTheBossFacesTheShip) {
  ASSERT_TRUE(Start("ZONE01"));  // a fresh save
  const ShapeTable shapes = ShapeTable::Load(GameData::Path("shapes.json"));
  std::set<std::string> enemyModels;
  int enemiesSeen = 0, enemiesAway = 0, enemiesFacing = 0, missilesSeen = 0, missilesAway = 0, missilesFlown = 0, missilesBackward = 0;
  int bossSeen = 0, bossAway = 0, partsOff = 0, frame = 0;
  Ref<Boss_Stat_Reworked> boss;
  Play(300, [&] {
    Player_Stat* ship = Ship();
    if (!ship || ++frame % 6 != 0) return;
    const Vector2 player = XY(ship->transform().position());

    // Every enemy turned toward the ship (focused, not behind it) shows it its picture's nose:
    // the nose lies along the model's up axis, the one play turns toward the ship.
    GameObject* enemies = WorldGenManager::enemyList.get();
    for (size_t i = 0; enemies && i < enemies->childCount(); ++i) {
      GameObject* carrier = enemies->GetChild(i);
      if (!carrier->activeInHierarchy() || carrier->childCount() == 0) continue;
      auto* enemy = carrier->GetChild(0)->GetComponent<Enemy_Stat>();
      if (!enemy || !enemy->shouldUpdateRotation || enemy->isExploding) continue;
      const Vector2 me = XY(enemy->transform().position());
      if (!(me.x > player.x - 2)) continue;
      GameObject* model = enemy->gameObject()->GetChild(0);
      // What draws the model: its picture.
      const auto* picture = model->GetComponentInChildren<MeshRenderer>();
      ASSERT_NE(picture, nullptr) << carrier->name();
      ++enemiesSeen;
      enemyModels.insert(picture->materialName());
      const Vector2 nose = Nose(picture->transform(), -1);
      if (Dot(nose, Unit(XY(model->transform().up()))) < 0.9999f && ++enemiesAway <= 3)
        ADD_FAILURE() << carrier->name() << " at " << me.x << "," << me.y << " shows its nose off its model's up axis";
      // Turned in the frame after it took aim, and from then on facing the ship.
      if (Dot(nose, Unit(player - me)) > std::cos(5.0f * 3.14159265f / 180.0f)) ++enemiesFacing;
    }

    // Missiles in flight: the picture along the axis they fly by, and mostly along their way.
    for (Scene* scene : SceneManager::LoadedScenes())
      for (GameObject* root : scene->GetRootGameObjects())
        for (Missile_OtherWeapon* missile : root->GetComponentsInChildren<Missile_OtherWeapon>()) {
          const auto* picture = missile->gameObject()->GetComponentInChildren<SpriteRenderer>();
          ASSERT_NE(picture, nullptr);
          ++missilesSeen;
          const Vector2 nose = Nose(picture->transform(), 1);
          if (Dot(nose, Unit(XY(missile->transform().up()))) < 0.999f) ++missilesAway;
          if (auto* rb = missile->GetComponent<Rigidbody2D>(); rb && rb->velocity().magnitude() > 2) {
            ++missilesFlown;
            if (Dot(nose, Unit(rb->velocity())) < 0) ++missilesBackward;
          }
        }

    // The boss faces the ship (on its left) and its parts lie on its hull's picture.
    if (Boss_Stat_Reworked* b = LiveBoss()) {
      boss = b;
      Look(*b, shapes, bossSeen, bossAway, partsOff);
    }
  });
  EXPECT_GT(enemiesSeen, 200);
  EXPECT_EQ(enemiesAway, 0) << "of " << enemiesSeen;
  EXPECT_GT(enemiesFacing, enemiesSeen * 0.95) << "of " << enemiesSeen;
  bool hunter = false, hammer = false;
  for (const std::string& name : enemyModels) {
    hunter = hunter || name.rfind("Hunter_", 0) == 0;
    hammer = hammer || name.rfind("Hammer_", 0) == 0;
  }
  EXPECT_TRUE(hunter && hammer) << enemyModels.size() << " models seen";
  EXPECT_GT(missilesSeen, 5) << "the boss fired no missile";
  EXPECT_EQ(missilesAway, 0) << "of " << missilesSeen;
  EXPECT_GT(missilesFlown, 0);
  EXPECT_LT(missilesBackward * 10, missilesFlown) << "missiles flying tail first";
  ASSERT_TRUE(boss) << "the boss was never reached; the run stopped at " << Time::timePrecise() << " s";
  EXPECT_GT(bossSeen, 10);
  EXPECT_EQ(bossAway, 0) << "of " << bossSeen;
  EXPECT_EQ(partsOff, 0);
}

TEST_F(UnitPicturesInPlayTest, TheColossusWearsItsPartsOnItsHullThroughItsFight) {
  PrepareSave({});
  ASSERT_TRUE(Start("YIR06"));
  const ShapeTable shapes = ShapeTable::Load(GameData::Path("shapes.json"));
  Ref<Boss_Stat_Reworked> boss;
  int seen = 0, away = 0, off = 0, frame = 0;
  Play(300, [&] {
    if (++frame % 6 != 0) return;
    if (Boss_Stat_Reworked* b = LiveBoss()) {
      boss = b;
      Look(*b, shapes, seen, away, off);
    }
  });
  ASSERT_TRUE(boss) << "the boss was never reached";
  EXPECT_EQ(ShapeTable::BaseName(boss->shipParent->name()), "Boss_Colossus");
  EXPECT_GT(seen, 20);
  EXPECT_EQ(away, 0) << "of " << seen;
  EXPECT_EQ(off, 0);
}

}  // namespace
