// The hub's interface controller: every named hub panel is opened through it, and it keeps
// the top bar, badges, help popups, life shop, swipe menus, sound switches and the star map's
// mission choice and launch in step with the save.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/GameVersion.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"
#include "run/MissionType.h"

class ParticleSystem;
class Animator;
class ButtonParameter;
class DescriptionBoardScript;
class ChestObjectScript;
class CollectionBonusPanel;
class CorvPanelScript;
class DescriptionStorer;
class GameOverPanelScript;
class LootRevealScript;
class Button;
class DigitSprite;
class Image;
class MapButtonScript;
class MapRecapScript;
class StarMap_MenuScript;
class SwipeMenuScript;
class Text;
class WeaponButtonScript;

class UIManager : public Component {
  GAME_COMPONENT(UIManager)
public:
  // The hub's controller: the first one created; a later copy destroys its object. Empty
  // outside the hub.
  static inline Ref<UIManager> instance;
  // A new player (no talent string yet): the interface asks for a name once.
  static inline bool firstLoad = false;
  // The player has no name; the name entry clears it.
  static inline bool playerShouldRename = false;
  // Set when the player should be asked for a rating (the rating request reads it).
  static inline bool shouldCallRating = false;

  // The life shop's offers: lives added and their price in currency A.
  static constexpr int kLifeOffers[3] = {1, 10, 20};
  static constexpr int kLifePrices[3] = {200, 1500, 2500};
  // The most bonus lives a player can hold.
  static constexpr int kMaxLives = 999;
  // What a Run or Infinity launch costs in currency C.
  static constexpr int kRunCost = 30;

  // The build's version text, compared with the web service's.
  std::string currentVersion = std::to_string(kGameBuildVersion);
  // The scene object "Canvas".
  Ref<GameObject> mainCanvas;
  // Locked briefly by CallLockMainMenusButtons.
  std::vector<Ref<Button>> mainMenusButton;
  // The open armory sub-menu or board ("Custom", "SelectWeapon", ...), or empty.
  std::string currentlyOpen;

  // --- top bar ---
  Ref<Animator> UpBarAnimator;
  Ref<Text> playerNameText;
  Ref<GameObject> cloverGO;
  // 0 shows currency A; 1 a second display.
  std::vector<Ref<DigitSprite>> mainCurrency;
  int currentCurrency = 0;
  Ref<Image> upBarCurrencyImage;
  Ref<Image> upBarCurrencyReflect;
  // The welcome gift's two bursts over the currency A display (IdleGameManager::CallWelcomePackage).
  Ref<ParticleSystem> resAPSOnBuy_1Burst, resAPSOnBuy_1Burst_;
  std::vector<std::string> currencySprites;
  std::vector<Color> currencyColor;
  Ref<Text> lifeCounterText;
  Ref<Text> currencyCAmount;
  Ref<Image> currencyGauge;
  Ref<GameObject> gravitonGauge;
  // 0 normal, 1 unlimited.
  std::vector<std::string> gravitonSprites;
  Ref<Text> playerLevel;
  Ref<Image> playerLevelPercentageGauge;

  // --- sound switches: images 0 music, 1 sounds; sprites music on/off, sound on/off ---
  Ref<GameObject> soundButtonsGO;
  std::vector<Ref<Image>> soundButtonsImage;
  std::vector<std::string> soundButtonsSpriteTab;

  // --- scene selection ---
  Ref<Button> sceneSelectButton;
  Ref<Text> sceneSelectText;
  Ref<GameObject> triMenuGO;

  // --- swipe: 0 ship skins, 2 leaderboard, 3 zone list ---
  std::vector<Ref<SwipeMenuScript>> swipeMenus;
  Ref<SwipeMenuScript> currentSwipeMenu;
  bool allowSwipe = false;

  // Sixteen badge objects.
  std::vector<Ref<GameObject>> newsIconGO;
  // The help entries of "Canvas_Help", one object per entry.
  std::vector<Ref<GameObject>> helpEntries;

