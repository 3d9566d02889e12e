// "SceneSelect": the star map (a sideways list of zones behind a mask, one button per mission
// from data/star_map.json with the link lines to the missions before it, the daily mission's
// button), its slider, and the recap board with the GO! button.
#include <map>

#include "content/BiomeContent.h"
#include "content/HubPanels.h"
#include "content/MissionContent.h"
#include "content/StarMapFile.h"
#include "content/UiLayout.h"
#include "core/GaugeSprite.h"
#include "hub/MissionMapName.h"
#include "hub_ui/MapButtonScript.h"
#include "hub_ui/MapRecapScript.h"
#include "hub_ui/StarMap_MenuScript.h"
#include "hub_ui/SwipeMenuScript.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace HubPanels {
namespace {

using UiLayout::AddPicture;
using UiLayout::Place;

const Vector2 kCentre(0.5f, 0.5f);
// The map's window starts under the top bar and the sound switches.
constexpr float kMapTop = -330;

// Everything the map is built from, read once per build. MissionLabel takes pointers into biomes,
// so the lists must not change while labels are being made.
struct MapData {
  StarMapLayout layout;
  std::map<std::string, MissionDetails> missions;
  std::vector<BiomeRecord> biomes;
  std::vector<std::string> zoneNames;
};

// Reads the three tables into one bundle. Faults are logged last because reading the layout is
// what collects them; they do not stop the build, and the map is made from whatever was readable.
MapData ReadMapData() {
  MapData data;
  DataTable map(StarMapFile::kFile), missions(MissionContent::kFile), biomes(BiomeContent::kFile);
  data.layout = StarMapFile::Read(map);
  // Keyed by mission name for the lookup in AddMap; of two entries with the same name the later
  // one wins.
  for (const MissionEntry& e : MissionContent::Read(missions)) data.missions[e.mission.missionName] = e.mission;
  data.biomes = BiomeContent::Read(biomes);
  data.zoneNames = BiomeContent::ReadZoneNames(biomes);
  for (const std::string& f : map.faults()) Log::Error(f);
  return data;
}

// The name a player reads under a mission's button.
std::string MissionLabel(const MapData& data, const MissionDetails& m) {
  const BiomeRecord* biome = nullptr;
  // There is no early exit, so the last biome whose scene matches is used. With no match the name
  // is built from a null biome name and zone -1.
  for (const BiomeRecord& b : data.biomes)
    if (b.biomeScene == m.environment) biome = &b;
  const std::string name = MissionMapName::Of(m.missionType, m.missionName, biome ? &biome->biomeVisualName : nullptr,
                                              biome ? biome->zoneNumber : -1, data.zoneNames);
  // An empty result falls back to the raw mission name, so a known mission's label is blank only
  // if that name is blank too.
  return name.empty() ? m.missionName : name;
}

// Obj shares the default branch, so a mission type added later looks like an objective mission
// until it gets a case here and in OperationOf.
const char* SpriteOf(MissionType type) {
  switch (type) {
    case MissionType::Run: return "HubMapButtonRun";
    case MissionType::Infinity: return "HubMapButtonInf";
    case MissionType::Daily: return "HubMapButtonDaily";
    default: return "HubMapButtonObj";
  }
}

// Names the UIManager operation that AddMapButton binds to the click. It is bound by its text, so
// renaming the operation means changing the string here as well.
const char* OperationOf(MissionType type) {
  switch (type) {
    case MissionType::Run: return "SetMissionRunFrom";
    case MissionType::Infinity: return "SetMissionInfinityFrom";
    case MissionType::Daily: return "SetMissionDailyFrom";
    default: return "SetMissionObjFrom";
  }
}

// Builds one mission button with its pictures and label and hands back its script, which the
// caller links to other buttons. The script gets references to the pictures; which of them show is
// not decided here.
MapButtonScript* AddMapButton(UIManager& ui, GameObject* content, const StarMapButtonEntry& entry, MissionType type,
                              const std::string& label) {
  Button* button = AddControllerButton(ui, "Map_" + entry.missionName, content, {0, 0.5f}, {entry.x, entry.y}, {130, 130},
                                       SpriteOf(type), "");
  GameObject* object = button->gameObject();
  button->onClick.AddBound(ui.gameObject(), "CallAudioButton03");
  // The button's own object travels with the call, so one operation per mission type serves every
  // button of that type.
  button->onClick.AddBound(ui.gameObject(), OperationOf(type), Ref<GameObject>(object));
  auto* map = object->AddComponent<MapButtonScript>();
  map->missionName = entry.missionName;
  map->clickableWhileLock = entry.clickableWhileLock;
  map->codeLineForLocked = entry.codeLineForLocked;
  map->spriteToHide.push_back(AddPicture(Place("Glow", object, kCentre, {0, 0}, {90, 90}), "HubReflect"));
  map->imageToColorAllValidated = AddPicture(Place("Emblem", object, kCentre, {0, 0}, {56, 56}), "HubEmblem");
  // The emblem is in two places on purpose: it is hidden along with the glow and is also the
  // picture that gets coloured.
  map->spriteToHide.push_back(map->imageToColorAllValidated);
  map->lockIcon = AddPicture(Place("Lock", object, kCentre, {0, 0}, {70, 70}), "HubLock");
  map->newIcon = AddPicture(Place("New", object, {1, 1}, {-14, -14}, {30, 30}), "HubNew");
  map->lockText = AddLabel("Label", object, {0.5f, 0}, {0, -40}, {260, 50}, 26, label);
  return map;
}

// Lays out the scrolling map: the mask holds the content, and the content holds zones, links and
// buttons, so they all move together. The templates, arrows and slider hang on the panel instead
// and stay put.
void AddMap(UIManager& ui, GameObject* panel, StarMap_MenuScript& starMap, const MapData& data) {
  const StarMapLayout& layout = data.layout;
  // The offset is that of the mask's centre, hence half the height: a map 800 high is centred at
  // -730 and so begins at -330, which is kMapTop.
  GameObject* mask = Place("SwipeMask", panel, {0.5f, 1}, {0, kMapTop - layout.height / 2}, {1080, layout.height});
  mask->AddComponent<RectMask>();
  GameObject* content = Place("SwipeIconScaler", mask, {0, 0.5f}, {0, 0}, {layout.width, layout.height});
  // With the pivot on the left edge, offset 0 lines the content's left side up with the mask's,
  // and the x of zones and buttons counts from there.
  content->GetComponent<RectTransform>()->SetPivot({0, 0.5f});
  for (const StarMapZoneEntry& z : layout.zones) {
    // A zone's x is its left edge while the offset is for its centre. Zone x 400 and width 300
    // gives centre 550 and a picture 280 wide, from 410 to 690, which leaves 10 units free on each
    // side.
    GameObject* zone = Place("Zone" + std::to_string(z.zone), content, {0, 0.5f}, {z.x + z.width / 2, 0},
                             {z.width - 20, layout.height - 20});
    AddPicture(zone, "HubMapZone");
    // The zone number indexes the name list; a number at or past its end gives an empty title.
    AddLabel("Title", zone, {0.5f, 1}, {0, -40}, {z.width - 60, 60}, 34,
             z.zone < static_cast<int>(data.zoneNames.size()) ? data.zoneNames[z.zone] : "");
  }
  // Created after the zones and before the buttons, so the link lines stand between the two in the
  // content's child order.
  GameObject* links = UiLayout::Fill("Links", content);
  starMap.linkParent = links->GetComponent<RectTransform>();

  // Templates of a link line (its left end on the button) and of an objective icon (turned
  // about the button's centre).
  GameObject* line = Place("LinkTemplate", panel, kCentre, {0, 0}, {100, 20});
  line->GetComponent<RectTransform>()->SetPivot({0, 0.5f});
  AddPicture(line, "HubMapLink");
  line->SetActive(false);
  starMap.systemLinkImage = line;
  GameObject* icon = Place("ObjIconTemplate", panel, kCentre, {0, 0}, {26, 26});
  // The pivot lies 2.2 icon heights below the icon, 57.2 units under its lower edge and 70.2 from
  // its centre. Turning it therefore carries the icon round a circle just outside the button,
  // whose half size is 65.
  icon->GetComponent<RectTransform>()->SetPivot({0.5f, -2.2f});
  AddPicture(icon, "HubObjEmpty");
  icon->SetActive(false);
  starMap.smallObjImage = icon;

  std::map<std::string, MapButtonScript*> made;
  for (const StarMapButtonEntry& entry : layout.buttons) {
    const auto mission = data.missions.find(entry.missionName);
    // A button whose mission is not in the mission table is still made, as an objective button
    // without a label.
    const MissionType type = mission != data.missions.end() ? mission->second.missionType : MissionType::Obj;
    made[entry.missionName] = AddMapButton(ui, content, entry, type,
                                           mission != data.missions.end() ? MissionLabel(data, mission->second) : "");
  }
  // A second pass, because a button may name a prerequisite that comes later in the list. Names
  // without a button are skipped; indexing made with one would insert a null pointer and link to
  // it.
  for (const StarMapButtonEntry& entry : layout.buttons)
    for (const std::string& r : entry.related)
      if (made.count(r)) made[entry.missionName]->relatedMapButton.push_back(made[r]);
  // The daily button never enters made, so it gets no links in either direction. Its label starts
  // empty and is handed to the star map script as the daily text.
  if (!layout.daily.missionName.empty()) {
    MapButtonScript* daily = AddMapButton(ui, content, layout.daily, MissionType::Daily, "");
    starMap.dailyMissionButton = daily;
    starMap.dailyMissionText = daily->lockText;
  }

  auto* swipe = panel->AddComponent<SwipeMenuScript>();
  swipe->SwipeIconScaler = content->GetComponent<RectTransform>();
  swipe->SwipeMask = mask->GetComponent<RectTransform>();
  swipe->slideVert = false;
  // Arrows at both ends, and a slider under the map.
  swipe->swipeBar = {Place("ArrowLeft", panel, {0, 1}, {40, kMapTop - layout.height / 2}, {50, 80}),
                     Place("ArrowRight", panel, {1, 1}, {-40, kMapTop - layout.height / 2}, {50, 80})};
  AddPicture(swipe->swipeBar[0].get(), "HubArrow")->SetColor(Color(1, 1, 1, 0.8f));
  // Both arrows use the same sprite; the negative x scale mirrors this one to point left.
  swipe->swipeBar[0]->transform().SetLocalScale({-1, 1, 1});
  AddPicture(swipe->swipeBar[1].get(), "HubArrow");
  // Centred 22 units under the map's lower edge: for a height of 800 that edge is at -1130 and the
  // bar at -1152, and with the bar 16 high a gap of 14 is left.
  GameObject* bar = Place("MapSlider", panel, {0.5f, 1}, {0, kMapTop - 22 - layout.height}, {900, 16});
  AddPicture(bar, "HubSlider");
  auto* slider = bar->AddComponent<Slider>();
  // The bar takes no input of its own; it is given to the swipe script below.
  slider->SetInteractable(false);
  GameObject* handle = Place("Handle", bar, kCentre, {0, 0}, {40, 40});
  AddPicture(handle, "HubSliderHandle");
  slider->handleRect = handle->GetComponent<RectTransform>();
  // Called after the handle is assigned, so that the handle is there to be placed.
  slider->UpdateVisuals();
  swipe->sliderSwipe = slider;
  // The star map's menu belongs in slot 3, and the list must be long enough before that slot is
  // written. Menus already in slots 0 to 2 are kept.
  ui.swipeMenus.resize(4);
  ui.swipeMenus[3] = swipe;
}

GameObject* Group(const std::string& name, GameObject* parent, const Vector2& offset, const Vector2& size) {
  return Place(name, parent, {0.5f, 0.5f}, offset, size);
}

// Builds the recap board and gives its parts to the recap script. Sections are separate groups
// because their areas overlap: the daily one spans y -130 to 130 on the board and the objectives
// -230 to 10, so showing both at once would draw one over the other.
void AddRecap(UIManager& ui, GameObject* panel, MapRecapScript& recap) {
  GameObject* board = Place("MapRecap", panel, {0.5f, 0}, {0, 380}, {1040, 500});
  AddPicture(board, "HubRecap");

  GameObject* select = Group("SelectAMission", board, {-150, 120}, {700, 260});
  recap.selectAMissionGO = select;
  recap.selectAMissionText = AddLabel("Text", select, kCentre, {0, 0}, {680, 240}, 36);

  // Header: the zone's name and the mission's level.
  recap.zoneNametext = AddLabel("ZoneName", board, {0.5f, 1}, {-150, -50}, {700, 70}, 44);
  GameObject* level = Place("DifficultyGauge", board, {0.5f, 1}, {-150, -105}, {500, 18});
  AddPicture(level, "HudGaugeBack");
  auto* gauge = level->AddComponent<GaugeSprite>();
  gauge->fill = AddPicture(UiLayout::Fill("Fill", level), "HubLevelFill");
  gauge->isUIGauge = true;
  recap.difficultyGauge = gauge;

  GameObject* best = Group("BestScore", board, {-330, 60}, {320, 120});
  UiLayout::AddLine(Place("Label", best, {0.5f, 1}, {0, -25}, {320, 50}), "LINE_BEST_SCORE", 28);
  recap.bestScoreNumberText = AddLabel("Number", best, {0.5f, 0}, {0, 30}, {320, 60}, 40);
  recap.bestScoreParent = best;
  GameObject* run = Group("RunSection", board, {0, 60}, {320, 120});
  UiLayout::AddLine(Place("Label", run, {0.5f, 1}, {0, -25}, {320, 50}), "LINE_DISTANCE", 28);
  recap.bestDistanceNumberText = AddLabel("Number", run, {0.5f, 0}, {0, 30}, {320, 60}, 40);
  recap.runParent = run;

  // The run's price in currency C and the player's amount.
  GameObject* inf = Group("InfinitySection", board, {-170, -120}, {660, 120});
  recap.infRecap = inf;
  GameObject* normal = Place("NormalGauge", inf, {0, 0.5f}, {200, 0}, {360, 40});
  AddPicture(normal, "HudGaugeBack");
  recap.infGaugeFill = AddPicture(UiLayout::Fill("Fill", normal), "HubGravitonFill");
  recap.infTextFill = AddLabel("Amount", normal, kCentre, {0, 0}, {340, 40}, 28);
  recap.normalGauge = normal;
  // Same place and size as the normal gauge, so only one of the two should be active; the premium
  // one starts hidden.
  GameObject* premium = Place("PremiumGauge", inf, {0, 0.5f}, {200, 0}, {360, 40});
  AddPicture(premium, "HubGravitonUnlimited");
  premium->SetActive(false);
  recap.premiumGauge = premium;
  UiLayout::AddLine(Place("CostLabel", inf, {1, 0.5f}, {-200, 0}, {130, 50}), "LINE_HUB_COST", 28);
  // The price is taken from the constant in UIManager, so changing it there changes this text too.
  recap.costTextInf = AddLabel("Cost", inf, {1, 0.5f}, {-90, 0}, {80, 60}, 40, std::to_string(UIManager::kRunCost));
  AddPicture(Place("CostIcon", inf, {1, 0.5f}, {-30, 0}, {40, 40}), "HubGravitonFill");

  // The objectives of an Obj mission.
  GameObject* obj = Group("ObjSection", board, {-150, -110}, {700, 240});
  recap.objParent = obj;
  // The chosen difficulty's star, over the objectives.
  GameObject* star = Place("DiffStar", obj, kCentre, {310, 170}, {70, 70});
  Image* starImage = AddPicture(star, "HubDiff0");
  star->AddComponent<Animator>()->SetRuntimeAnimatorController("DiffIcon");
  recap.imageToChange.push_back(starImage);
  // The index is the difficulty, 0 to 2. The list must be filled before the difficulty buttons
  // below are made, since they take their pictures from it.
  recap.diffIcons = {"HubDiff0", "HubDiff1", "HubDiff2"};
  for (int i = 0; i < 3; ++i) {
    // Rows lie 70 apart, at -40, -110 and -180. The box spans x 10 to 50 and the text beside it
    // starts at 60 (centre 360, width 600).
    GameObject* box = Place("Case" + std::to_string(i), obj, {0, 1}, {30, -40.0f - 70 * i}, {40, 40});
    AddPicture(box, "HubObjEmpty");
    GameObject* tick = Place("Complete", box, kCentre, {0, 0}, {30, 30});
    AddPicture(tick, "HubObjEasy");
    // The three lists grow together, so one index means the same objective in each of them.
    recap.objCases.push_back(box);
    recap.objCompletes.push_back(tick);
    recap.objDescTexts.push_back(AddLabel("Desc" + std::to_string(i), obj, {0, 1}, {360, -40.0f - 70 * i}, {600, 64}, 26));
  }

  // The difficulty variants of an Obj mission.
  // In the right column, over GO!
  GameObject* diff = Group("Difficulties", board, {350, 190}, {300, 90});
  recap.diffParent = diff;
  for (int i = 0; i < 3; ++i) {
    // The buttons are centred at -95, 0 and 95; at 84 wide they stand 11 apart.
    Button* b = AddControllerButton(ui, "Diff" + std::to_string(i), diff, kCentre, {-95.0f + 95 * i, 0}, {84, 84},
                                    "HubDiffButton", "SetMissionObjDiff");
    // The helper was given the operation by name alone. That binding is dropped and made again
    // with the difficulty index, so a click makes a single call that says which difficulty was
    // chosen.
    b->onClick.ClearBound();
    b->onClick.AddBound(ui.gameObject(), "SetMissionObjDiff", i);
    b->gameObject()->AddComponent<Animator>()->SetRuntimeAnimatorController("DiffButton");
    // Child 0: the difficulty's picture.
    GameObject* face = Place("Face", b->gameObject(), kCentre, {0, 0}, {70, 70});
    AddPicture(face, recap.diffIcons[i]);
    face->SetSiblingIndex(0);
    GameObject* locked = Place("Locked", b->gameObject(), kCentre, {0, 0}, {60, 60});
    AddPicture(locked, "HubLock");
    GameObject* open = Place("Unlocked", b->gameObject(), {1, 1}, {-12, -12}, {24, 24});
    AddPicture(open, "HubObjEasy");
    // As with the objectives, position i in these three lists is difficulty i.
    recap.otherDiffButtons.push_back(b);
    recap.lockGO.push_back(locked);
    recap.unlockGO.push_back(open);
  }

  // The daily mission: its level, the gain and the time to the next one.
  GameObject* daily = Group("DailySection", board, {-150, 0}, {700, 260});
  recap.dailyParent = daily;
  recap.todayDiffText = AddLabel("TodayDiff", daily, kCentre, {-200, 50}, {260, 70}, 40);
  recap.todayGainText = AddLabel("TodayGain", daily, kCentre, {100, 50}, {300, 70}, 40);
  recap.newMissText = AddLabel("NextMission", daily, kCentre, {0, -50}, {600, 60}, 30);
  // The ranking hangs on the board and not on the daily group, so hiding that group leaves it
  // alone; it has to be switched through rankingParent.
  GameObject* ranking = Group("Ranking", board, {-150, -190}, {500, 70});
  UiLayout::AddLine(Place("Label", ranking, kCentre, {0, 0}, {500, 70}), "LINE_HUB_RANKING", 30);
  recap.rankingParent = ranking;

  // GO!, and its caption beside it.
  Button* go = AddControllerButton(ui, "ToBattleButton", board, {1, 0.5f}, {-170, -60}, {280, 200}, "HubGoButton",
                                   "LoadArcadeMode");
  go->onClick.AddBound(ui.gameObject(), "CallAudioButton01");
  UiLayout::AddLine(Place("Caption", go->gameObject(), kCentre, {0, 0}, {260, 120}), "LINE_GO", 64);
  go->gameObject()->AddComponent<Animator>()->SetRuntimeAnimatorController("BattleButton");
  ui.toBattleButton = go;
  ui.textSceneGo = AddLabel("SceneGoText", board, {1, 0.5f}, {-170, 110}, {300, 80}, 30);
}

}  // namespace

