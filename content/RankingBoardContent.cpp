/*
 * Builds the leaderboard canvas and its opening button in code, from a table that is checked as it
 * is read. ReadTable reports faults; AddRankingBoard then lays out the panel with one row per line
 * and hands the widgets to RankingBoard through its fields. AddRankingButton needs that board, so
 * it comes second. Both buttons reach the board's object by method name, given as a string, so
 * renaming a handler means changing the string here too.
 */
#include "content/RankingBoardContent.h"

#include "content/DataTable.h"
#include "content/ShipContent.h"
#include "content/UiLayout.h"
#include "core/CanvasScript.h"
#include "hub_ui/LeaderBoardObjectScript.h"
#include "hub_ui/RankingBoard.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/BoundCall.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// The step from one row to the next; the row itself is 10 shorter, which leaves the gap between
// rows.
constexpr float kLineHeight = 104;
constexpr float kLineWidth = 960;

struct Table {
  int lines = 10;
  std::vector<std::string> shipIcons;
  std::vector<Color> weaponColors;
};

Table ReadTable(DataTable& t) {
  Table table;
  table.lines = t.Int(t.root(), "lines", "\"lines\"", 10);
  // A count out of range is replaced as well as faulted, so the layout below works with 1 to 12
  // rows.
  if (table.lines < 1 || table.lines > 12) {
    t.Fault("\"lines\"", "must be 1 to 12");
    table.lines = 10;
  }
  table.shipIcons = t.Texts(t.root(), "shipIcons", "\"shipIcons\"");
  // A line shows the ship's hull: every hull needs its picture.
  if (table.shipIcons.size() < static_cast<size_t>(ShipContent::kHullCount))
    t.Fault("\"shipIcons\"", "needs one picture per hull, " + std::to_string(ShipContent::kHullCount));
  for (const std::string& icon : table.shipIcons)
    if (icon.empty()) t.Fault("\"shipIcons\"", "a picture name is empty");
  for (const std::string& text : t.Texts(t.root(), "weaponColors", "\"weaponColors\"")) {
    Color c;
    if (!Color::TryParseHtml(text, c)) t.Fault("\"weaponColors\"", "\"" + text + "\" is not a colour");
    // Added even when the text cannot be read, so that later colours keep their index: the fifth
    // text stays the colour of weapon number 4.
    table.weaponColors.push_back(c);
  }
  if (table.weaponColors.size() < 9) t.Fault("\"weaponColors\"", "needs one colour per weapon number 0 to 8");
  return table;
}

Text* Label(const std::string& name, GameObject* parent, const Vector2& anchor, const Vector2& offset,
            const Vector2& size, int fontSize, const std::string& lineCode = "") {
  return UiLayout::AddLine(UiLayout::Place(name, parent, anchor, offset, size), lineCode, fontSize);
}

LeaderBoardObjectScript* AddLine(GameObject* list, int index) {
  // Rows hang from the list's top edge by their centres: row 0 sits at -52, row 1 at -156.
  GameObject* row = UiLayout::Place("ScoreLine_" + std::to_string(index), list, {0.5f, 1},
                                    {0, -kLineHeight * (index + 0.5f)}, {kLineWidth, kLineHeight - 10});
  UiLayout::AddPicture(row, "RankingLine");
  auto* line = row->AddComponent<LeaderBoardObjectScript>();
  line->rankText = Label("Rank", row, {0, 0.5f}, {50, 0}, {90, 90}, 40);
  line->shipIcon = UiLayout::AddPicture(UiLayout::Place("ShipIcon", row, {0, 0.5f}, {145, 0}, {90, 90}), "Hull_0");
  // Two rows of three small icons: w = 4 falls in the lower row, second column, at x 242 and y
  // -16.
  for (int w = 0; w < 6; ++w) {
    GameObject* icon = UiLayout::Place("Weapon_" + std::to_string(w), row, {0, 0.5f},
                                       {214 + 28.0f * (w % 3), w < 3 ? 16.0f : -16.0f}, {22, 22});
    line->weaponsIcons.push_back(UiLayout::AddPicture(icon, "RankingWeapon"));
  }
  // The columns are packed tightly in the 960 width. The name spans 290 to 670, the score 675 to
  // 845 and the distance 845 to 955, so widening one means moving its neighbours.
  line->nameTect = Label("Name", row, {0, 0.5f}, {480, 0}, {380, 90}, 38);
  line->scoreText = Label("Score", row, {1, 0.5f}, {-200, 0}, {170, 90}, 36);
  line->distanceText = Label("Distance", row, {1, 0.5f}, {-60, 0}, {110, 90}, 30);
  // Another player's name as typed, on one line that ends before the score column.
  line->nameTect->SetSupportRichText(false);
  line->nameTect->SetFitOnOneLine(true);
  return line;
}

}  // namespace