  // --- life shop, welcome back, old-save conversion, name warning, game over ---
  std::vector<Ref<Button>> lifeShopButtons;
  Ref<GameObject> lifeShopCounterAnim;
  Ref<GameObject> welcomeBackBoard;
  Ref<Text> welcomeBackNumber;
  Ref<Text> oldResA, newResA, oldResB, newResB, newResAll;
  Ref<GameObject> databaseErrorNameGO;
  // The game-over panel's object (its animator is rebound at the end of the loading).
  Ref<GameObject> gameOverPanelScriptGO;
  // --- Rating request (hub_ui/UIManagerRating.cpp) ---
  // The game's page in the platform's application store (a setting, data/links.json).
  static inline std::string storePageURL;
  // Clears the pending request and, unless the player has rated already, shows help 14.
  static void CallRating();
  // The request's button (help entry 14): rated, the help closed, the store page opened.
  void ReviewAndroid();
  // --- end of the rating request ---

  // Draws a leaderboard reply into the leaderboard's lines (hub_ui/RankingBoard).
  static void UpdateLeaderBoardDisplay(const std::string& stringToParse);

  // Sprites of the digits 0 to 9, by digit.
  std::vector<std::string> digitSprites;
  // The leaderboard's rows.
  std::vector<std::string> rankingData = std::vector<std::string>(10);

  // --- scene colours and selection sprites (0 owned, 1 equipped, 2 locked) ---
  Color baseColor = Color(0.16f, 0.22f, 0.36f, 1);
  Color selectedColor = Color(1, 0.78f, 0.2f, 1);
  Color lockColor = Color(0.4f, 0.4f, 0.45f, 1);
  Color validatedColor = Color(0.35f, 0.85f, 0.45f, 1);
  Color validatedMediumColor = Color(0.3f, 0.6f, 1, 1);
  Color validatedHardColor = Color(0.85f, 0.35f, 0.95f, 1);
  std::vector<std::string> selectIcons;

  // Money-sound counters of the game-over count-ups.
  int playMoneySound01 = 0;
  int playMoneySound02 = 0;
  int playMoneySound03 = 0;

  // --- mission choice and launch ---
  Ref<Button> toBattleButton;
  Ref<Text> textSceneGo;
  Ref<MapRecapScript> mapRecapGO;
  Ref<StarMap_MenuScript> starMapScript;
  Ref<GameObject> loadingScreen;

  void Awake() override;
  // The per-frame swipe.
  void Update() override;

  // --- start-up ---
  void LoadUserInterface();
  void UpdateUserInterface();
  void LateInterfaceUpdate();
  void LateRebind();
  void RebindUpbar();

  // --- panels ---
  // Opens a registered panel with its companions, closes the others (unless it leaves them)
  // and fits the top bar, swipe and scene button to it. An unknown name changes nothing.
  void OpenCanvas(const std::string& canvasNameToOpen);
  void SwitchMainResources(int newRes);
  void ResetCameraPosition(bool shouldReset);
  void ResetCurrentlyOpen();

  // --- top bar ---
  // Adds resA to currency A (resC is not used) and redraws currency, lives and currency C.
  void UpdateRessources(int resA, int resC);
  void UpdatePlayerLevelGraphics(int level, float percentToShow);
  // The level as the top bar writes it: "MAX" at 11, two digits below 10.
  static std::string LevelText(int level);
  // Hours, ":" and the two-digit minutes counted up by one ("0:01" for 0 s).
  static std::string GetTimerText(int timerToShow);

  // --- badges and help ---
  void DisplayNewIcon(bool display, int numberToHide);
  void CallHelp(int helpNB);
  void CloseHelp();
  void CallPanelResConversion(int oldA, int newA, int oldB, int newB, int newTotal);

  // --- life shop ---
  void OnClickLifeShop();
  void UpdateLifeShopPanel();
  void LifeBuyButton(int buttonNumber);
  bool CheckResLife(int resNumber);
  // Whether an offer can be bought now: affordable, and its lives fit under the cap.
  static bool LifeOfferUsable(int offer);

  // --- timed pieces ---
  void OpenWelcomeBack(int numberToShow);
  Task WelcomeBackRoutine(int numberToShow);
  void CallLockMainMenusButtons();
  Task LockMenusButtonRoutine();
  // A debug handler: no shipped control is bound to it.
  void CheatCode();

