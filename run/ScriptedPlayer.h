// The scripted finger of --autoplay: it plays a whole run like a person, through the touch
// input only. Once the level is ready it taps the start menu's farthest zone boost, or the
// classic start when the menu offers none. In play, when no aim or firing runs, it touches down
// on an enemy on screen (never a radioactive one), drags across up to five more and lifts; it
// taps a pickup that waits for a touch and debris until it is absorbed, the ultra-beam button
// and the elite bonus buttons when they show. It takes the continue when offered, taps the
// pulse and the escape's booster, pauses and resumes a Run mission once after 8 s of game
// time, and abandons an Infinity run through the pause screen
// after 10 minutes of game time. When nothing shows to aim at or pick up it looks again a
// tenth of a second later. In the hub it taps the star map's button, drags the map until
// the mission it chose is in view, taps it (and the recap's difficulty it wants) and taps GO!
// (run/ScriptedPlayerHub.cpp). Before that, at each hub visit, it shops in the armory like a player:
// the item that adds most strength per unit of currency until nothing useful is affordable,
// then the weapons refitted and the drones' places filled (run/ScriptedPlayerArmory.cpp). Once the
// session's runs are played it looks round the hub's boards (run/ScriptedPlayerTour.cpp). It
// reads the scene (touch colliders, the camera's projection, the controllers' state) only to
// choose where.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"
#include "run/PurchaseValue.h"
#include "run/TouchOffers.h"

class ArcadeGameManager;
class DescriptionStorer;
class Garbage_Stat;
class IngameLoots;
class Loader;
class MapButtonScript;
class MouseColliderEnemyScript;
class PlayWatch;
class UIManager;

class ScriptedPlayer : public Component {
  GAME_COMPONENT(ScriptedPlayer)
public:
  static constexpr int kFinger = 0;
  // Enemies after the first that one drag crosses.
  static constexpr int kMaxExtraTargets = 5;
  // Frames between two points of a drag, after the last one, and between two aims.
  static constexpr int kFramesPerMove = 4;
  static constexpr int kFramesHeld = 6;
  static constexpr int kFramesBetweenAims = 20;
  // The finger that taps the end of the run's controls, so an aim's finger may stay down.
  static constexpr int kControlFinger = 1;
  static constexpr int kFramesBetweenTaps = 6;
  // When the scene offers nothing to aim at or pick up, it looks again after this much of
  // the engine's real time, not every frame.
  static constexpr double kLookAgainSeconds = 0.1;

  // Aims begun, pickups tapped, start buttons tapped, ultra beams started.
  int aims = 0;
  int taps = 0;
  int startTaps = 0;
  // Taps on the end of the run's controls (continue, pulse, booster, pause, abandon).
  int controlTaps = 0;
  // Game seconds of a run after which an Infinity run is abandoned.
  double abandonInfinityAfter = 600;
  // Game seconds of a Run mission after which it pauses once and resumes (negative: never).
  double pauseOnceAfter = 8;
  // Pauses taken (each one resumed unless it is the abandoning one).
  int pauses = 0;
  int ultraBeams = 0;
  // Elite bonus buttons tapped.
  int eliteBonuses = 0;

  // How it shops in the armory: as a player (the most strength per unit of currency, until
  // nothing useful is affordable), the cheapest item once a visit, or not at all.
  enum class Shopper { Best, Cheapest, None };
  Shopper shopper = Shopper::Best;

