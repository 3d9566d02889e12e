/*
 * Registers a builder function under each template name during static initialisation, so a later
 * lookup by name can build the object. Each builder creates a root object, hangs components and
 * children on it, wires the pointers its script needs, and returns the root. Particle objects
 * start from BuildEffect, whose one-shot settings some builders then override; chests and globes
 * share a builder each. No effect built here starts by itself, so whoever uses one has to play it.
 */
#include "content/RunObjectContent.h"

#include <string>

#include "combat/CameraPaceScript.h"
#include "combat/CorveitAbsorbScript.h"
#include "combat/GameLayers.h"
#include "combat/TargetScript.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/ComboTextIngameScript.h"
#include "run/EndGameDataStorer.h"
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
  // The digit renderers get no sprite here; the marker's script holds them in childDigit in the
  // order they are created.
  for (int i = 0; i < kMarkerDigits; ++i) {
    GameObject* place = GameObject::Create("Digit" + std::to_string(i), root);
    // Places run from right to left: Digit0 sits at x = 0.25 and Digit1 at x = 0, so childDigit[0]
    // is the rightmost.
    place->transform().SetLocalPosition(Vector3(0.25f - 0.25f * static_cast<float>(i), -0.6f, 0));
    marker->childDigit.push_back(place->AddComponent<SpriteRenderer>());
  }
  return root;
});

// At BuildEffect's start speed of 3, a particle living 0.6 s travels about 1.8 units; the elite's
// lives 1 s and travels about 3, giving a wider blast with twice the particles.
const TemplateRegistration kEnemyExplosionTemplate(kEnemyExplosion, [] { return BuildEffect(kEnemyExplosion, 0.6f, 20); });
const TemplateRegistration kEliteExplosionTemplate(kEliteExplosion, [] { return BuildEffect(kEliteExplosion, 1.0f, 40); });

// A chest pickup: collected the moment it appears, then its animation parks it.
GameObject* BuildChest(const char* name, LootType type, const char* sprite) {
  GameObject* root = GameObject::Create(name);
  // Unlike a globe, a chest has no collider, so a touch can't be what collects it.
  root->SetLayer(GameLayers::kPickup);
  root->AddComponent<SpriteRenderer>()->SetSprite(sprite);
  root->AddComponent<Animator>()->SetRuntimeAnimatorController("Chest");
  root->AddComponent<IngameLoots>()->lootType = type;
  return root;
}

// The four chests share one animation controller and differ just in name, loot type and sprite, so
// these three must be kept in step.
const TemplateRegistration kChestC(kChestCGO, [] { return BuildChest(kChestCGO, LootType::ChestC, "ChestC"); });
const TemplateRegistration kChestR(kChestRGO, [] { return BuildChest(kChestRGO, LootType::ChestR, "ChestR"); });
const TemplateRegistration kChestE(kChestEGO, [] { return BuildChest(kChestEGO, LootType::ChestE, "ChestE"); });
const TemplateRegistration kChestL(kChestLGO, [] { return BuildChest(kChestLGO, LootType::ChestL, "ChestL"); });

// A globe that a touch collects: its collider on the pickup layer, a glow, and for the
// mission globe a progress bar.
GameObject* BuildGlobe(const char* name, LootType type, const char* sprite, const char* controller = "Pickup") {
  GameObject* root = GameObject::Create(name);
  root->SetLayer(GameLayers::kPickup);
  auto* circle = root->AddComponent<CircleCollider2D>();
  circle->SetRadius(0.6f);
  // A trigger reports the touch without pushing the ship or the globe.
  circle->SetIsTrigger(true);
  root->AddComponent<SpriteRenderer>()->SetSprite(sprite);
  root->AddComponent<Animator>()->SetRuntimeAnimatorController(controller);
  auto* loot = root->AddComponent<IngameLoots>();
  loot->lootType = type;
  // The order fixes the indices in partSystem: 0 is Glow, 1 is Sparks, 2 is Burst. Each is a
  // separate child object with its own system of 10 particles.
  for (const char* glow : {"Glow", "Sparks", "Burst"}) {
    GameObject* effect = BuildEffect(glow, 0.5f, 10);
    effect->SetParent(root, false);
    loot->partSystem.push_back(effect->GetComponent<ParticleSystem>());
  }
  // For other loot types missionGlobeBar stays empty, so code reading it must not assume an entry.
  if (type == LootType::MissionGlobe) {
    GameObject* bar = GameObject::Create("Bar", root);
    bar->AddComponent<SpriteRenderer>()->SetSprite("MissionGlobeBar");
    bar->transform().SetLocalPosition(Vector3(0, -0.8f, 0));
    // This is a pointer into the bar child, so it is valid just as long as that child exists.
    loot->missionGlobeBar.push_back(&bar->transform());
  }
  return root;
}

