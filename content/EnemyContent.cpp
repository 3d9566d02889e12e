#include "content/EnemyContent.h"

#include <algorithm>
#include <vector>

#include "combat/Enemy_Stat.h"
#include "combat/GameLayers.h"
#include "combat/MouseColliderEnemyScript.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Quaternion.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace EnemyContent {
namespace {

// The touch collider is larger than the hull, so a finger on a phone finds the ship.
constexpr float kTouchRadius = 0.9f;

}  // namespace

GameObject* BuildShape(const char* name, float hullSize) {
  GameObject* carrier = GameObject::Create(name);
  GameObject* body = GameObject::Create("EnemyShip", carrier);
  body->SetLayer(GameLayers::kEnemy);
  auto* rb = body->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  auto* hull = body->AddComponent<BoxCollider2D>();
  hull->SetSize(Vector2(hullSize, hullSize * 0.6f));
  hull->SetIsTrigger(true);
  body->AddComponent<Animator>()->SetRuntimeAnimatorController("Enemy");

  // The model (child 0) is what turns toward the ship and hovers; its only child draws it.
  GameObject* model = GameObject::Create("EnemyMesh", body);  // child 0
  GameObject* picture = GameObject::Create(kPicture, model);
  picture->AddComponent<MeshFilter>();
  picture->AddComponent<MeshRenderer>()->SetMaterialName(name);

  GameObject* touch = GameObject::Create("TouchCollider", body);  // child 1
  touch->SetLayer(GameLayers::kEnemyTouch);
  auto* touchCircle = touch->AddComponent<CircleCollider2D>();
  touchCircle->SetRadius(kTouchRadius);
  touchCircle->SetIsTrigger(true);
  touch->AddComponent<MouseColliderEnemyScript>();
  return carrier;
}

GameObject* Build(const char* name, Enemy_Stat::EnemyTypeList kind, float hullSize) {
  GameObject* carrier = BuildShape(name, hullSize);
  GameObject* body = carrier->GetChild(0);
  // An enemy turns its model's up axis toward the ship; its picture faces left (-x), so the
  // picture is turned a quarter to the right to bring its nose onto that axis.
  body->GetChild(0)->GetChild(0)->transform().SetLocalRotation(Quaternion::Euler(0, 0, -90));
  auto* enemy = body->AddComponent<Enemy_Stat>();
  enemy->EnemyType = kind;
  enemy->shipParent = carrier;
  enemy->timerMainAction = 2;
  CheckShipParents(carrier);
  return carrier;
}

namespace {

const TemplateRegistration kNormalTemplate(kNormal, [] {
  return Build(kNormal, Enemy_Stat::EnemyTypeList::Normal, 0.8f);
});
const TemplateRegistration kEliteBombTemplate(kEliteBomb, [] {
  return Build(kEliteBomb, Enemy_Stat::EnemyTypeList::EliteBomb, 1.2f);
});

}  // namespace

bool CheckShipParents(GameObject* root) {
  if (!root) return false;
  // Every enemy in the template, and the ship it carries on child 0 (a boss, say).
  std::vector<Ship_Behaviour*> ships;
  for (Enemy_Stat* enemy : root->GetComponentsInChildren<Enemy_Stat>(true)) ships.push_back(enemy);
  Ship_Behaviour* carried = root->childCount() > 0 ? root->GetChild(0)->GetComponent<Ship_Behaviour>() : nullptr;
  if (carried && std::find(ships.begin(), ships.end(), carried) == ships.end()) ships.push_back(carried);
  bool right = true;
  for (Ship_Behaviour* ship : ships) {
    if (ship->shipParent.get() == root) continue;
    Log::Error("Enemy template ", root->name(), ": the ship ", ship->gameObject()->name(),
               " is not carried by the template's root; its carrier is now the root");
    ship->shipParent = root;
    right = false;
  }
  return right;
}
}  // namespace EnemyContent