  // Runs to launch from the hub (the session ends after as many returns to the hub).
  int runsToPlay = 1;
  // A mission to choose on the map whenever it is open and can be paid for, Infinity too
  // (empty: the furthest one).
  std::string preferredMission;
  // Runs launched from the star map, and runs played (those the hub starts by itself too).
  int runsLaunched = 0;
  int runsPlayed = 0;
  // Taps in the hub and drags of the star map.
  int hubTaps = 0;
  // Taps on the game-over panel: its video button, its chests and Continue.
  int gameOverTaps = 0;
  // Level-up boards it closed in the hub (those a purchase opened).
  int levelUpBoardsClosed = 0;
  // Hourly presents claimed.
  int presentsClaimed = 0;
  // Welcome gifts taken through the base view's gift button.
  int welcomeGiftsTaken = 0;
  int mapDrags = 0;
  // Armory items bought, the currency A they cost, and weapons fitted.
  int purchases = 0;
  int armorySpentA = 0;
  int weaponsFitted = 0;
  // Hulls it put on in the hangar, and a hull model's multipliers as the hangar shows them
  // (the starter's without the model).
  int hullsEquipped = 0;
  static PurchaseValue::Hull ShownHull(int model);
  // The look round the hub once the session's runs are played (run/ScriptedPlayerTour.cpp):
  // its taps and drags, the tours finished, and whether the ship list followed the drag made
  // after the drone models' popup closed over it.
  // Whether it looks round the hub once its runs are played (tests of one board turn it off).
  bool lookRoundHub = true;
  int tourTaps = 0;
  int tourDrags = 0;
  int toursDone = 0;
  bool shipListScrolled = false;
  // Frames a drag of the map lasts, and its longest move.
  static constexpr int kDragFrames = 6;
  static constexpr float kLongestDrag = 420;

  // Adds the scripted player to the game; it stays across scene loads.
  static ScriptedPlayer* Create();
  // The player's progress in one line for scripts: "Hub state: level=... currencyA=... ",
  // ending with what the scripted player bought in the armory ("bought=N spentA=M").
  static std::string HubStateLine();
  // The campaign's table at the end of the session's runs (run/CampaignRecord), lines
  // starting "Campaign:".
  static std::string CampaignTable();

  void Update() override;

private:
  // Once a run has ended: its mission and results go to the campaign's record.
  void NoteRunEnd();
  enum class State { Waiting, Dragging, Holding };
  enum class HubStep { OpenMap, Scroll, Choose, Variant, Launch, Done };
  // The hub's part: true while the hub is loaded (the run's part then does nothing).
  bool HubUpdate();
  // The armory's part of a hub visit (run/ScriptedPlayerArmory.cpp): true while it shops.
  bool ArmoryUpdate(UIManager& ui);
  // On the game-over panel: the video button once, then every chest, then Continue.
  void TapGameOverPanel(UIManager& ui);
  // The hourly present in the base view (run/ScriptedPlayerPresent.cpp): true while it taps
  // the present or its claim, or a played video's Close, or waits for its video or for its
  // button to come back.
  bool ClaimPresent(UIManager& ui);
  // The welcome gift's button in the base view while it is shown, as a new player takes it: a
  // few tries when another board lies over it. True when it tapped.
  bool TakeWelcomeGift(UIManager& ui);
  // The map button of the preferred mission when it is open and can be paid for, else as a
  // player chooses: the daily mission when open, the next mission (or difficulty) not yet
  // cleared, one whose objectives are not all met, the one that pays most; a mission lost
  // three times in a row is left for a few runs, Infinity once lost for more and more runs.
  // Sets the mission's (difficulty's) name and its index among the recap's difficulties.
  MapButtonScript* ChooseMission();
  static constexpr int kLossesBeforeSwitch = 3;
  static constexpr int kRunsAwayAfterLosses = 2;
  static constexpr int kRunsBetweenDailies = 8;
  static constexpr int kMostInfinityPauseDoublings = 20;
  // Whether a button's centre is well inside the map's window.
  static bool InView(const MapButtonScript& button);
  // Taps a control at its centre when a finger there reaches it, counted in hubTaps (or in
  // `taps`).
  bool TapAt(const GameObject& control);
  bool TapAt(const GameObject& control, int& taps);
  // Starts a drag of the hangar's ship list by `rise` a frame (up brings the rows below into
  // view); false when the list is not open.
  bool DragShipList(float rise);
  // The drags of the ship list that bring a hull's row into its window at most, and the
  // list's rise per frame of a drag.
  static constexpr int kMostShipListDrags = 8;
  static constexpr float kShipListRise = 30;
  // Once the session's runs are played: the leaderboard, the life shop, the hangar's ship
  // list, the ship's board, the drone models, a drag of the ship list, the turrets' weapon
  // list, the drone panel and the star map's recaps, each opened and left; true while it goes
  // on.
  bool TourHub(UIManager& ui);
  // Whether this hub's tour has begun and is not over.
  bool TourUnderWay() const;
  // Drags the map so that the target comes toward the window's centre.
  void DragMapToward(const MapButtonScript& target);
  // A new run: its one pause, its abandon and the aim start afresh.
  void StartOfRun();
  bool ReadyToAim() const;
  // The start menu's button to tap: the farthest zone boost shown, else the classic start.
  static GameObject* StartMenuChoice();
  bool TapStartMenu();
  // What the scene offers to tap or aim at, each kind in the order of a walk of the loaded
  // scenes (kept by run/TouchOffers, not walked for).
  using SceneOffer = TouchOffers::Found;
  // Its lists are kept to spare their allocations; the caller empties them when done.
  static SceneOffer& LookRound();
  bool TapPickup(const SceneOffer& offer);
  // Taps the ultra-beam button when it shows and can be pressed.
  bool TapUltraBeam();
  // Taps the first elite bonus button that shows.
  bool TapEliteButton();
  bool BeginAim(const SceneOffer& offer);
  // The end of the run's controls: true when one was tapped.
  bool TapRunControls();
  bool TapControl(GameObject* control);
  bool TapPause(GameObject* pauseControl);
  // Where an object shows on the screen, false when off screen.
  static bool OnScreen(const GameObject& object, Vector2& point);
  // Where an object shows on the screen (z: its depth before the camera); false without a camera.
  static bool ScreenPoint(const GameObject& object, Vector3& point);

