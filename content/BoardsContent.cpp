/*
 * Builds the hub's level-up board, its challenge board and the buttons that open them, entirely in
 * code. AddBoards makes the controller first, because the buttons of both boards bind to its
 * object, then the boards, then the opening buttons. Goals travel from the challenge table through
 * ReadChallenges into the ChallengeManager, while kinds and labels go into the lines. Panels and
 * lines are filled while inactive and switched on last. Clicks are bound by method name as text,
 * so renaming a handler means changing its string here too.
 */
#include "content/BoardsContent.h"

#include <array>
#include <string>
#include <vector>

#include "content/DataTable.h"
#include "content/UiLayout.h"
#include "core/CanvasScript.h"
#include "hub/ChallengeManager.h"
#include "hub_ui/BoardsController.h"
#include "hub_ui/ChallengeLineScript.h"
#include "hub_ui/LevelUpBoardScript.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/OverlayAttachment.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

constexpr int kRewardLines = 3;
// The sprites are named by number, LevelUpReward_0 to LevelUpReward_14.
constexpr int kRewardSprites = 15;
// Handler names on the challenge manager, indexed by tier, so their order must stay that of the
// claim buttons.
const char* const kClaims[3] = {"FirstChallenge", "SecondChallenge", "ThirdChallenge"};

// One category: the kind is passed along with a claim, the label is what the line shows, and goals
// holds one target per tier. A goal that fails its check stays 0.
struct Challenge {
  std::string kind;
  std::string label;
  std::array<int, 3> goals{};
};

// The eight categories in line order; a missing or bad entry is recorded in `t` and keeps
// goals of 0.
std::vector<Challenge> ReadChallenges(DataTable& t) {
  const std::vector<std::string> kinds = ChallengeManager::Kinds();
  std::vector<Challenge> out;
  for (const nlohmann::json& entry : t.List("challenges")) {
    Challenge c;
    // Every entry is pushed, even a faulty one, so the size of the output is also the entry's
    // position in the file.
    const std::string where = "challenge " + std::to_string(out.size());
    c.kind = t.Text(entry, "kind", where, {}, true);
    c.label = t.Text(entry, "label", where + " '" + c.kind + "'", {}, true);
    // A line claims by its kind, and its goals are those of the category in its place.
    if (out.size() < kinds.size() && c.kind != kinds[out.size()])
      t.Fault(where, "its \"kind\" must be '" + kinds[out.size()] + "' (the board's order)");
    // contains() has to come before the index: on a const json object, operator[] with a missing
    // key is undefined behaviour.
    const nlohmann::json* goals = entry.is_object() && entry.contains("goals") ? &entry["goals"] : nullptr;
    if (!goals || !goals->is_array() || goals->size() != 3) {
      t.Fault(where + " '" + c.kind + "'", "\"goals\" must hold three whole numbers");
    } else {
      for (size_t i = 0; i < 3; ++i) {
        // The type test comes first because get() throws on a text. The value is compared as long
        // long before it is narrowed, so 3000000000 is refused rather than wrapped into an int. A
        // bad goal leaves only its own slot at 0; the other two are still read.
        if (!(*goals)[i].is_number_integer() || (*goals)[i].get<long long>() < 1 ||
            (*goals)[i].get<long long>() > 1000000000)
          t.Fault(where + " '" + c.kind + "'", "goal " + std::to_string(i) + " must be a whole number from 1");
        else
          c.goals[i] = (*goals)[i].get<int>();
      }
    }
    out.push_back(c);
  }
  // The count is judged before the resize hides it. Afterwards there are exactly eight records
  // whatever the table held, which lets AddChallengeBoard index 0 to 7 unchecked: five entries
  // gain three empty ones, and a ninth is cut off.
  if (out.size() != 8) t.Fault("\"challenges\"", "needs the eight categories");
  out.resize(8);
  return out;
}

// Returns the root still inactive; the caller fills it and then activates it. The Canvas component
// stays disabled even then, so activating the root does not yet show the panel.
GameObject* PanelCanvas(const std::string& name, int order) {
  Canvas* canvas = UiLayout::AddOverlayCanvas(name, order);
  GameObject* root = canvas->gameObject();
  root->SetActive(false);  // its panel registers by name once it is named
  root->AddComponent<CanvasScript>()->canvasName = name;
  canvas->SetEnabled(false);
  return root;
}

// The level-up's burst: a world effect, played through the pool, drawn over the board.
ParticleSystem* AddLevelUpBurst(GameObject* board) {
  // Kept inactive and tied to the board only through its OverlayAttachment, not as a child. With a
  // rate of 0, the single burst of 40 at time 0 is all it emits, and the lifetime equals the
  // duration of 1.2.
  GameObject* root = GameObject::Create("LevelUpBurst");
  root->SetActive(false);
  auto* ps = root->AddComponent<ParticleSystem>();
  ps->main.loop = false;
  ps->main.duration = 1.2f;
  ps->main.startLifetime = 1.2f;
  ps->main.startSpeed = 2.5f;
  ps->main.startSize = 0.15f;
  ps->main.playOnAwake = false;
  ps->emission.rateOverTime = 0.0f;
  ps->emission.SetBursts({{0, 40}});
  ps->shape.shapeType = ParticleSystemShapeType::Circle;
  ps->shape.radius = 0.3f;
  root->AddComponent<OverlayAttachment>()->panel = board;
  return ps;
}

