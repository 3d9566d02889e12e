// The start-up check of the game's other tables (weapons, catalogue, formations, drones, enemy
// weapons, environments, sounds, shapes, texts, the hub's challenges, leaderboard and links,
// animation): a table that is valid JSON but cannot serve the game (an empty list, a repeated
// name, an entry its reader would skip, a text too long) is refused, naming file and entry.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ShapeTable;

namespace GameDataCheck {

// The longest name or code a table may give, and the longest text.
constexpr size_t kMaxNameLength = 64;
constexpr size_t kMaxTextLength = 1000;

// Every fault of those tables in the game's data folder.
std::vector<std::string> CheckTables();
// The same, leaving the shape table in `shapes` when it read without a word from its reader.
std::vector<std::string> CheckTables(std::optional<ShapeTable>* shapes);
// The faults of one of them, given as text; `file` is its name in the data folder
// ("weapons.json", "animation/ships.json", ...).
std::vector<std::string> CheckTable(const std::string& file, const std::string& text);
// The animation files (name, text) against each other: every clip a controller's state plays
// is in one of them.
std::vector<std::string> CheckAnimationClips(const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace GameDataCheck