  // --- shared widgets ---
  void SetSwipeGoal(bool isTop);
  void OnClickMusic();
  void OnCickStopSound();
  void CallAudioButton01();
  void CallAudioButton02();
  void CallAudioButton03();
  void CallAudioButton04();
  void CallAudioButton05();
  void CallAudioButton06();
  void CallAudioButton07();
  void CallMoneySound(int soundInt);

  // --- mission choice and launch ---
  void OpenZoneSelection();
  void ToBattleButtonState(bool state);
  void ResetMapRecap();
  void UpdateMapRecap(int missionType);
  void ResetDailyTimer();
  void SetMissionRun(MapButtonScript* mapButtToCheck);
  void SetMissionInfinity(MapButtonScript* mapButtToCheck);
  void SetMissionDaily(MapButtonScript* mapButtToCheck);
  void SetMissionObj(MapButtonScript* mapButtToCheck);
  void SetMissionObjDiff(int _requestDiff);
  void SetMissionTuto();
  // Bound forms taking the button's object.
  void SetMissionRunFrom(GameObject* button);
  void SetMissionInfinityFrom(GameObject* button);
  void SetMissionDailyFrom(GameObject* button);
  void SetMissionObjFrom(GameObject* button);
  void LoadArcadeMode();
  // Whether the current choice may be launched: a Run or Infinity mission needs 30 of
  // currency C unless it is unlimited.
  static bool CanPayRun(MissionType type);
  Task ArcadeModeLoadRoutine();
  // Whether a launch is on its way.
  bool launching() const { return launch_.Running(); }

  // --- the hub's later boards (their issues make them real) ---
  static void UpdateChallengesInterface();
  static void CallNewGoChall(bool show);
  void OpenInputNameCanvas();
  // ===== game-over panel and reward chests (begin) =====
  // The panel's script, its five chests in display order, their holder and backing panel.
  Ref<GameOverPanelScript> gameOverPanel;
  std::vector<Ref<ChestObjectScript>> chestGOArray;
  Ref<GameObject> chestObjectContainerGO;
  Ref<GameObject> chestPanelBack;
  // The loot token's template (made under the "GameOver" panel).
  Ref<GameObject> lootTokenTemplate;
  // The loot of each chest waiting to be granted.
  std::vector<std::vector<std::string>> currentChestLootList;