// `tutorial` may be null; the close button then has only the controller's handler.
LevelUpBoardScript* AddLevelUpBoard(BoardsController* boards, GameObject* tutorial) {
  GameObject* root = PanelCanvas(BoardsController::kLevelUpPanel, 42);
  GameObject* back = UiLayout::Place("LevelUpBack", root, {0.5f, 0.5f}, {0, 100}, {960, 1000});
  UiLayout::AddImage(back, "Panel");
  auto* board = root->AddComponent<LevelUpBoardScript>();
  board->titleText = UiLayout::AddLine(UiLayout::Place("LevelUpTitle", back, {0.5f, 1}, {0, -80}, {880, 110}), "RANK_01", 60);
  board->botText = UiLayout::AddLine(UiLayout::Place("LevelUpBot", back, {0.5f, 1}, {0, -200}, {880, 90}), "RANK_10", 40);
  for (int line = 0; line < kRewardLines; ++line) {
    // The three rows sit at -330, -480 and -630. Icons and texts are pushed in the same pass, so
    // one index means the same row in both lists.
    const float y = -330.0f - 150.0f * line;
    GameObject* icon = UiLayout::Place("RewardIcon_" + std::to_string(line), back, {0, 1}, {130, y}, {120, 120});
    board->iconsGO.push_back(UiLayout::AddPicture(icon, "LevelUpReward_0"));
    GameObject* text = UiLayout::Place("RewardText_" + std::to_string(line), back, {0, 1}, {540, y}, {680, 120});
    board->descGO.push_back(UiLayout::AddLine(text, "", 40));
  }
  // The position in this list equals the number in the sprite's name, so a reward's index picks
  // its picture directly.
  for (int i = 0; i < kRewardSprites; ++i) board->rewardsSprite.push_back("LevelUpReward_" + std::to_string(i));
  board->levelParticleAnimation = AddLevelUpBurst(back);

  Button* close = UiLayout::AddButton("LevelUpClose", back, {0.5f, 0}, {0, 90}, {320, 110}, "Button");
  UiLayout::AddCaption(close->gameObject(), "LINE_CLOSE", 44, Color::white());
  close->onClick.AddBound(boards->gameObject(), "CloseLevelUpBoard");
  // After the board: the currency C lesson of level 3, else a pending rating request.
  if (tutorial) close->onClick.AddBound(tutorial, "CheckTutoStateOnClosePanel");
  root->SetActive(true);
  return board;
}

ChallengeLineScript* AddChallengeLine(GameObject* list, int index, const Challenge& c, GameObject* manager) {
  GameObject* row = UiLayout::Place("ChallengeLine_" + std::to_string(index), list, {0.5f, 1},
                                    {0, -75.0f - 150.0f * index}, {960, 140});
  row->SetActive(false);  // it starts empty once its parts are in place
  UiLayout::AddPicture(row, "ChallengeLine");
  auto* line = row->AddComponent<ChallengeLineScript>();
  GameObject* glow = UiLayout::Fill("ChallengeGlow", row);
  UiLayout::AddPicture(glow, "ChallengeGlow");
  line->challGlowImage = glow;
  UiLayout::AddLine(UiLayout::Place("ChallengeName", row, {0, 1}, {250, -35}, {460, 60}), c.label, 34);
  GameObject* gauge = UiLayout::Place("ChallengeGauge", row, {0, 0}, {250, 40}, {440, 36});
  UiLayout::AddPicture(gauge, "HudGaugeBack");
  Image* fill = UiLayout::AddPicture(UiLayout::Fill("ChallengeFill", gauge), "ChallengeFill");
  line->challImageFill = fill;
  line->challTextCount = UiLayout::AddLine(UiLayout::Fill("ChallengeCount", gauge), "", 28);
  for (int tier = 0; tier < 3; ++tier) {
    // The tiers stand at -360, -240 and -120 from the row's right edge, with 10 between the 110
    // wide buttons.
    Button* claim = UiLayout::AddButton("Claim_" + std::to_string(tier), row, {1, 0.5f},
                                        {-360.0f + 120.0f * tier, 0}, {110, 110}, "ChallengeClaim");
    // The method name selects the tier and the argument the category, so the kind has to be one
    // the manager knows; ReadChallenges compares it with Kinds() for that reason. The second
    // handler gets the button's own object as its argument.
    claim->onClick.AddBound(manager, kClaims[tier], c.kind);
    claim->onClick.AddBound(manager, "CloseItself", Ref<GameObject>(claim->gameObject()));
    // Buttons, glows and checks are each pushed once per tier, so index 0 to 2 means the same
    // button in all three lists.
    line->challButtonList.push_back(claim);
    GameObject* tierGlow = UiLayout::Place("ClaimGlow", claim->gameObject(), {0.5f, 0.5f}, {0, 0}, {130, 130});
    UiLayout::AddPicture(tierGlow, "ChallengeGlow");
    line->buttonGlows.push_back(tierGlow);
    // The tier's stars: one, two or three.
    auto& images = tier == 0 ? line->buttonImages01 : tier == 1 ? line->buttonImages02 : line->buttonImages03;
    // The stars are centred on the button: tier 0 puts one at 0, tier 1 two at -24 and 24, tier 2
    // three at -48, 0 and 48.
    for (int star = 0; star <= tier; ++star) {
      GameObject* s = UiLayout::Place("Star_" + std::to_string(star), claim->gameObject(), {0.5f, 0.5f},
                                      {-24.0f * tier + 48.0f * star, 0}, {40, 40});
      images.push_back(UiLayout::AddPicture(s, "ChallengeStar"));
    }
    GameObject* check = UiLayout::Place("ClaimCheck", claim->gameObject(), {0.5f, 0.5f}, {0, 0}, {80, 80});
    UiLayout::AddPicture(check, "ChallengeCheck");
    line->buttonChecks.push_back(check);
  }
  row->SetActive(true);
  return line;
}

