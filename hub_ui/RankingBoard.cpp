/*
 * Opens the leaderboard of one zone, from a kept reply or from the web service. OpenRankingCanvas
 * starts a task that finds the zone, draws a stored reply at once if there is one, and otherwise
 * checks the build's version and then requests the board. A reply is stored in rankingData only
 * after the error checks, and ShowBoard fills the lines and the title before the panel opens. The
 * button passed in is locked at the start of the task and unlocked on each of its exits, while
 * pending_ refuses a second task during the requests.
 */
#include "hub_ui/RankingBoard.h"

#include "core/TextManager.h"
#include "hub/IdleInterfaceCalls.h"
#include "hub/MissionTracker.h"
#include "hub/WebService.h"
#include "hub_ui/HubPanelCalls.h"
#include "hub_ui/LeaderBoardObjectScript.h"
#include "hub_ui/LeaderBoardReply.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Numerics.h"
#include "platform/Operations.h"
#include "platform/Singleton.h"
#include "platform/WebRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "run/WorldGenManager.h"

GAME_OPERATION(RankingBoard, OpenRankingCanvas);
GAME_OPERATION(RankingBoard, CloseRankingCanvas);

namespace {

constexpr int kNoMissionZone = 4;
constexpr int kInfinityZone = 3;
constexpr int kDailyZone = 4;

void Unlock(const Ref<Button>& button) {
  if (Button* b = button.get()) b->SetInteractable(true);
}

// Replaces the first "{0}" only: "TOP {0}" with "A" gives "TOP A". A pattern without the mark
// comes back unchanged.
std::string Formatted(const std::string& pattern, const std::string& value) {
  std::string out = pattern;
  const size_t at = out.find("{0}");
  if (at != std::string::npos) out.replace(at, 3, value);
  return out;
}

}  // namespace

void RankingBoard::Awake() {
  ClaimSingleton(instance, this);
  ReadVersion();
}

// A request ended with the board's object (the hub left) leaves nothing locked behind.
void RankingBoard::OnDisable() { pending_ = false; }

// Read in Awake and again just before each version check, so the comparison uses the value current
// at that moment.
void RankingBoard::ReadVersion() { currentVersion = IdleInterfaceCalls::BuildVersion(); }

std::optional<int> RankingBoard::ZoneOfCurrentMission() {
  // No tracker and no chosen mission are treated alike: both give the default board, zone 4.
  const MissionDetails* mission = MissionTracker::instance ? MissionTracker::instance->currentMission() : nullptr;
  if (!mission) {
    Log::Info("Current Mission IS null, calling zone number 4 by default");
    return kNoMissionZone;
  }
  std::optional<int> zone;
  switch (WorldGenManager::currentMissionType) {
    case MissionType::Run: {
      // Only the mission's own biome: the level generator's look-up falls back on its first.
      if (const WorldGenManager* level = WorldGenManager::instance.get())
        for (const Ref<BiomeScript>& biome : level->listOfAllBiomes)
          if (biome && biome->biomeScene == mission->environment) {
            zone = biome->zoneNumber;
            break;
          }
      break;
    }
    case MissionType::Infinity: zone = kInfinityZone; break;
    case MissionType::Daily: zone = kDailyZone; break;
    case MissionType::Obj:
    case MissionType::Tuto: break;
  }
  // Logged before the range check, so a number that is about to be rejected still shows; -1 stands
  // for no zone.
  Log::Info("Current Mission not null, calling zone number ", zone ? *zone : -1, ", missin name is ",
            mission->missionName);
  // The zone becomes an index into rankingData, so only 0 to 9 may leave here; a biome numbered 10
  // yields none instead of reading past the array.
  if (zone && (*zone < 0 || *zone >= kZoneSlots)) zone.reset();
  return zone;
}

void RankingBoard::OpenRankingCanvas(GameObject* rankingButton) {
  Ref<Button> button = rankingButton ? rankingButton->GetComponent<Button>() : nullptr;
  if (pending_) return;  // the locked button cannot start a second request
  StartTask("OpenRankingRoutine", OpenRankingRoutine(button));
}

