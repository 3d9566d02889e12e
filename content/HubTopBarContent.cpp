// "UIBase": the top bar (name, currency A with a place for every digit it can reach, lives,
// the currency C gauge, level and clover), the sound switches, the welcome-back board and
// the missing-name warning.
#include "content/HubPanels.h"
#include "content/UiLayout.h"
#include "core/DigitSprite.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/OverlayAttachment.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace HubPanels {
namespace {

using UiLayout::AddPicture;
using UiLayout::Place;

// The most digits a currency can show: a saturated int has ten.
constexpr int kCurrencyPlaces = 10;
// The welcome gift's bursts draw this sequence every time they play.
constexpr uint32_t kWelcomeBurstSeed = 0x61F7;
constexpr float kBarHeight = 200;

// Places the number does not fill stay empty.
DigitSprite* AddCurrency(const std::string& name, GameObject* parent, const Vector2& offset) {
  return UiLayout::AddDigitRow(name, parent, {0, 0.5f}, offset, kCurrencyPlaces, {30, 44}, Color(1, 1, 1, 0));
}

void AddSoundSwitches(UIManager& ui, GameObject* panel) {
  GameObject* group = Place("SoundButtons", panel, {1, 1}, {-150, -260}, {250, 110});
  ui.soundButtonsGO = group;
  Button* music = AddControllerButton(ui, "MusicButton", group, {0, 0.5f}, {60, 0}, {100, 100}, "HubMusicOn", "OnClickMusic");
  Button* sound = AddControllerButton(ui, "SoundButton", group, {1, 0.5f}, {-60, 0}, {100, 100}, "HubSoundOn", "OnCickStopSound");
  UiLayout::AddLine(Place("Label", music->gameObject(), {0.5f, 0.5f}, {0, 0}, {100, 60}), "LINE_HUB_MUSIC", 22);
  UiLayout::AddLine(Place("Label", sound->gameObject(), {0.5f, 0.5f}, {0, 0}, {100, 60}), "LINE_HUB_SOUND", 22);
  ui.soundButtonsImage = {music->GetComponent<Image>(), sound->GetComponent<Image>()};
}

void AddWelcomeBack(UIManager& ui, GameObject* panel) {
  GameObject* board = Place("WelcomeBackBoard", panel, {0.5f, 0.5f}, {0, 200}, {820, 360});
  UiLayout::AddPicture(board, "HubPanel");
  UiLayout::AddLine(Place("Title", board, {0.5f, 1}, {0, -100}, {760, 140}), "LINE_WELCOME_BACK", 40);
  AddPicture(Place("Icon", board, {0.5f, 0}, {-170, 90}, {60, 60}), "HudResourceA");
  ui.welcomeBackNumber = AddLabel("Number", board, {0.5f, 0}, {40, 90}, {420, 90}, 60);
  board->SetActive(false);
  ui.welcomeBackBoard = board;
}

}  // namespace

void BuildTopBar(UIManager& ui, GameObject* panel) {
  GameObject* bar = Place("UpBar", panel, {0.5f, 1}, {0, -kBarHeight / 2}, {1080, kBarHeight});
  AddPicture(bar, "HubTopBar");
  auto* animator = bar->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController("UpBar");
  ui.UpBarAnimator = animator;

  // Left: the level badge with its gauge, the name under it.
  GameObject* level = Place("LevelGroup", bar, {0, 1}, {90, -70}, {120, 120});
  AddPicture(level, "HubLevelBadge");
  ui.playerLevel = AddLabel("LevelText", level, {0.5f, 0.5f}, {0, 0}, {120, 80}, 46, "01");
  GameObject* levelGauge = Place("LevelGauge", level, {0.5f, 0}, {0, -12}, {120, 14});
  AddPicture(levelGauge, "HudGaugeBack");
  Image* levelFill = AddPicture(UiLayout::Fill("Fill", levelGauge), "HubLevelFill");
  levelFill->SetFillAmount(0);
  ui.playerLevelPercentageGauge = levelFill;
  // The player's name, as typed (never read as tags), on one line that ends before the lives.
  ui.playerNameText = AddLabel("PlayerName", bar, {0, 0}, {kNameX, kNameY + kBarHeight}, {kNameWidth, kNameHeight}, 34);
  ui.playerNameText->SetSupportRichText(false);
  ui.playerNameText->SetFitOnOneLine(true);

  // Middle: currency A (the icon tells the display shown), the second display beside it.
  GameObject* money = Place("Currency", bar, {0, 1}, {560, -60}, {400, 80});
  ui.upBarCurrencyImage = AddPicture(Place("CurrencyIcon", money, {0, 0.5f}, {20, 0}, {50, 50}), "HudResourceA");
  ui.upBarCurrencyReflect = AddPicture(Place("CurrencyReflect", money, {0, 0.5f}, {20, 0}, {30, 30}), "HubReflect");
  ui.upBarCurrencyReflect->SetColor(ui.currencyColor[0]);
  // The welcome gift's bursts: each copy plays once over the top bar, where it was made.
  ui.resAPSOnBuy_1Burst = AddCurrencySparks("WelcomeBurst");
  ui.resAPSOnBuy_1Burst_ = AddCurrencySparks("WelcomeBurstLeft");
  for (ParticleSystem* burst : {ui.resAPSOnBuy_1Burst.get(), ui.resAPSOnBuy_1Burst_.get()}) {
    burst->randomSeed = kWelcomeBurstSeed;  // a decoration takes no seed from the systems of play
    burst->GetComponent<OverlayAttachment>()->followPanel = false;
  }
  DigitSprite* currencyA = AddCurrency("MainCurrency0", money, {205, 0});
  DigitSprite* second = AddCurrency("MainCurrency1", money, {205, 0});
  second->gameObject()->SetActive(false);
  ui.mainCurrency = {currencyA, second};

  // Lives: a tap opens the life shop.
  Button* lives = AddControllerButton(ui, "LifeButton", bar, {0, 0}, {440, 45}, {200, 64}, "HubChip", "OnClickLifeShop");
  AddPicture(Place("Heart", lives->gameObject(), {0, 0.5f}, {32, 0}, {44, 44}), "HudHeart");
  ui.lifeCounterText = AddLabel("LifeCounter", lives->gameObject(), {0.5f, 0.5f}, {20, 0}, {130, 60}, 34, "0");

  // Currency C from level 3: gauge and amount.
  GameObject* graviton = Place("GravitonGauge", bar, {0, 0}, {700, 45}, {220, 56});
  AddPicture(graviton, "HudGaugeBack");
  ui.currencyGauge = AddPicture(UiLayout::Fill("Fill", graviton), "HubGravitonFill");
  ui.currencyCAmount = AddLabel("Amount", graviton, {0.5f, 0.5f}, {0, 0}, {200, 56}, 32, "0");
  ui.gravitonGauge = graviton;
  graviton->SetActive(false);

  // Right: the clover while one is held.
  GameObject* clover = Place("Clover", bar, {1, 1}, {-70, -70}, {80, 80});
  AddPicture(clover, "HudClover");
  clover->SetActive(false);
  ui.cloverGO = clover;

  AddSoundSwitches(ui, panel);
  AddWelcomeBack(ui, panel);

  GameObject* warning = Place("NameWarning", panel, {0, 1}, {290, -240}, {520, 56});
  AddPicture(warning, "HubWarning");
  UiLayout::AddLine(Place("Text", warning, {0.5f, 0.5f}, {0, 0}, {500, 56}), "LINE_ENTER_NAME", 28);
  warning->SetActive(false);
  ui.databaseErrorNameGO = warning;
}

}  // namespace HubPanels