  // Opens the game-over panel with a finished run's results and its chests; the loot is
  // granted at once unless the chests wait for a video.
  void GameOverInterface(const std::string& screenType, const std::string& zoneName, int distance, int gatheredOre,
                         int totalOresSpawned, int killedEnemies, int bossesKilled, int bossesSpawned, int collectedA,
                         int score, const std::vector<int>& grades, bool newBest);
  // The loot of the filled slots in order; the backing panel moves to centre the row.
  std::vector<std::vector<std::string>> GetChestList(const std::array<int, 5>& providedChestLootArray);
  void ChestObjectCreation(const std::vector<std::vector<std::string>>& lootList,
                           const std::array<int, 5>& providedChestLootArray);
  void GainLootFromChestList(const std::vector<std::vector<std::string>>& lootList);
  // Each code's catalogue entry is upgraded, followed by the level's update with its gifts.
  void ProvideLootForChest(const std::vector<std::string>& lootList);
  LootRevealScript* CreateLootObject(const std::string& talentName);
  // Where a loot token lands: outside the chests' and texts' area.
  static Vector2 LootTokenPosition();
  // The drawn place on the panel: as drawn on a screen held sideways, turned onto the tall
  // board on an upright one.
  static Vector2 LootTokenPlace(const Vector2& drawn, bool upright);
  void OnClickShowRewardedAd();
  // The chests' video was rewarded and closed: the chests open and the loot is granted.
  void CallCloseAdPanel();
  // Continue: the chests go, the run's counters go to the lifetime statistics, the tally is
  // reset, the pending loot is dropped, the adverts are made ready for the next run.
  void OnClickGameOverClose();
  // Whether the game-over panel is open and not yet closed.
  bool GameOverPanelOpen() const { return gameOverOpen_; }
  // The run's counters of an open panel go to the lifetime statistics and the tally is reset,
  // once per panel, at its close.
  void SettleGameOverCounters();
  // Whether an opened panel's counters are still to be settled (a save meanwhile writes them
  // without settling them).
  bool GameOverCountersPending() const { return !gameOverSettled_; }
  // A video that was asked for could not be shown, or was closed without its reward: the
  // chests' panel lets the player go on (Continue appears, the loot stays ungranted), the
  // present's button can be pressed again. `adsType` is 0 for the chests, 1 the present.
  void CallAdNotShown(int adsType);
  // ===== game-over panel and reward chests (end) =====
  // Opens the level-up board at a level.
  void CallLevelUpPanel(int level);
  // ===== armory: description board, talents, turret weapons (hub_ui/UIManagerArmory.cpp) =====
  // One turret button per possible turret, and one weapon-list button (a description panel)
  // per weapon in weapon-number order ("Bolter" 0 to "Beam" 7).
  std::vector<Ref<WeaponButtonScript>> listOfTurretButton;
  std::vector<Ref<DescriptionStorer>> listOfWeaponSelecButton;
  // The tech menu's drone button and its "unlocked at level 2" line.
  Ref<Button> droneMenuButton;
  Ref<GameObject> droneTextUnlock;
  Ref<DescriptionBoardScript> descriptionBoardGO;
  // The description panel whose board is open; the buy buttons act on it.
  Ref<DescriptionStorer> lastDescriptionClicked;
  // The turret being edited, counted from 0.
  int currentTurretSelected = 0;
  // The model last picked in a skin list (ship or drone); set by the hangar's lists.
  int newDroneSkinBought = 0;

  void OpenArmementMenu();
  // The drone button waits for player level 2.
  void OpenTechMenu();
  // The pressed talent button's board.
  void OnClickTalentButton();
  // Buys the next level of the open board's entry: 1 when the board has two entries and
  // the button number is 0, else entry 0.
  void OnClickBuyButton(int buyButtonNumber);
  // The camera zooms on the ship; the turret line shows when the zoom ends, or at once when
  // the camera is there already.
  void WeaponListZoomInAnimation();
  // Shows the weapon selection once the camera's weapon zoom has ended.
  void WeaponSelectionInterfaceDisplay();
  // The weapon list of the pressed turret button (or of the turret last edited).
  void OpenWeaponListCanvas();
  // Fits a weapon to the turret being edited.
  void Select_Weapon(const std::string& weaponName);
  void ReloadTurretsButton();
  // The description panel, or the catalogue entry, of the control just pressed, or null.
  DescriptionStorer* SaveLastDescriptionStorerClicked();
  ButtonParameter* SaveLastButtonParameterClicked();
  // Shows a description panel's board; refresh type 0 a first display, 1 after a purchase,
  // 2 a skin. Without a panel: "Still no ButtonParameter preSelected.".
  void DisplayDescription(DescriptionStorer* descToShow, int refreshType);
  // One button per turret, highest turret first, alternating left and right, each joined to
  // its turret by three segments.
  void DisplayTurretList();
  // ===== armory (end) =====
  // ===== ship and drone customisation (hub_ui/UIManagerCustom.cpp) =====
  // The skin lists' buttons, one per ship model and per drone model in model-number order;
  // each panel's images: 0 the model's picture, 1 a frame, 2 a status icon.
  std::vector<Ref<DescriptionStorer>> spaceShipSkinButton;
  std::vector<Ref<DescriptionStorer>> droneSkinButton;
  // The category buttons' pictures: 0 the ship list's, 1 the drone list's.
  std::vector<Ref<Image>> skinCategImage;
  // The picture on the drone panel's button of the drone models.
  Ref<Image> droneSkinMenu;
  // The list an equip applies to: 0 ship models, 1 drone models.
  int currentSkinToApply = 0;
  Ref<CollectionBonusPanel> collecBonusGO;
  Ref<CorvPanelScript> corvPanelGO;

