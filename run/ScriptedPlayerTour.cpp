// The scripted player's look round the hub once the session's runs are played (its last
// visit, after the "Hub state:" line): the leaderboard of the last mission's zone, the music
// and sound switches (each off and on again), the life shop, the hangar's ship list with the
// board of the ship it flies, the drone models (it picks the one it flies again), a drag of
// the ship list up and back, the turrets' weapon list (a turret takes its own weapon again),
// the drone panel, and the star map's recaps of missions in view (a locked one, Infinity, the
// daily mission, an objective mission and its other difficulty), each opened and left through
// the touch input, never GO!. It buys nothing and flies the same models, so the figures of the
// visit stay.
#include <string>

#include "core/Calc_Helper.h"
#include "core/CanvasScript.h"
#include "core/SavableManager.h"
#include "hub/DescriptionStorer.h"
#include "hub/Loader.h"
#include "hub/MissionDetails.h"
#include "hub_ui/BoardsController.h"
#include "hub_ui/MapButtonScript.h"
#include "hub_ui/MapRecapScript.h"
#include "hub_ui/RankingBoard.h"
#include "hub_ui/WeaponButtonScript.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputInjector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "run/ScriptedPanelPlayer.h"
#include "run/ScriptedPlayer.h"

namespace {

enum Step {
  kWaitForBoards,
  kLeaderboard,
  kLeaveLeaderboard,
  kMusicSwitch,
  kSoundSwitch,
  kLifeShop,
  kLeaveLifeShop,
  kHangar,
  kShipBoard,
  kCloseShipBoard,
  kDroneModels,
  kPickDroneModel,
  kDragShipsUp,
  kDragShipsDown,
  kLeaveHangar,
  kWeaponMenu,
  kTurret,
  kSameWeapon,
  kLeaveWeapons,
  kArmory,
  kTechMenu,
  kDronePanel,
  kLeaveDronePanel,
  kLeaveArmory,
  kMap,
  kLockedMission,
  kInfinityMission,
  kDailyMission,
  kObjMission,
  kOtherDifficulty,
  kLeaveMap,
  kOver,
};
// Frames a step may wait for its control or its panel before the tour goes on without it,
// and frames it waits for the panel player's own visit of the boards.
constexpr int kMostFramesPerStep = 300;
constexpr int kMostFramesForBoards = 900;

bool Open(const char* name) {
  return CanvasScript::IsShown(name);
}

// A pressable control of a shown panel by its object's name.
GameObject* Control(const char* panel, const std::string& name) {
  const CanvasScript* p = CanvasScript::Find(panel);
  if (!p || !p->canvas || !p->canvas->enabled()) return nullptr;
  for (Button* b : p->gameObject()->GetComponentsInChildren<Button>(true))
    if (b->gameObject()->name() == name)
      return b->gameObject()->activeInHierarchy() && b->IsInteractable() ? b->gameObject() : nullptr;
  return nullptr;
}

// A skin list's button name for model `number` ("Skin_SHSK03" for ship model 2).
std::string SkinButton(const char* prefix, int number) {
  const std::string n = std::to_string(number + 1);
  return std::string("Skin_") + prefix + (n.size() < 2 ? "0" : "") + n;
}

const char* StepName(int step) {
  switch (step) {
    case kWaitForBoards: return "the boards' visit";
    case kLeaderboard: case kLeaveLeaderboard: return "the leaderboard";
    case kWeaponMenu: case kTurret: case kSameWeapon: case kLeaveWeapons: return "the turrets' weapons";
    case kMusicSwitch: case kSoundSwitch: return "the sound switches";
    case kLifeShop: case kLeaveLifeShop: return "the life shop";
    case kHangar: case kLeaveHangar: return "the hangar";
    case kShipBoard: case kCloseShipBoard: return "the ship's board";
    case kDroneModels: case kPickDroneModel: return "the drone models";
    case kDragShipsUp: case kDragShipsDown: return "the ship list's drag";
    case kMap: case kLeaveMap: return "the star map";
    case kLockedMission: case kInfinityMission: case kDailyMission: case kObjMission: case kOtherDifficulty:
      return "a mission's recap";
    default: return "the armory's drone panel";
  }
}

// The first shown, pressable map button that `wanted` takes.
template <class Wanted>
MapButtonScript* MapButton(Wanted wanted) {
  for (const auto& [name, ref] : MapButtonScript::_mapDict) {
    MapButtonScript* button = ref.get();
    const Button* control = button ? button->GetComponent<Button>() : nullptr;
    if (!control || !button->gameObject()->activeInHierarchy() || !control->IsInteractable()) continue;
    if (wanted(*button)) return button;
  }
  return nullptr;
}

MissionType TypeOf(const MapButtonScript& button) {
  return button.missionDet ? button.missionDet->missionType : MissionType::Run;
}

}  // namespace

