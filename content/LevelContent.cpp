/*
 * Builds the level side of a run: template builders for the terrain trigger and the level
 * generator, scene builders for the environments, and the objects of the run scene. The
 * registrations are namespace-scope constants, so they take effect during static initialisation,
 * while their lambdas do the building later. The generator's builder gathers models, effects and
 * weapons by name or role and stores them in WorldGenManager's fields. The backdrop needs the
 * camera rig to be in the scene already, because it is looked up among the scene's roots.
 */
#include "content/LevelContent.h"

#include <algorithm>
#include <string>

#include "content/BiomeContent.h"
#include "content/CameraContent.h"
#include "content/EliteContent.h"
#include "content/EnemyWeaponContent.h"
#include "content/EnemyWeaponTableFile.h"
#include "content/FormationContent.h"
#include "content/LevelEnemyContent.h"
#include "content/ObjectiveContent.h"
#include "content/RunObjectContent.h"
#include "content/UiLayout.h"
#include "platform/GameData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/InGame_StartMenuScript.h"
#include "run/TerrainTrigger.h"
#include "content/TutorialContent.h"
#include "run/WorldGenManager.h"

namespace {

// Both tables are declared as required, since the builders below read them with no fallback of
// their own.
const GameData::Required kBiomeTable(BiomeContent::kFile);
const GameData::Required kEnvironmentTable(LevelContent::kEnvironmentFile);

// Null both when the template is missing and when it carries no particle system, so a list filled
// from here can hold a null entry.
ParticleSystem* Effect(const char* name) {
  GameObject* effect = Templates::Get(name);
  return effect ? effect->GetComponent<ParticleSystem>() : nullptr;
}

// The range constructor turns each raw pointer into a Ref and keeps order and length, so an index
// means the same model before and after.
std::vector<Ref<GameObject>> Refs(const std::vector<GameObject*>& objects) {
  return std::vector<Ref<GameObject>>(objects.begin(), objects.end());
}

const TemplateRegistration kTriggerTemplate(LevelContent::kTrigger, [] {
  GameObject* root = GameObject::Create(LevelContent::kTrigger);
  auto* box = root->AddComponent<BoxCollider2D>();
  // Along the track the box is 3 units thick and a boosting ship moves 2.4 per physics step, so at
  // least one step lands inside it. With a thickness below 2.4 the ship could pass it between two
  // steps.
  box->SetSize(Vector2(LevelContent::kTriggerWidth, LevelContent::kTriggerHeight));
  box->SetIsTrigger(true);
  root->AddComponent<TerrainTrigger>();
  return root;
});

// Wires the level generator by name. One reading of the biome table serves both the biomes and the
// zone names, and the enemy models come by role. Results of Templates::Get are stored as they
// come, so a name without a template ends as a null field.
const TemplateRegistration kLevelGeneratorTemplate(LevelContent::kLevelGenerator, [] {
  GameObject* root = GameObject::Create(LevelContent::kLevelGenerator);
  auto* level = root->AddComponent<WorldGenManager>();
  DataTable biomes(BiomeContent::kFile);
  BiomeContent::AddBiomes(*root, BiomeContent::Read(biomes));
  level->zoneNames = BiomeContent::ReadZoneNames(biomes);
  // Hunters alone are split by model group; the other roles pass no group, which OfRole takes as
  // any group. A hunter row with a group outside 1 to 3 lands in none of the three lists.
  level->hunterModelPlanet_01 = Refs(LevelEnemyContent::OfRole("hunter", 1));
  level->hunterModelPlanet_02 = Refs(LevelEnemyContent::OfRole("hunter", 2));
  level->hunterModelPlanet_03 = Refs(LevelEnemyContent::OfRole("hunter", 3));
  level->hammerModels = Refs(LevelEnemyContent::OfRole("hammer"));
  const std::vector<GameObject*> turrets = LevelEnemyContent::OfRole("turret");
  // The generator holds a single turret model, so the first row in table order wins. The emptiness
  // test is needed because front() on an empty vector is undefined; without a row the field keeps
  // its default.
  if (!turrets.empty()) level->turretModel = turrets.front();
  const std::vector<GameObject*> wallTurrets = LevelEnemyContent::OfRole("wallTurret");
  if (!wallTurrets.empty()) level->wallTurretModel = wallTurrets.front();
  level->eliteEnemyModels = Refs(LevelEnemyContent::OfRole("elite"));
  level->tutoEnemies = Refs(LevelEnemyContent::OfRole("tuto"));
  level->triggerTemplate = Templates::Get(LevelContent::kTrigger);
  level->clickableChestObjGO = Templates::Get(RunObjectContent::kMissionGlobe);
  level->IdleAnimator = "IdleEnemy";
  level->enemyExplosions = {Effect(RunObjectContent::kEnemyExplosion)};
  level->eliteExplosions = {Effect(RunObjectContent::kEliteExplosion)};
  level->chestCGO = Templates::Get(RunObjectContent::kChestCGO);
  level->chestRGO = Templates::Get(RunObjectContent::kChestRGO);
  level->chestEGO = Templates::Get(RunObjectContent::kChestEGO);
  level->chestLGO = Templates::Get(RunObjectContent::kChestLGO);
  level->healthGlobeGO = Templates::Get(RunObjectContent::kHealthGlobe);
  level->comboTextInGameGO = Templates::Get(RunObjectContent::kComboText);
  level->radioactiveBurst = Templates::Get(RunObjectContent::kRadioactiveBurst);
  // Pairs each run object's template with its "perBiome" number from the weapon table; the cast
  // drops a fraction, so 2.5 would give 2.
  for (const char* name : {EnemyWeaponContent::kDebrisB, EnemyWeaponContent::kShootableWeapon, EnemyWeaponContent::kDebrisA})
    level->runObjectsPerBiome.push_back(
        {Templates::Get(name), static_cast<int>(EnemyWeaponTableFile::Number(name, "perBiome"))});
  level->defaultEnemyWeapon = Templates::Get(EnemyWeaponContent::kEnemyGun);
  level->eliteCorvetteAddModel = Templates::Get(EliteContent::kEscort);
  return root;
});

// A backdrop gradient: drawn by its own name's shape, in the environment's colour (white until
// a biome recolours it); it travels with the camera's rig, so the backdrop stays in view all
// along the track.
GameObject* Gradient(const char* name, float z) {
  GameObject* rig = nullptr;
  // Looks through the roots of the scene being built, so the rig must be added before the
  // backdrop. If several roots have that name the last one wins; if none has, the gradient gets no
  // parent and x 0.
  if (Scene* scene = SceneManager::SceneForNewRoots())
    for (GameObject* root : scene->GetRootGameObjects())
      if (root->name() == CameraContent::kCameraParent) rig = root;
  if (!rig) Log::Warn("LevelContent: no camera rig; the backdrop's ", name, " stays at the start of the track");
  GameObject* g = GameObject::Create(name, rig);
  g->transform().SetPosition(Vector3(rig ? rig->transform().position().x : 0, 0, z));
  g->AddComponent<SpriteRenderer>()->SetSprite(name);
  return g;
}

// --- environment scenes -------------------------------------------------------------

void AddMarker(const nlohmann::json& env, const char* key, const char* markerName) {
  // The entry holds red, green, blue and depth: [0.1, 0.2, 0.3, 12] puts a marker of that colour
  // at z 12. An absent key or an array of another length adds no marker, so an environment can
  // leave one out.
  const auto it = env.find(key);
  if (it == env.end() || !it->is_array() || it->size() != 4) return;
  const auto& v = *it;
  GameObject* marker = GameObject::Create(markerName);
  marker->transform().SetPosition(Vector3(0, 0, v[3].get<float>()));
  // No sprite is set: the renderer is here to carry the colour, as the position carries the depth.
  marker->AddComponent<SpriteRenderer>()->SetColor(Color(v[0].get<float>(), v[1].get<float>(), v[2].get<float>()));
}

void BuildEnvironment(const std::string& sceneName) {
  // Made before the table is searched, so a scene without an entry still gets its root object.
  GameObject::Create(sceneName + "_Root");
  DataTable table(LevelContent::kEnvironmentFile);
  for (const nlohmann::json& env : table.List("environments")) {
    // The first entry naming the scene ends the search; a later one for the same scene has no
    // effect.
    if (!env.is_object() || table.Text(env, "scene", "environment") != sceneName) continue;
    AddMarker(env, "water", "WaterLevel");
    AddMarker(env, "back", "BackGrad");
    AddMarker(env, "back2", "BackGrad2");
    return;
  }
}

// The lambda is called at once, and its result just gives the constant a value; the point is the
// side effect of registering a builder per biome scene. Counting from 1 leaves out enum value 0.
// The name is captured by copy because the builder outlives the loop's string.
const bool kEnvironmentScenes = [] {
  for (int i = 1; i < BiomeScript::kBiomeEnumCount; ++i) {
    const std::string name = BiomeScript::GetSceneNameFromEnum(static_cast<BiomeScript::BiomeEnum>(i));
    SceneManager::RegisterBuilder(name, [name](Scene&) { BuildEnvironment(name); });
  }
  return true;
}();

// The start menu, at the bottom of the screen under the thumb: the classic start, or the row of
// zone boosts (biome 1, 2, ... of the mission's zone) under their title, and the mission's
// objectives stacked above. Its buttons relay to the run controller, which comes with the
// loading after the menu is built.
void AddStartMenu() {
  using LevelContent::kBoostButtonHeight;
  using LevelContent::kBoostButtonWidth;
  const Vector2 bottom(0.5f, 0);
  GameObject* canvas = UiLayout::AddOverlayCanvas("StartMenuCanvas")->gameObject();
  GameObject* panel = UiLayout::Fill("StartMenu", canvas);
  auto* menu = panel->AddComponent<InGame_StartMenuScript>();

  Button* start = UiLayout::AddButton("BoostButton", panel, bottom, Vector2(0, kBoostButtonHeight),
                                      Vector2(kBoostButtonWidth, kBoostButtonHeight), "StartButton");
  // The zone buttons call the same handler with their biome number, from 1 up; the -1 tells this
  // plain start apart from them.
  start->onClick.AddBound(panel, "BoostButtonOnClick", -1);
  UiLayout::AddCaption(start->gameObject(), "LINE_GO", 96, Color::white());
  // Shown when the level opens the menu, not before it is ready (its caption is read then).
  start->gameObject()->SetActive(false);
  menu->classicStartButton = start->gameObject();

  GameObject* title = UiLayout::Place("SelectAZone", panel, bottom, Vector2(0, LevelContent::kZoneTitleHeight),
                                      Vector2(LevelContent::kZoneRowWidth, 70));
  UiLayout::AddLine(title, "LINE_SELECT_BIOME", 48);
  title->SetActive(false);
  menu->selectAZoneGO = title;
  const int zones = LevelContent::StartMenuZoneCount();
  // std::max keeps the division defined when there are no zones; the loop below then adds no
  // button.
  const float step = LevelContent::kZoneRowWidth / static_cast<float>(std::max(zones, 1));
  // Centres the row on the screen. With four zones the step is 1040 / 4 = 260 and the offsets are
  // -390, -130, 130 and 390; each button is 240 wide, which leaves 20 between neighbours. Dividing
  // by 2.0f keeps the half step an even count needs.
  for (int i = 0; i < zones; ++i) {
    const int biome = i + 1;
    Button* zone = UiLayout::AddButton("ZoneBoost" + std::to_string(biome), panel, bottom,
                                       Vector2(step * (i - (zones - 1) / 2.0f), kBoostButtonHeight),
                                       Vector2(step - 20, LevelContent::kZoneButtonHeight), "ZoneBoostButton");
    zone->onClick.AddBound(panel, "BoostButtonOnClick", biome);
    UiLayout::AddLine(UiLayout::Place("Label", zone->gameObject(), Vector2(0.5f, 1), Vector2(0, -30), Vector2(step - 30, 50)),
                      "LINE_BIOME", 32);
    auto* number = UiLayout::Place("Number", zone->gameObject(), Vector2(0.5f, 0.5f), Vector2(0, -15),
                                   Vector2(step - 30, 90))->AddComponent<Text>();
    number->SetFontSize(72);
    number->SetText(std::to_string(biome));
    zone->gameObject()->SetActive(false);
    // Stored in biome order, so index 0 is biome 1.
    menu->boostButtons.push_back(zone->gameObject());
  }

  // The mission's objectives, stacked above the start button.
  for (int i = 0; i < LevelContent::kStartMenuObjectivePanels; ++i) {
    // The panels sit at 2 * 220 = 440, then 540 and 640; being 80 high, they leave gaps of 20.
    GameObject* objective = UiLayout::Place(
        "MissionObjective" + std::to_string(i + 1), panel, bottom,
        Vector2(0, 2 * kBoostButtonHeight + i * LevelContent::kStartMenuObjectiveStep),
        Vector2(kBoostButtonWidth, LevelContent::kStartMenuObjectiveHeight));
    UiLayout::AddImage(objective, "HudBanner");
    auto* text = UiLayout::Fill("Text", objective)->AddComponent<Text>();
    text->SetFontSize(LevelContent::kStartMenuObjectiveFont);
    objective->SetActive(false);
    // Both lists grow together, so one index gives a panel and its text.
    menu->missionObjGO.push_back(objective);
    menu->missionObjTexts.push_back(text);
  }
}

}  // namespace