// Runs without a pause when the reply is already stored, and otherwise waits twice, for the
// version and then for the board. A new exit must unlock the button, and one placed after pending_
// is set must also clear it, or later presses are ignored until the component is disabled.
Task RankingBoard::OpenRankingRoutine(Ref<Button> rankingButton) {
  if (Button* b = rankingButton.get()) b->SetInteractable(false);
  const std::optional<int> zone = ZoneOfCurrentMission();
  if (!zone) {
    Log::Info("ZoneNumber request for ranking is < 0, cant open.");
    Unlock(rankingButton);
    co_return;
  }
  // Zone 4 is shared by the daily mission and the no-mission case, so both get "TOP"; the other
  // zones get "SCORE".
  if (Text* heading = rankingScoreText.get()) heading->SetText(*zone == kNoMissionZone ? "TOP" : "SCORE");

  // A stored reply skips both requests, so scores do not refresh once a zone has been fetched. An
  // empty string counts as not fetched.
  if (!rankingData[*zone].empty()) {
    ShowBoard(*zone, rankingData[*zone]);
    Unlock(rankingButton);
    co_return;
  }

  // Set only here because nothing above waits: the earlier exits finish before another press can
  // come in.
  pending_ = true;
  ReadVersion();
  WebRequest version = WebRequest::Get(WebService::GameCommand("check_Current_Version"));
  co_await version;
  const WebService::Version checked = WebService::ReadVersion(version, currentVersion);
  // The board is requested only when the versions are the same. Help 12 reports a failed request,
  // help 13 any other result.
  if (checked != WebService::Version::Same) {
    if (checked == WebService::Version::RequestFailed) Log::Info("ERREUR CHECK VERSION");
    HubPanelCalls::CallHelp(checked == WebService::Version::RequestFailed ? 12 : 13);
    pending_ = false;
    Unlock(rankingButton);
    co_return;
  }

  WebRequest board = WebRequest::Get(WebService::GameCommand(
      "read_Score_Kelva_Vask_New", {{"device_id", WebService::DeviceId()}, {"planet_id", std::to_string(*zone)}}));
  co_await board;
  // Cleared right after the last wait, so the exits below need only unlock the button.
  pending_ = false;
  if (board.isError()) {
    Log::Info("ERREUR READ SCORE");
    HubPanelCalls::CallHelp(12);
    Unlock(rankingButton);
    co_return;
  }
  Log::Info("LeaderBoardString = ", WebService::EscapeForLog(board.text()));
  // This reply arrives as a successful request, so it has to be recognised by its text. Leaving
  // before the store below keeps it out of rankingData, and the next press asks the service again.
  if (board.text() == LeaderBoardReply::kDatabaseError) {
    Log::Info("DATABASE Error, no entry or blacklisted");
    HubPanelCalls::OpenCanvas("UIBase");
    HubPanelCalls::CallHelp(12);
    Unlock(rankingButton);
    co_return;
  }
  rankingData[*zone] = board.text();
  ShowBoard(*zone, board.text());
  Unlock(rankingButton);
}

// The board closes onto the whole base view: its top bar and sound switches come back.
void RankingBoard::CloseRankingCanvas() { HubPanelCalls::OpenCanvas("UIBase"); }

// Lines and title are filled first, so the panel never opens on the previous zone's content.
void RankingBoard::ShowBoard(int zone, const std::string& reply) {
  UpdateLeaderBoardDisplay(reply);
  UpdateRankingName(zone);
  HubPanelCalls::OpenCanvas(kPanel);
}

// A zone without an entry in zoneNames leaves the name empty: the title is still set, with nothing
// in place of "{0}".
void RankingBoard::UpdateRankingName(int zoneNumber) {
  std::string zoneName;
  const WorldGenManager* level = WorldGenManager::instance.get();
  if (level && zoneNumber >= 0 && zoneNumber < static_cast<int>(level->zoneNames.size()))
    zoneName = level->zoneNames[zoneNumber];
  else
    Log::Warn("RankingBoard: zone ", zoneNumber, " has no name");
  if (Text* title = leaderBoardText.get()) title->SetText(Formatted(TextManager::GetText("LINE_RANKING"), zoneName));
}

void RankingBoard::UpdateLeaderBoardDisplay(const std::string& stringToParse) {
  using LeaderBoardReply::Line;
  const std::vector<std::string> entries = LeaderBoardReply::Split(stringToParse, ';');
  Log::Info("Number of Entry:", entries.size());
  // An earlier reply without a score may have hidden this area, so it is shown again before the
  // lines are filled.
  if (GameObject* area = noScoreRankingToDisable.get(); area && !area->activeSelf()) area->SetActive(true);

  // Walks the fixed lines, not the entries: with 10 lines and 7 entries the last three lines are
  // hidden, and with 12 entries the last two are not drawn.
  for (size_t i = 0; i < scoreLinesParents.size(); ++i) {
    LeaderBoardObjectScript* line = scoreLinesParents[i].get();
    if (!line) continue;
    if (i >= entries.size()) {
      line->gameObject()->SetActive(false);  // never a line left from another zone
      continue;
    }
    // The two counts give the reader the limits for skin and weapon numbers. The skin indexes
    // shipSkinSprites below with no further check, so an entry outside that range must come back
    // as Hide.
    const Line read = LeaderBoardReply::ReadEntry(entries[i], static_cast<int>(shipSkinSprites.size()),
                                                  static_cast<int>(weaponColors.size()));
    if (read.action == Line::Action::Hide) {
      Log::Info(read.fault);
      line->gameObject()->SetActive(false);
      continue;
    }
    line->gameObject()->SetActive(true);
    const LeaderBoardReply::Entry& e = read.entry;
    line->AdaptLeaderBoardObject(e.rank, shipSkinSprites[e.skin], std::vector<int>(e.weapons.begin(), e.weapons.end()),
                                 weaponColors, e.name, e.score, e.distance);
  }

  const std::vector<std::string> first = LeaderBoardReply::Split(entries.front(), '|');
  Log::Info("SLICEDSCOREPLAEY: ", WebService::EscapeForLog(first.size() > 8 ? first[8] : ""));
  // Field 8 is the ninth, so the entry must have at least nine fields. The number is only logged;
  // the choice below comes from FirstEntryScore.
  if (int score = 0; first.size() > 8 && Numerics::TryParseInt(first[8], score)) Log::Info("ENTRY8: ", score);
  // The first entry alone decides between the board and the "no score" text; exactly one of the
  // two is left showing.
  if (LeaderBoardReply::FirstEntryScore(stringToParse) == LeaderBoardReply::ScoreState::HasScore) {
    if (GameObject* text = noScoreText.get()) text->SetActive(false);
    return;
  }
  if (GameObject* area = noScoreRankingToDisable.get()) area->SetActive(false);
  if (GameObject* text = noScoreText.get()) text->SetActive(true);
}