// Fills the given panel with the star map and registers the scripts with the UIManager. The star
// map script is created before AddMap because AddMap stores the link parent, the templates and the
// daily button in it.
void BuildStarMap(UIManager& ui, GameObject* panel) {
  UiLayout::AddImage(UiLayout::Fill("MapBack", panel), "HubMapBack");
  const MapData data = ReadMapData();
  auto* starMap = panel->AddComponent<StarMap_MenuScript>();
  starMap->validatedSpriteEasy = "HubObjEasy";
  starMap->validatedSpriteMedium = "HubObjMedium";
  starMap->validatedSpriteHard = "HubObjHard";
  starMap->emptySprite = "HubObjEmpty";
  starMap->objGold = "HubObjGold";
  starMap->missionGold = "HubEmblemGold";
  ui.starMapScript = starMap;
  AddMap(ui, panel, *starMap, data);

  // The holder only carries the script. The board is a child of the panel, so switching the holder
  // off does not hide the board.
  auto* recap = UiLayout::Place("RecapHolder", panel, kCentre, {0, 0}, {1, 1})->AddComponent<MapRecapScript>();
  AddRecap(ui, panel, *recap);
  ui.mapRecapGO = recap;
  // Copied from the recap script so that both use one colour; the script has to exist by this
  // point.
  ui.validatedColor = recap->validatedColor;

  // No operation is passed, so the click does just what is bound below: go back to the "UIBase"
  // canvas and play a sound.
  Button* back = AddControllerButton(ui, "BackButton", panel, {0, 0}, {150, 64}, {240, 90}, "HubButton", "", "LINE_CLOSE");
  back->onClick.AddBound(ui.gameObject(), "OpenCanvas", std::string("UIBase"));
  back->onClick.AddBound(ui.gameObject(), "CallAudioButton02");
}

}  // namespace HubPanels