namespace RankingBoardContent {

// The values are dropped; only the faults left in `table` matter.
void CheckTable(DataTable& table) { ReadTable(table); }

RankingBoard* AddRankingBoard() {
  DataTable file(RankingBoardContent::kFile);
  const Table table = ReadTable(file);
  Canvas* canvas = UiLayout::AddOverlayCanvas(RankingBoard::kPanel, 40);
  GameObject* root = canvas->gameObject();
  root->SetActive(false);  // its panel registers by name once it is named
  auto* panel = root->AddComponent<CanvasScript>();
  panel->canvasName = RankingBoard::kPanel;
  // Hiding is done on the canvas, not the object, so the root can be made active below without the
  // board showing.
  canvas->SetEnabled(false);

  // Between the top bar and the main menu's buttons, which stay in view under the board.
  GameObject* back = UiLayout::Place("RankingBack", root, {0.5f, 0.5f}, {0, 30}, {1020, 1440});
  UiLayout::AddImage(back, "Panel");
  // Added while the root is inactive, so the fields below are filled before the board goes live.
  // Activating the root earlier would expose it with empty lists.
  auto* board = root->AddComponent<RankingBoard>();
  board->leaderBoardText = Label("RankingTitle", back, {0.5f, 1}, {0, -65}, {900, 100}, 56, "LINE_RANKING");
  board->rankingScoreText = Label("RankingHeading", back, {1, 1}, {-200, -145}, {200, 60}, 34);
  // The offset is to the list's centre, so half its height is added to keep the top edge 180 below
  // the board's top. Ten lines are 1040 high, which puts the centre at -700.
  GameObject* list = UiLayout::Place("RankingLines", back, {0.5f, 1}, {0, -180 - kLineHeight * table.lines / 2},
                                     {kLineWidth, kLineHeight * table.lines});
  board->noScoreRankingToDisable = list;
  // Added from the top down, so an index in scoreLinesParents is also the row's place on screen.
  for (int i = 0; i < table.lines; ++i) board->scoreLinesParents.push_back(AddLine(list, i));
  GameObject* noScore = UiLayout::Place("NoScoreText", back, {0.5f, 0.5f}, {0, 0}, {900, 200});
  UiLayout::AddLine(noScore, "LINE_NOSCORE", 44);
  // The message starts hidden and the list shown; the board holds both objects.
  noScore->SetActive(false);
  board->noScoreText = noScore;
  board->shipSkinSprites = table.shipIcons;
  board->weaponColors = table.weaponColors;
  root->SetActive(true);

  Button* close = UiLayout::AddButton("RankingClose", back, {0.5f, 0}, {0, 85}, {300, 110}, "Button");
  UiLayout::AddCaption(close->gameObject(), "LINE_CLOSE", 40, Color::white());
  close->onClick.AddBound(root, "CloseRankingCanvas");
  return board;
}

Button* AddRankingButton(RankingBoard* board) {
  // A lower order than the board's 40, so an open board is drawn over this button.
  Canvas* canvas = UiLayout::AddOverlayCanvas("RankingButtonCanvas", 5);
  Button* button = UiLayout::AddButton("RankingButton", canvas->gameObject(), {1, 0}, {-110, 330}, {150, 150},
                                       "RankingButton");
  UiLayout::AddCaption(button->gameObject(), "LINE_TOP", 36, Color::white());
  // The call goes to the board's object and carries the button's own object as its argument.
  // `board` is dereferenced here and must not be null.
  button->onClick.AddBound(board->gameObject(), "OpenRankingCanvas", Ref<GameObject>(button->gameObject()));
  return button;
}

}  // namespace RankingBoardContent
