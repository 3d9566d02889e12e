// The level generator as authored content: its template "WorldGenManager" with the biomes of
// data/biomes.json, the zone names, the enemy model groups and templates, the trigger
// template and the ore chest; the run scene's level objects (clouds, backdrop gradients, the
// formation manager, the run tally, the tutorial panels, the start menu); and the fifteen
// environment scenes "EnvScene_*" with the backdrop markers of data/environments.json.
#pragma once

namespace LevelContent {

constexpr const char* kLevelGenerator = "WorldGenManager";
constexpr const char* kTrigger = "TerrainTrigger";
constexpr const char* kEnvironmentFile = "environments.json";
// The trigger spans the track across (it must meet the ship wherever it flies) and is thick
// along it, so that a ship at boost speed (2.4 units per physics step) meets it.
constexpr float kTriggerWidth = 3;
constexpr float kTriggerHeight = 30;
// The start menu's boost button, in screen pixels: big enough for a thumb.
constexpr float kBoostButtonWidth = 600;
// The start menu's objective panels (a mission names at most three objectives).
constexpr int kStartMenuObjectivePanels = 3;
constexpr int kStartMenuObjectiveFont = 36;
constexpr float kStartMenuObjectiveHeight = 80;
constexpr float kStartMenuObjectiveStep = 100;
constexpr float kBoostButtonHeight = 220;
// The zone boosts: one button per biome of a zone, in a row as wide as a portrait screen
// allows, in the start button's place, with their title between them and the objectives.
constexpr float kZoneRowWidth = 1040;
constexpr float kZoneButtonHeight = 180;
constexpr float kZoneTitleHeight = 360;
// The run controller ignores a boost beyond this biome.
constexpr int kMaxBoostZone = 8;

// The start menu's zone boost buttons: the most biomes a zone of data/biomes.json has.
int StartMenuZoneCount();

// Adds the run scene's level objects to the scene being built.
void AddRunObjects();
// Adds the hub's backdrop gradients to the scene being built.
void AddBackdropGradients();
// The backdrop object whose picture is the environment's scene: "Backdrop_<environment scene>".
inline constexpr const char* kBackdropScene = "BackdropScene";

}  // namespace LevelContent