int LevelContent::StartMenuZoneCount() {
  DataTable table(BiomeContent::kFile);
  int biomes = 0;
  // Takes the highest biome number over all records, not their count: records numbered 1, 2, 3, 1,
  // 2 give 3. A highest number of 10 is cut to 8, and an empty table gives 0.
  for (const BiomeRecord& biome : BiomeContent::Read(table)) biomes = std::max(biomes, biome.biomeNumber);
  return std::clamp(biomes, 0, kMaxBoostZone);
}

void LevelContent::AddBackdropGradients() {
  // The last argument is the depth. The environment's picture at 35 lies between the two back
  // gradients at 30 and 40.
  Gradient("GradientWater", 4);
  Gradient("GradientBack", 30);
  Gradient("GradientBack2", 40);
  // The environment's own scene behind the play field; each biome names its picture.
  Gradient(LevelContent::kBackdropScene, 35);
}

void LevelContent::AddRunObjects() {
  AddBackdropGradients();
  GameObject* clouds = GameObject::Create("Clouds_PS_Parent");
  clouds->AddComponent<Animator>()->SetRuntimeAnimatorController("Clouds");
  GameObject::Create("Clouds", clouds)->AddComponent<ParticleSystem>();

  FormationContent::AddPatternManager();
  TutorialContent::AddRunTutorial();
  ObjectiveContent::AddActionTracker();

  AddStartMenu();
}