// The manager is created and given its goals before any line is built, since the claim buttons
// bind to its object.
void AddChallengeBoard(BoardsController* boards) {
  DataTable table(BoardsContent::kChallengeFile);
  const std::vector<Challenge> challenges = ReadChallenges(table);
  GameObject* managerObject = GameObject::Create("ChallengeManager");
  auto* manager = managerObject->AddComponent<ChallengeManager>();
  // Place i takes the goals of challenge i, so this order must match ChallengeManager::Kinds().
  // Reordering one without the other would give a category another's goals.
  std::array<int, 3>* goals[8] = {&manager->enemiesObj,       &manager->elitesObj, &manager->bossesObj,
                                  &manager->heartObj,         &manager->specialAttackObj, &manager->EMPObj,
                                  &manager->chestObj,         &manager->distanceObj};
  for (size_t i = 0; i < 8; ++i) *goals[i] = challenges[i].goals;

  GameObject* root = PanelCanvas(BoardsController::kChallengePanel, 41);
  GameObject* back = UiLayout::Place("ChallengesBack", root, {0.5f, 0.5f}, {0, 0}, {1020, 1560});
  UiLayout::AddImage(back, "Panel");
  UiLayout::AddLine(UiLayout::Place("ChallengesTitle", back, {0.5f, 1}, {0, -60}, {900, 90}), "LINE_CHALLENGES", 52);
  GameObject* list = UiLayout::Place("ChallengeLines", back, {0.5f, 1}, {0, -720}, {960, 1200});
  for (size_t i = 0; i < 8; ++i)
    boards->listOfChallengesLines.push_back(AddChallengeLine(list, static_cast<int>(i), challenges[i], managerObject));
  Button* close = UiLayout::AddButton("ChallengesClose", back, {0.5f, 0}, {0, 80}, {320, 110}, "Button");
  UiLayout::AddCaption(close->gameObject(), "LINE_CLOSE", 44, Color::white());
  close->onClick.AddBound(boards->gameObject(), "CloseChallengeBoard");
  root->SetActive(true);
}

}  // namespace

namespace BoardsContent {

// The records are thrown away; the faults left in the table are the result.
void CheckChallenges(DataTable& table) { ReadChallenges(table); }

BoardsController* AddBoards(GameObject* tutorial) {
  auto* boards = GameObject::Create("BoardsController")->AddComponent<BoardsController>();
  boards->levelUpBoardGO = AddLevelUpBoard(boards, tutorial);
  AddChallengeBoard(boards);

  // The top bar's player level is the level-up board's button: a touch area over the level
  // the top bar draws (its canvas just above the hub's, under the boards).
  Canvas* levelCanvas = UiLayout::AddOverlayCanvas("NextRankCanvas", 11);
  Button* rank = UiLayout::AddButton("NextRankButton", levelCanvas->gameObject(), {0, 1}, {90, -70}, {150, 140}, "Button");
  // Alpha 0 hides the button's picture but leaves the image in place as the area to touch.
  if (Image* area = rank->GetComponent<Image>()) area->SetColor(Color(1, 1, 1, 0));
  rank->onClick.AddBound(boards->gameObject(), "OnClickNextRank");
  // The challenge board's button.
  Canvas* bar = UiLayout::AddOverlayCanvas("BoardButtonsCanvas", 5);
  Button* chall = UiLayout::AddButton("ChallengesButton", bar->gameObject(), {1, 0}, {-110, 510}, {150, 150},
                                      "RankingButton");
  UiLayout::AddCaption(chall->gameObject(), "LINE_CHALLENGES_SHORT", 30, Color::white());
  chall->onClick.AddBound(boards->gameObject(), "OnClickChallenges");
  return boards;
}

}  // namespace BoardsContent