  // The hangar ("Custom") with the equipped ship and drone pictures and the collection bonus.
  void OpenCustomCanvas();
  // The camera zooms on the ship and the hangar follows when the zoom ends; nothing while
  // the hangar is open already. The argument is not used.
  void CameraSoftZoom(bool inOut);
  // Opens a skin list: 0 the ship models, 1 the drone models.
  void OnClickSkinMenu(int currentSelectedSkinMenu);
  // A skin button: the model is picked and its description board shown.
  void OnClickSelectSkin(int skinNumber);
  // The board's equip button: applies the model last picked to the list of its entry.
  void OnClickEquipSkin();
  // Applies a model to the list `currentSkinToApply` names (0 ships, 1 drones).
  void ChangeSkin(int skinToApply);
  // A drone model button: both drone kinds take the model at once.
  void OnClickSelectDrone(int droneNumber);
  void CloseCorvetteMenu();
  // Redraw a skin list: owned, equipped (`skinToSelect`) and locked models.
  void RefreshSpaceShipSkins(int skinToSelect);
  void RefreshDroneSkins(int skinToSelect);
  void AdaptBonusCollectionUI();
  // The drone panel ("BreachDrone") with its slot gauge.
  void OpenDronesTechMenu();
  void UpdateDroneIconMenu();
  // Redraws the drone panel's slot gauge.
  void OpenCorvPanel();
  // The drone panel's buttons, by kind "Attack" or "Shield".
  void OnClickAddDrone(const std::string& droneType);
  void OnClickDeleteDrone(const std::string& droneType);
  // ===== customisation (end) =====

  // ===== hourly present (hub_ui/UIManagerPresent.cpp) =====
  // The present's button in the base view, its picture (sprite 0 with adverts switched off,
  // 1 otherwise), its countdown or "BONUS!", its notification dots, and the claim button a
  // watched video shows.
  Ref<Button> presentButton;
  Ref<Image> presentButtonImage;
  std::vector<std::string> presentIconSprites;
  Ref<Text> presentTextCountDown;
  std::vector<Ref<GameObject>> smallNotifGO;
  Ref<Button> claimButton;
  // The present's five chests, all of rarity 1.
  static constexpr std::array<int, 5> kPresentChests = {1, 1, 1, 1, 1};

  // The hub clock's present check: due ("BONUS!", the button can be pressed) or not yet
  // (the time left until it is).
  void AdaptPresentNotification(bool state);
  // The present's button: a video is asked for (none with adverts switched off) whose reward
  // shows the claim button.
  void OnClickBonusChestAd();
  // Shows or hides the present's claim button.
  void ClaimButtonState(bool state);
  // The claim button: the present is taken.
  void SucceedPresent();
  // The present: the hour starts again, and the game-over panel opens with five chests whose
  // loot is granted at once.
  void SpawnChest();
  // The welcome gift's button in the base view, shown until the save has had the gift; a tap
  // gives it through the hub controller (IdleGameManager::CallWelcomePackage), once a save.
  Ref<Button> welcomeGiftButton;
  void OnClickWelcomeGift();
  // Shows the welcome gift's button while the save has not had the gift.
  void ShowWelcomeGiftButton();
  // Whether the game-over panel shows the present rather than a run's results.
  bool PresentPanelOpen() const { return gameOverOpen_ && presentShown_; }
  // ===== hourly present (end) =====

  // --- The web client's calls still to come (recorded) ---
  std::string ReadVersion() const { return currentVersion; }

private:
  void ShowTopBarName();
  // The list the finger scrolls while panel `name` is the one shown on top: the ship models,
  // the leaderboard or the star map; none for any other panel.
  void UseSwipeOf(const std::string& name);
  // The recap's text for a locked mission: the first prerequisite not met.
  static std::string LockedMissionText(const MapButtonScript& button);
  void ChooseLocked(MapButtonScript& button, int recapType);
  // The present's video was not shown or not watched to its reward.
  void PresentAdNotShown();

  TaskHandle launch_;
  bool gameOverOpen_ = false;
  bool gameOverSettled_ = true;
  // The open game-over panel shows the present.
  bool presentShown_ = false;
};