  State state_ = State::Waiting;
  int framesLeft_ = 0;
  std::vector<Ref<GameObject>> path_;
  size_t next_ = 0;
  int controlFramesLeft_ = 0;
  bool pausedToAbandon_ = false;
  bool pausedOnce_ = false;
  Ref<ArcadeGameManager> lastRun_;
  bool runNoted_ = false;
  // What the run under way shows of the play tests' table, noted in the campaign's record.
  std::shared_ptr<PlayWatch> watch_;
  int watchFrames_ = 0;
  static constexpr int kFramesBetweenLooks = 5;
  HubStep hubStep_ = HubStep::OpenMap;
  bool tappedAdvert_ = false;
  int hubFramesLeft_ = 0;
  Ref<MapButtonScript> target_;
  std::string targetName_;
  int targetVariant_ = 0;
  int variantTries_ = 0;
  // The drag of the map under way: frames left and its move per frame.
  int dragFramesLeft_ = 0;
  Vector2 dragAt_;
  Vector2 dragStep_;
  bool saidNothingToPlay_ = false;
  // Taps of the present's button for the present due now (a few, when no video comes).
  int presentTaps_ = 0;
  int welcomeGiftTries_ = 0;
  // The armory visit: the hub visit it belongs to (its loader: a handle, so a later hub's
  // loader is never taken for this one's), its step, the item chosen and its level
  // before the purchase, the turret a bought weapon goes on, taps left before it gives up.
  struct ArmoryVisit {
    Ref<Loader> hub;
    int step = 0;
    Ref<DescriptionStorer> item;
    int levelBefore = 0;
    int currencyBefore = 0;
    int weapon = -1;
    int turret = -1;
    int tapsLeft = 0;
    int framesWaited = 0;
    int price = 0;  // the price the board showed
    int boughtThisVisit = 0;
    int refits = 0;
    int droneTaps = 0;
    bool livesBought = false;
    int hull = -1;  // the owned hull it puts on, by model number
    int hullDrags = 0;
  };
  ArmoryVisit armory_;
  // The tour of the hub's boards: its hub (a handle, as for the armory), its step, the frames
  // spent on it, and the ship row a drag of the list watches with where it was before.
  struct HubTour {
    Ref<Loader> hub;
    int step = 0;
    int framesOnStep = 0;
    Ref<GameObject> row;
    float rowBefore = 0;
    bool dragged = false;
    bool askedBoard = false;
    int turret = -1;
    int switchTaps = 0;  // taps on the sound switch of the step under way
    int boardDrags = 0;  // drags up that brought the flown hull's row into view, undone after
  };
  HubTour tour_;
  // The loader of the hub loaded now (empty in a run): found once per hub.
  Ref<Loader> hub_;
  double lookAgainAt_ = 0;  // engine real time of the next search for targets and pickups
};
