#include "content/RunObjectContent.h"

#include <string>

#include "combat/GameLayers.h"
#include "combat/TargetScript.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "run/IngameLoots.h"

namespace RunObjectContent {


namespace {

const TemplateRegistration kMarker(kTargetMarker, [] {
  GameObject* root = GameObject::Create(kTargetMarker);
  root->AddComponent<Animator>()->SetRuntimeAnimatorController("TargetMarker");
  GameObject* ring = GameObject::Create("Ring", root);
  auto* ringSprite = ring->AddComponent<SpriteRenderer>();
  ringSprite->SetSprite("TargetRing");
  auto* marker = root->AddComponent<TargetScript>();
  marker->targetSprite = ringSprite;
  for (int i = 0; i < kMarkerDigits; ++i) {
    GameObject* place = GameObject::Create("Digit" + std::to_string(i), root);
    place->transform().SetLocalPosition(Vector3(0.25f - 0.25f * static_cast<float>(i), -0.6f, 0));
    marker->childDigit.push_back(place->AddComponent<SpriteRenderer>());
  }
  return root;
});

const TemplateRegistration kEnemyExplosionTemplate(kEnemyExplosion, [] { return BuildEffect(kEnemyExplosion, 0.6f, 20); });
const TemplateRegistration kEliteExplosionTemplate(kEliteExplosion, [] { return BuildEffect(kEliteExplosion, 1.0f, 40); });

const TemplateRegistration kChest(kChestEGO, [] {
  GameObject* root = GameObject::Create(kChestEGO);
  root->SetLayer(GameLayers::kPickup);
  auto* circle = root->AddComponent<CircleCollider2D>();
  circle->SetRadius(0.6f);
  circle->SetIsTrigger(true);
  root->AddComponent<SpriteRenderer>()->SetSprite("ChestC");
  root->AddComponent<IngameLoots>();
  return root;
});

}  // namespace

GameObject* BuildEffect(const char* name, float duration, int burst) {
  GameObject* root = GameObject::Create(name);
  auto* ps = root->AddComponent<ParticleSystem>();
  ps->main.loop = false;
  ps->main.duration = duration;
  ps->main.startLifetime = duration;
  ps->main.startSpeed = 3;
  ps->main.playOnAwake = false;
  ps->emission.rateOverTime = 0.0f;
  ps->emission.SetBursts({{0, burst}});
  ps->shape.shapeType = ParticleSystemShapeType::Circle;
  ps->shape.radius = 0.2f;
  return root;
}

}  // namespace RunObjectContent