const TemplateRegistration kHealthGlobeTemplate(kHealthGlobe, [] {
  // A heart: it rings as it pops out ("Heart" controller), then waits like any globe.
  GameObject* root = BuildGlobe(kHealthGlobe, LootType::HealthGlobe, "HealthGlobe", "Heart");
  // It jumps up when a heart drops it and falls back.
  auto* body = root->AddComponent<Rigidbody2D>();
  // With a gravity scale of 1 the body falls by itself. Since its collider is a trigger, nothing
  // it meets will stop it.
  body->SetMass(1);
  body->SetGravityScale(1);
  return root;
});
// It has the heart's sprite but the default "Pickup" controller and no rigid body, so gravity
// doesn't move it.
const TemplateRegistration kHealthGlobeTutoTemplate(kHealthGlobeTuto, [] {
  return BuildGlobe(kHealthGlobeTuto, LootType::HealthGlobeTuto, "HealthGlobe");
});
const TemplateRegistration kMissionGlobeTemplate(kMissionGlobe, [] {
  // Placed along the track when the biome is laid out, it waits there until the ship comes.
  return BuildGlobe(kMissionGlobe, LootType::MissionGlobe, "MissionGlobe", "MissionGlobe");
});

// The combo text over a heart: it floats up for a moment and goes back to the pool.
const TemplateRegistration kComboTextTemplate(kComboText, [] {
  GameObject* root = GameObject::Create(kComboText);
  auto* sprite = root->AddComponent<SpriteRenderer>();
  sprite->SetSprite("ComboText_0");
  auto* text = root->AddComponent<ComboTextIngameScript>();
  // Entry 0 is also the sprite set above, so the text has a valid picture before the script picks
  // one.
  text->comboTextList = {"ComboText_0", "ComboText_1", "ComboText_2", "ComboText_3"};
  text->spriteRenderer = sprite;
  root->AddComponent<Animator>()->SetRuntimeAnimatorController("ComboText");
  return root;
});

const TemplateRegistration kEscapeReactorsTemplate(kEscapeReactors, [] {
  GameObject* root = GameObject::Create(kEscapeReactors);
  // Upper, middle and lower nozzle, the middle one 0.1 further back; the index matches the number
  // in the flame's name.
  static const Vector3 kNozzles[3] = {{-0.9f, 0.35f, 0}, {-1.0f, 0, 0}, {-0.9f, -0.35f, 0}};
  for (int i = 0; i < 3; ++i) {
    // A burst of 0 leaves the effect empty until the loop and rate below turn it into a steady
    // flame. At 40 particles a second, each living 0.4 s, about 16 are alive at once.
    GameObject* flame = BuildEffect(("Reactor" + std::to_string(i)).c_str(), 0.4f, 0);
    auto* ps = flame->GetComponent<ParticleSystem>();
    ps->main.loop = true;
    ps->main.startSpeed = 4;
    ps->emission.rateOverTime = 40.0f;
    flame->SetParent(root, false);
    flame->transform().SetLocalPosition(kNozzles[i]);
  }
  return root;
});

// A short stream stretched from a debris to the ship, then back to the pool.
const TemplateRegistration kAbsorbBeamTemplate(kAbsorbBeam, [] {
  GameObject* root = GameObject::Create(kAbsorbBeam);
  // The 24 particles drift at most about 0.175 units (0.5 speed for 0.35 s), so the stream's form
  // comes from the box they are born in rather than from their movement.
  GameObject* stream = BuildEffect("AbsorbBeam", 0.35f, 24);
  stream->SetParent(root, false);
  auto* ps = stream->GetComponent<ParticleSystem>();
  ps->shape.shapeType = ParticleSystemShapeType::Box;
  ps->main.startSpeed = 0.5f;
  // The system sits on the child, not on the root that carries the script, so the script is handed
  // the pointer.
  root->AddComponent<CorveitAbsorbScript>()->EffectPS = ps;
  return root;
});

// It stays with the ship while the bonus lasts.
const TemplateRegistration kEliteShieldBubbleTemplate(kEliteShieldBubble, [] {
  GameObject* root = GameObject::Create(kEliteShieldBubble);
  root->AddComponent<SpriteRenderer>()->SetSprite("EliteShieldBubble");
  root->AddComponent<CameraPaceScript>();
  return root;
});

const TemplateRegistration kDataStorerTemplate(kDataStorer, [] {
  GameObject* root = GameObject::Create(kDataStorer);
  root->AddComponent<EndGameDataStorer>();
  return root;
});

}  // namespace

// Sets the defaults the builders above rely on; they change the returned object's system
// afterwards where they need something else.
GameObject* BuildEffect(const char* name, float duration, int burst) {
  GameObject* root = GameObject::Create(name);
  auto* ps = root->AddComponent<ParticleSystem>();
  ps->main.loop = false;
  ps->main.duration = duration;
  // Every particle is born at time 0, so a lifetime equal to the duration makes the last one
  // vanish just as the effect ends.
  ps->main.startLifetime = duration;
  ps->main.startSpeed = 3;
  ps->main.playOnAwake = false;
  // With no steady rate, the burst at time 0 is the sole source of particles.
  ps->emission.rateOverTime = 0.0f;
  ps->emission.SetBursts({{0, burst}});
  ps->shape.shapeType = ParticleSystemShapeType::Circle;
  ps->shape.radius = 0.2f;
  return root;
}

}  // namespace RunObjectContent
