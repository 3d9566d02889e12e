// The hub's level-up board ("LevelUp") and challenge board ("Canvas_Challenges") with the
// challenge manager, the top bar's buttons that open them, and the tier goals of
// data/challenges.json.
#pragma once

class BoardsController;
class DataTable;
class GameObject;

namespace BoardsContent {

constexpr const char* kChallengeFile = "challenges.json";
// Reads a challenge table as the board does, recording its faults in `table`.
void CheckChallenges(DataTable& table);

// `tutorial`: the hub tutorial's controller, which the level-up board's close consults.
BoardsController* AddBoards(GameObject* tutorial);

}  // namespace BoardsContent