bool ScriptedPlayer::TourUnderWay() const {
  return lookRoundHub && tour_.hub && tour_.hub.get() == hub_.get() && tour_.step > kWaitForBoards && tour_.step < kOver;
}

bool ScriptedPlayer::TourHub(UIManager& ui) {
  HubTour& t = tour_;
  if (t.hub.get() != hub_.get()) {
    t = HubTour{};
    t.hub = hub_;
  }
  if (t.step == kOver) return false;
  if (++t.framesOnStep > (t.step == kWaitForBoards ? kMostFramesForBoards : kMostFramesPerStep)) {
    Log::Warn("scripted player: ", StepName(t.step), " did not answer; the hub tour goes on without it");
    ++t.step;
    t.framesOnStep = 0;
    return true;
  }
  auto next = [&](int step) {
    t.step = step;
    t.framesOnStep = 0;
  };
  // Taps the control when a finger there reaches it; the tour's taps are its own count.
  auto tap = [&](GameObject* control) { return control && TapAt(*control, tourTaps); };
  // A level-up board that opened by itself over the hub is read and closed first; a help
  // popup is the panel player's to close.
  if (t.step != kWaitForBoards && Open(BoardsController::kLevelUpPanel)) {
    tap(Control(BoardsController::kLevelUpPanel, "LevelUpClose"));
    return true;
  }
  if (Open("Canvas_Help")) return true;
  // Where the ship row the drag watches is now, on the screen.
  auto rowHeight = [&] {
    const GameObject* row = t.row.get();
    return row ? row->transform().position().y : 0.0f;
  };

  switch (t.step) {
    case kWaitForBoards: {
      // The panel player's own visit (the level-up board, the challenges, the leaderboard)
      // ends first, so that two fingers never open boards over each other.
      const ScriptedPanelPlayer* panels = GetComponent<ScriptedPanelPlayer>();
      if (!panels || panels->VisitOver()) {
        Log::Info("scripted player: looks round the hub");
        next(kLeaderboard);
      }
      return true;
    }
    case kLeaderboard: {
      // The board of the last mission's zone opens once the service has answered.
      const RankingBoard* board = RankingBoard::instance.get();
      if (Open(RankingBoard::kPanel)) next(kLeaveLeaderboard);
      else if (!board || board->requestPending()) return true;
      else if (t.askedBoard) next(kMusicSwitch);  // no board for this mission: nothing opened
      else t.askedBoard = tap(GameObject::Find("RankingButton"));
      return true;
    }
    case kLeaveLeaderboard:
      if (!Open(RankingBoard::kPanel)) next(kMusicSwitch);
      else tap(Control(RankingBoard::kPanel, "RankingClose"));
      return true;
    case kMusicSwitch:
    case kSoundSwitch: {
      // Each switch off and on again: the player's choice is what it was.
      const bool music = t.step == kMusicSwitch;
      if (t.switchTaps >= 2) {
        t.switchTaps = 0;
        next(music ? kSoundSwitch : kLifeShop);
      } else if (tap(Control("UIBase", music ? "MusicButton" : "SoundButton"))) {
        ++t.switchTaps;
      }
      return true;
    }
    case kLifeShop:
      if (Open("LifeShop")) next(kLeaveLifeShop);
      else tap(Control("UIBase", "LifeButton"));
      return true;
    case kLeaveLifeShop:
      if (!Open("LifeShop")) next(kHangar);
      else tap(Control("LifeShop", "BackButton"));
      return true;
    case kHangar:
      // The button zooms on the ship; the list opens once the zoom is over.
      if (Open("Custom_MainShip")) next(kShipBoard);
      else if (!Open("Custom")) tap(Control("MainMenu", "ShipsButton"));
      return true;
    case kShipBoard: {
      if (Open("Description")) {
        next(kCloseShipBoard);
        return true;
      }
      // A row below the list's window (a hull far down the list) is dragged into view first.
      GameObject* row = Control("Custom_MainShip", SkinButton("SHSK", SavableManager::SpaceshipModelNumber()));
      if (!tap(row) && row && !Input::FindTouch(kFinger) && t.boardDrags < kMostShipListDrags &&
          DragShipList(kShipListRise)) {
        ++t.boardDrags;
        ++tourDrags;
      }
      return true;
    }
    case kCloseShipBoard:
      if (Open("Description")) {
        tap(Control("Description", "CloseButton"));
      } else if (t.boardDrags == 0) {
        next(kDroneModels);
      } else if (!Input::FindTouch(kFinger)) {
        // The list goes back to its top, where the drag after the drone models starts.
        const bool dragged = DragShipList(-kShipListRise);
        t.boardDrags = dragged ? t.boardDrags - 1 : 0;
        tourDrags += dragged;
      }
      return true;
    case kDroneModels:
      if (Open("Custom_Corvette")) next(kPickDroneModel);
      else tap(Control("Custom", "DronesTab"));
      return true;
    case kPickDroneModel:
      // The model flown now: picking it again changes nothing, and closes the popup.
      if (!Open("Custom_Corvette")) {
        const int ships = static_cast<int>(ui.spaceShipSkinButton.size());
        const Ref<DescriptionStorer>* last = ships > 0 ? &ui.spaceShipSkinButton[static_cast<size_t>(ships - 1)] : nullptr;
        t.row = last && *last ? (*last)->gameObject() : nullptr;
        t.rowBefore = rowHeight();
        next(kDragShipsUp);
      } else {
        tap(Control("Custom_Corvette", SkinButton("DRSK", SavableManager::CorvetteAttackModelNumber())));
      }
      return true;
    case kDragShipsUp:
    case kDragShipsDown: {
      if (t.dragged) {
        // The drag is over (HubUpdate lifts the finger): the list has followed it, or not.
        t.dragged = false;
        if (t.step == kDragShipsUp) {
          const bool scrolled = rowHeight() > t.rowBefore + 1;
          Log::Info("scripted player: the ship list ", scrolled ? "scrolls" : "does not scroll",
                    " after the drone models");
          shipListScrolled = scrolled;
          next(kDragShipsDown);
        } else {
          next(kLeaveHangar);
        }
        return true;
      }
      if (Input::FindTouch(kFinger) || !DragShipList(t.step == kDragShipsUp ? kShipListRise : -kShipListRise))
        return true;
      t.dragged = true;
      ++tourDrags;
      return true;
    }
    case kLeaveHangar:
      if (!Open("Custom")) next(kWeaponMenu);
      else tap(Control("Custom", "HangarBack"));
      return true;
    case kWeaponMenu:
      // The armory's weapon menu zooms on the ship's turrets.
      if (Open("SelectWeapon")) next(kTurret);
      else if (Open("TalentsMenu")) tap(Control("TalentsMenu", "TurretWeaponsButton"));
      else tap(Control("MainMenu", "ArmoryButton"));
      return true;
    case kTurret: {
      if (Open("WeaponList")) {
        next(kSameWeapon);
        return true;
      }
      GameObject* turret = nullptr;
      for (const Ref<WeaponButtonScript>& b : ui.listOfTurretButton)
        if (!turret && b && b->gameObject()->activeInHierarchy()) {
          turret = b->gameObject();
          t.turret = b->turretNumber;
        }
      if (!turret) next(kLeaveWeapons);
      else tap(turret);
      return true;
    }
    case kSameWeapon: {
      // The weapon the turret has already: the list closes and nothing changes.
      if (!Open("WeaponList")) {
        next(kLeaveWeapons);
        return true;
      }
      const std::vector<std::string>* fitted = SavableManager::TypeOfWeapon();
      const size_t turret = static_cast<size_t>(t.turret);
      const int weapon = fitted && t.turret >= 0 && turret < fitted->size() ? Calc_Helper::GetWeaponNumber((*fitted)[turret]) : -1;
      const DescriptionStorer* button = weapon >= 0 && static_cast<size_t>(weapon) < ui.listOfWeaponSelecButton.size()
                                            ? ui.listOfWeaponSelecButton[static_cast<size_t>(weapon)].get()
                                            : nullptr;
      if (!button) next(kLeaveWeapons);
      else tap(button->gameObject());
      return true;
    }
    case kLeaveWeapons:
      if (Open("WeaponList")) tap(Control("WeaponList", "BackButton"));
      else if (Open("SelectWeapon")) tap(Control("SelectWeapon", "BackButton"));
      else next(kArmory);
      return true;
    case kArmory:
      if (Open("TalentsMenu")) next(kTechMenu);
      else tap(Control("MainMenu", "ArmoryButton"));
      return true;
    case kTechMenu:
      if (Open("TechMenu")) next(kDronePanel);
      else tap(Control("TalentsMenu", "TechButton"));
      return true;
    case kDronePanel:
      // The drone panel waits for player level 2.
      if (Open("BreachDrone")) next(kLeaveDronePanel);
      else if (ui.droneMenuButton && !ui.droneMenuButton->IsInteractable()) next(kLeaveArmory);
      else tap(Control("TechMenu", "DroneMenuButton"));
      return true;
    case kLeaveDronePanel:
      if (!Open("BreachDrone")) next(kLeaveArmory);
      else tap(Control("BreachDrone", "DronePanelBack"));
      return true;
    case kLeaveArmory:
      if (Open("TechMenu")) {
        tap(Control("TechMenu", "BackButton"));
      } else if (Open("TalentsMenu")) {
        tap(Control("TalentsMenu", "BackButton"));
      } else {
        next(kMap);
      }
      return true;
    case kMap:
      if (Open("SceneSelect")) next(kLockedMission);
      else tap(Control("MainMenu", "SceneSelectButton"));
      return true;
    case kLockedMission:
    case kInfinityMission:
    case kDailyMission:
    case kObjMission: {
      // Each recap once, for a mission in the window (none there: the next kind).
      auto wanted = [&](const MapButtonScript& b) {
        if (!InView(b)) return false;
        switch (t.step) {
          case kLockedMission: return !b.isAvailable;
          case kInfinityMission: return b.isAvailable && TypeOf(b) == MissionType::Infinity;
          case kDailyMission: return TypeOf(b) == MissionType::Daily;
          default: return b.isAvailable && TypeOf(b) == MissionType::Obj;
        }
      };
      MapButtonScript* button = MapButton(wanted);
      if (!button) {
        next(t.step + 1);
      } else if (tap(button->gameObject())) {
        Log::Info("scripted player: reads the recap of ", button->missionName);
        next(t.step + 1);
      }
      return true;
    }
    case kOtherDifficulty: {
      // The recap of an objective mission offers its other difficulties once they are open.
      const MapRecapScript* recap = ui.mapRecapGO.get();
      GameObject* other = nullptr;
      for (const Ref<Button>& b : recap ? recap->otherDiffButtons : std::vector<Ref<Button>>{})
        if (!other && b && b->gameObject()->activeInHierarchy() && b->IsInteractable()) other = b->gameObject();
      if (!other || tap(other)) next(kLeaveMap);
      return true;
    }
    case kLeaveMap:
      if (!Open("SceneSelect")) {
        Log::Info("scripted player: the hub tour is over");
        ++toursDone;
        next(kOver);
      } else {
        tap(Control("SceneSelect", "BackButton"));
      }
      return true;
    default:
      next(kOver);
      return false;
  }
}
