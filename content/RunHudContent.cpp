#include "content/RunHudContent.h"

#include <cctype>

#include <string>

#include "content/UiLayout.h"
#include "core/DigitSprite.h"
#include "core/GaugeSprite.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/ArcadeUIManager.h"
#include "run/HealthBarScript.h"

namespace RunHudContent {
namespace {

using UiLayout::AddPicture;
using UiLayout::Place;
using UiLayout::Upright;

// Anchors of the screen's corners and edges.
const Vector2 kTopLeft(0, 1), kTop(0.5f, 1), kTopRight(1, 1), kLeft(0, 0.5f), kCentre(0.5f, 0.5f),
    kBottomLeft(0, 0), kBottom(0.5f, 0), kBottomRight(1, 0);

// A counter of `places` digit images, units on the right.
DigitSprite* AddCounter(const std::string& name, GameObject* parent, const Vector2& anchor, const Vector2& offset,
                        int places, float digitHeight) {
  const float width = digitHeight * 0.7f;
  GameObject* object = Place(name, parent, anchor, offset, Vector2(width * places, digitHeight));
  auto* counter = object->AddComponent<DigitSprite>();
  for (int i = 0; i < places; ++i) {
    GameObject* place = Place("Digit" + std::to_string(i), object, kCentre,
                              Vector2(width * ((places - 1) / 2.0f - i), 0), Vector2(width * 0.9f, digitHeight));
    counter->childDigit.push_back(AddPicture(place, "Digit_0"));
  }
  return counter;
}

// An interface gauge: a background and a fill image filled from the left.
GaugeSprite* AddGauge(const std::string& name, GameObject* parent, const Vector2& anchor, const Vector2& offset,
                      const Vector2& size, const std::string& fillSprite) {
  GameObject* object = Place(name, parent, anchor, offset, size);
  AddPicture(object, "HudGaugeBack");
  auto* gauge = object->AddComponent<GaugeSprite>();
  gauge->fill = AddPicture(UiLayout::Fill("Fill", object), fillSprite);
  gauge->isUIGauge = true;
  return gauge;
}

// A square button drawn with `sprite`.
GameObject* AddButton(const std::string& name, GameObject* parent, const Vector2& anchor, const Vector2& offset,
                      float size, const std::string& sprite) {
  return UiLayout::AddButton(name, parent, anchor, offset, Vector2(size, size), sprite)->gameObject();
}

// A label whose text the display sets while the run plays.
Text* AddLabel(const std::string& name, GameObject* parent, int fontSize) {
  auto* label = UiLayout::Fill(name, parent)->AddComponent<Text>();
  label->SetFontSize(fontSize);
  return label;
}

void AddCountersAndGauges(ArcadeUIManager& display, GameObject* hud) {
  // Top left: life, then the special gauge under it.
  AddPicture(Place("HealthIcon", hud, kTopLeft, Vector2(40, -40), Vector2(44, 44)), "HudHeart");
  display.healthBarGauge = AddGauge("HealthBar_Object", hud, kTopLeft, Vector2(200, -40), Vector2(260, 26), "HudHealthFill");
  AddGauge("UltraBeamBar_Object", hud, kTopLeft, Vector2(200, -80), Vector2(260, 18), "HudBeamFill");
  // Top centre: score, the distance under it; top right: currency A.
  // The score and the combo give a small shake each time they rise.
  AddCounter("Score_Object", hud, kTop, Vector2(0, -40), 7, 44)->gameObject()->AddComponent<Animator>()
      ->SetRuntimeAnimatorController("CounterBump");
  AddCounter("Distance_Object", hud, kTop, Vector2(0, -90), 5, 26);
  // Upright, the top line is narrow: currency A and the chests go a line lower, right.
  AddPicture(Upright(Place("ResourceAIcon", hud, kTopRight, Vector2(-400, -40), Vector2(34, 34)), kTopRight,
                   Vector2(-300, -150)),
           "HudResourceA");
  Upright(AddCounter("ResourceA_Object", hud, kTopRight, Vector2(-310, -40), 5, 32)->gameObject(), kTopRight,
          Vector2(-210, -150));
  // Left middle: the combo and its timer.
  AddCounter("Combo_Object", hud, kLeft, Vector2(90, 60), 3, 52)->gameObject()->AddComponent<Animator>()
      ->SetRuntimeAnimatorController("CounterBump");
  AddPicture(Place("TimerCombo", hud, kLeft, Vector2(90, 20), Vector2(120, 10)), "HudComboTimer");

  // The five chests found in the run, top right under currency A (the pause control is in the corner).
  for (int i = 0; i < 5; ++i) {
    GameObject* chest = Upright(Place("ChestIcon" + std::to_string(i), hud, kTopRight,
                                      Vector2(-400 + 44.0f * i, -90), Vector2(36, 30)),
                                kTopRight, Vector2(-300 + 44.0f * i, -200));
    AddPicture(chest, "HudChest");
    display.chestsIconsToColor.push_back(chest);
  }
}

void AddPhaseIndicator(ArcadeUIManager& display, GameObject* hud) {
  GameObject* indicator = Place("PhaseIndicator", hud, kBottom, Vector2(0, 50), Vector2(320, 50));
  static const char* kSigns[3] = {"IndicReady", "IndicAiming", "IndicFiring"};
  for (int i = 0; i < 3; ++i) {
    GameObject* sign = Place(kSigns[i], indicator, kLeft, Vector2(24, 0), Vector2(40, 40));
    AddPicture(sign, kSigns[i]);
    display.indicGOs[i] = sign->AddComponent<Animator>();
  }
  display.phaseIndicText = AddLabel("PhaseText", indicator, 26);
}

void AddBonuses(ArcadeUIManager& display, GameObject* hud) {
  // The elite bonus buttons, by number, along the right edge; each has its icon and a glow.
  static const char* kBonuses[7] = {"Shield", "Chain", "Damage", "Drone", "Bomb", "Heal", "Special"};
  for (int i = 0; i < 7; ++i) {
    const std::string bonus = kBonuses[i];
    // The holder shows and hides; its first child is pressed (the run controller binds it).
    // Sideways, two columns on the right; upright, one line above the phase indicator, in
    // reach of the thumbs.
    GameObject* holder = Upright(Place("EliteButton_" + bonus, hud, kBottomRight,
                                       Vector2(-70 - 110.0f * (i / 4), 130 + 105.0f * (i % 4)), Vector2(96, 96)),
                                 kBottom, Vector2(110.0f * (i - 3), 170));
    GameObject* button = AddButton("Press", holder, kCentre, Vector2(0, 0), 96, "EliteButton_" + bonus);
    AddPicture(Place("Icon", button, kCentre, Vector2(0, 0), Vector2(56, 56)), "BonusIcon_" + bonus);
    // The offered bonus says which it is under its icon.
    std::string code = "LINE_BONUS_" + bonus;
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    UiLayout::AddLine(Place("Name", holder, kBottom, Vector2(0, -14), Vector2(110, 28)), code, 22);
    Place("Glow", holder, kCentre, Vector2(0, 0), Vector2(96, 96))->AddComponent<Animator>();
    holder->SetActive(false);
    display.EliteButtonBonus.push_back(holder);
    if (i < 4) {
      display.listOfBonusIcons.push_back("BonusIcon_" + bonus);
      display.listOfBonusTextSprite.push_back("BonusBanner_" + bonus);
      display.listOfBonusTextCodes.push_back(code);
    }
  }
  // The two slots of running bonuses, under the gauges: icon, then the timer with its countdown.
  for (int slot = 0; slot < 2; ++slot) {
    GameObject* ui = Place(slot == 0 ? "CurrentActiveBonus_GO" : "CurrentActiveBonus2_GO", hud, kTopLeft,
                           Vector2(50 + 70.0f * slot, -140), Vector2(60, 60));
    AddPicture(Place("Icon", ui, kCentre, Vector2(0, 0), Vector2(50, 50)), "BonusIcon_Shield");
    GameObject* timer = Place("Timer", ui, kBottom, Vector2(0, -8), Vector2(60, 8));
    AddPicture(Place("Back", timer, kCentre, Vector2(0, 0), Vector2(60, 8)), "HudGaugeBack");
    AddPicture(Place("Countdown", timer, kCentre, Vector2(0, 0), Vector2(60, 8)), "HudBeamFill");
    // The running bonus's name, beside its icon.
    AddLabel("Name", Place("NameBox", ui, kBottom, Vector2(0, -26), Vector2(70, 22)), 16);
  }
  GameObject* banner = Place("BonusText_Object_Parent", hud, kCentre, Vector2(0, 140), Vector2(420, 70));
  GameObject* bannerBar = Place("BonusText_Object", banner, kCentre, Vector2(0, 0), Vector2(420, 70));
  AddPicture(bannerBar, "BonusBanner_Shield");
  AddLabel("Name", bannerBar, 40);
}

void AddBannersAndOverlays(GameObject* hud) {
  // The biome banner: its name on child 3, over a bar and two end caps.
  GameObject* biome = Place("BiomeTextBar", hud, kCentre, Vector2(0, 60), Vector2(560, 80));
  AddPicture(UiLayout::Fill("Bar", biome), "HudBanner");
  AddPicture(Place("CapLeft", biome, kLeft, Vector2(0, 0), Vector2(30, 80)), "HudBannerCap");
  AddPicture(Place("CapRight", biome, Vector2(1, 0.5f), Vector2(0, 0), Vector2(30, 80)), "HudBannerCap");
  AddLabel("BiomeName", biome, 36);
  GameObject* mission = Place("StartTextBar", hud, kCentre, Vector2(0, 60), Vector2(560, 80));
  AddPicture(UiLayout::Fill("Bar", mission), "HudBanner");
  UiLayout::AddLine(UiLayout::Fill("MissionStart", mission), "LINE_MISSION_START", 36);

  // On the right, above the elite bonus buttons, where the wall comes from.
  GameObject* warning = Place("WarningWall_GO", hud, Vector2(1, 0.5f), Vector2(-90, 150), Vector2(120, 120));
  AddPicture(warning, "WarningWall");
  // It pulses while shown and shrinks away at its end.
  warning->AddComponent<Animator>()->SetRuntimeAnimatorController("WarningWall");
  AddPicture(UiLayout::Fill("RedScreen_Object", hud), "RedScreen");

}

// The black bands of the firing view, top and bottom, under every other part of the display.
void AddBands(ArcadeUIManager& display, GameObject* hud) {
  GameObject* bands = UiLayout::Fill("BandeNoire_Object", hud);
  bands->AddComponent<Animator>()->SetRuntimeAnimatorController("BandeNoire");
  AddPicture(Place("BandTop", bands, kTop, Vector2(0, -30), Vector2(4000, 60)), "BandeNoire");
  AddPicture(Place("BandBottom", bands, kBottom, Vector2(0, 30), Vector2(4000, 60)), "BandeNoire");
  display.bandeNoireGO = bands;
}

// Bottom left: the in-run boosts, a row of round arrows under a "Boost" label, shown by the level
// when a boost is offered (the run controller binds them). Their holder shows nothing itself and
// is left shown for the display to find; the buttons wait hidden. One per biome of a zone.
void AddBoostButtons(ArcadeUIManager& display, GameObject* hud) {
  constexpr int kBoostButtons = 5;
  // Upright, above the elite bonus buttons' line.
  GameObject* holder = Upright(Place("BoostButton_Object", hud, kBottomLeft, Vector2(300, 130), Vector2(560, 120)),
                               kBottomLeft, Vector2(300, 310));
  for (int i = 0; i < kBoostButtons; ++i) {
    GameObject* button = AddButton("Boost" + std::to_string(i + 1), holder, kLeft, Vector2(55 + 112.0f * i, 0), 100,
                                   "BoostButton");
    AddPicture(Place("Arrow", button, kCentre, Vector2(4, 0), Vector2(46, 46)), "BoostArrow");
    if (i == 0) UiLayout::AddLine(Place("Label", button, kTop, Vector2(0, 30), Vector2(200, 50)), "LINE_BOOST_RUN", 36);
    button->SetActive(false);
    display.boostButtons.push_back(button);
  }
}

}  // namespace

const TemplateRegistration kHealthBarTemplate(kHealthBar, [] {
  GameObject* root = GameObject::Create(kHealthBar);
  GameObject* back = GameObject::Create("Background", root);
  back->transform().SetLocalPosition(Vector3(0, 0.8f, 0));
  back->AddComponent<SpriteRenderer>()->SetSprite("EnemyHealthBack");
  GameObject* fill = GameObject::Create("Fill", root);
  fill->transform().SetLocalPosition(Vector3(0, 0.8f, 0));
  fill->AddComponent<SpriteRenderer>()->SetSprite("EnemyHealthFill");
  auto* gauge = root->AddComponent<GaugeSprite>();
  gauge->inGameFill = &fill->transform();
  root->AddComponent<HealthBarScript>();
  return root;
});

void Add(ArcadeUIManager& display) {
  // Screen 0 shows the end of the run; screen 1 is the playing display.
  // Under the run's controls and the ultra-beam button.
  Canvas* end = UiLayout::AddOverlayCanvas("RunEndScreen", -1);
  Canvas* play = UiLayout::AddOverlayCanvas("RunPlayScreen", -1);
  display.subCanvas = {end, play};
  GameObject* hud = play->gameObject();
  AddBands(display, hud);
  AddCountersAndGauges(display, hud);
  AddPhaseIndicator(display, hud);
  AddBonuses(display, hud);
  AddBannersAndOverlays(hud);
  AddBoostButtons(display, hud);
  display.healthBarTemplate = Templates::Get(kHealthBar);
}

}  // namespace RunHudContent
