// The hub's leaderboard panel ("Canvas_Ranking") with its lines, and the button that opens it;
// the line count, ship icons and weapon colours come from data/leaderboard.json.
#pragma once

class Button;
class DataTable;
class RankingBoard;

namespace RankingBoardContent {

constexpr const char* kFile = "leaderboard.json";
// Reads a leaderboard table as the panel does, recording its faults in `table`.
void CheckTable(DataTable& table);

// The panel on a canvas of its own, hidden until opened; its controller is made live.
RankingBoard* AddRankingBoard();
// The leaderboard button on the hub's screen, bound to the board's opening.
Button* AddRankingButton(RankingBoard* board);

}  // namespace RankingBoardContent
