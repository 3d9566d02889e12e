// "GameOver": the finished run's panel with its result lines, objective marks, currency A
// and score, the bonus counters, the five reward chests, the video button and Continue, and
// the loot token that opened chests copy.
#include <string>

#include "content/HubPanels.h"
#include "content/UiLayout.h"
#include "core/DigitSprite.h"
#include "hub_ui/ChestObjectScript.h"
#include "hub_ui/GameOverPanelScript.h"
#include "hub_ui/LootRevealScript.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/OverlayAttachment.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace HubPanels {
namespace {

using UiLayout::AddPicture;
using UiLayout::Place;
using UiLayout::Upright;

constexpr int kBonusPlaces = 6;

// A bonus counter, `offset` from its panel's top left corner.
DigitSprite* AddCounter(const std::string& name, GameObject* parent, const Vector2& offset) {
  DigitSprite* counter =
      UiLayout::AddDigitRow(name, parent, {0, 1}, offset, kBonusPlaces, {28, 40}, Color(1, 1, 1, 0));
  GameObject* object = counter->gameObject();
  object->AddComponent<Animator>()->SetRuntimeAnimatorController("GameOverCounter");
  object->SetActive(false);
  return counter;
}

GameObject* Hidden(GameObject* object) {
  object->SetActive(false);
  return object;
}

// One result line: its description, result, success panel with its "new" mark and reward,
// and the empty box with its icon.
void AddLine(GameOverPanelScript& panel, GameObject* parent, int line) {
  GameObject* row = Place("Line" + std::to_string(line), parent, {0.5f, 1}, {0, -170.0f - 90 * line}, {1000, 80});
  panel.objectiveDescriptionText.push_back(AddLabel("Description", row, {0, 0.5f}, {250, 0}, {480, 70}, 36));
  panel.resultsText.push_back(AddLabel("Result", row, {0.5f, 0.5f}, {150, 0}, {240, 70}, 36));
  GameObject* box = Hidden(Place("EmptyBox", row, {1, 0.5f}, {-150, 0}, {60, 60}));
  AddPicture(box, "HubObjEmpty");
  panel.emptyBox_Object.push_back(box);
  GameObject* icon = Hidden(Place("BoxIcon", box, {0.5f, 0.5f}, {0, 0}, {50, 50}));
  AddPicture(icon, "HubSuccess");
  panel.emptyBoxIcon_Object.push_back(icon);
  GameObject* success = Hidden(Place("SuccessPanel", row, {1, 0.5f}, {-50, 0}, {120, 70}));
  panel.objectiveSuccessPanels.push_back(success);
  panel.rewardsAmount.push_back(AddLabel("Reward", success, {0.5f, 0.5f}, {0, 0}, {110, 60}, 32));
  GameObject* mark = Hidden(Place("New", success, {1, 1}, {-12, -8}, {40, 40}));
  AddPicture(mark, "HubNew");
  panel.newText_Object.push_back(mark);
}

ChestObjectScript* AddChest(GameObject* parent, int index) {
  Button* button = UiLayout::AddButton("Chest" + std::to_string(index), parent, {0.5f, 0.5f},
                                       {-400.0f + 200 * index, 0}, {160, 160}, "HubChestSlot");
  auto* chest = button->gameObject()->AddComponent<ChestObjectScript>();
  button->onClick.AddBound(button->gameObject(), "ChestOpen");
  chest->chestModel = {"HubChest0", "HubChest1", "HubChest2", "HubChest3"};
  chest->chestPSColor = {Color(0.8f, 0.6f, 0.3f, 1), Color(0.3f, 0.6f, 1, 1), Color(0.7f, 0.3f, 0.9f, 1),
                         Color(1, 0.8f, 0.2f, 1)};
  GameObject* glow = Hidden(Place("Glow", button->gameObject(), {0.5f, 0.5f}, {0, 0}, {190, 190}));
  AddPicture(glow, "HubChestGlow");
  chest->linkedGlow = glow;
  chest->linkPS = glow;
  // The chest's model is a world object drawn over the panel, under its chest button.
  GameObject* model = Hidden(GameObject::Create("ChestModel" + std::to_string(index)));
  model->AddComponent<Animator>()->SetRuntimeAnimatorController("ChestModel");
  auto* attachment = model->AddComponent<OverlayAttachment>();
  attachment->panel = button->gameObject();
  attachment->followPanel = true;
  attachment->depthFromCamera = ChestObjectScript::kModelDepth;
  attachment->offset = Vector3(0, ChestObjectScript::kModelRise, 0);
  GameObject* look = GameObject::Create("Look", model);
  look->AddComponent<SpriteRenderer>()->SetSprite("HubChest0");
  // About 140 x 120 of the panel's pixels three units in front of the hub's camera.
  look->transform().SetLocalScale(Vector3(0.25f, 0.21f, 1));
  chest->linkedModel = model;
  button->gameObject()->SetActive(false);
  return chest;
}

}  // namespace

ParticleSystem* AddCurrencySparks(const char* name) {
  GameObject* root = GameObject::Create(name);
  root->SetActive(false);
  auto* ps = root->AddComponent<ParticleSystem>();
  ps->main.loop = false;
  ps->main.duration = 0.8f;
  ps->main.startLifetime = 0.8f;
  ps->main.startSpeed = 1.5f;
  ps->main.startSize = 0.12f;
  ps->main.playOnAwake = false;
  ps->emission.rateOverTime = 0.0f;
  ps->emission.SetBursts({{0, 18}});
  ps->shape.shapeType = ParticleSystemShapeType::Circle;
  ps->shape.radius = 0.15f;
  auto* attachment = root->AddComponent<OverlayAttachment>();
  attachment->followPanel = true;
  attachment->depthFromCamera = LootRevealScript::kSparksDepth;
  return ps;
}

void BuildGameOver(UIManager& ui, GameObject* panelObject) {
  // The hub under the panel is dimmed, and what it shows there cannot be touched.
  UiLayout::AddImage(UiLayout::Fill("Dim", panelObject), "HubDim");
  // Held sideways the board is wide, its parts side by side; upright it is tall, its parts
  // stacked: results, then currency A and score beside the bonus, the chests, the buttons.
  GameObject* board = Upright(Place("GameOverBoard", panelObject, {0.5f, 0.5f}, {0, 0}, {1800, 1000}), {0.5f, 0.5f},
                              {0, 0}, {1040, 1500});
  UiLayout::AddImage(board, "HubPanel");
  auto* panel = board->AddComponent<GameOverPanelScript>();
  board->AddComponent<Animator>()->SetRuntimeAnimatorController("PanelChild");
  panel->selfAnim = board;
  ui.gameOverPanel = panel;
  ui.gameOverPanelScriptGO = board;
  panel->validatedColor = ui.validatedColor;

  // The run's part: title, four lines and the whole-mission marks.
  GameObject* main = Upright(Place("MainPart", board, {0.5f, 0.5f}, {-200, 40}, {1000, 800}), {0.5f, 1}, {0, -410});
  panel->gameOverMainGO = main;
  panel->titleText = AddLabel("Title", main, {0.5f, 1}, {0, -60}, {900, 90}, 56);
  for (int line = 0; line < 4; ++line) AddLine(*panel, main, line);
  GameObject* whole = Place("WholeMission", main, {0.5f, 0}, {0, 170}, {1000, 120});
  GameObject* wholePanel = Hidden(Place("SuccessPanel", whole, {1, 0.5f}, {-50, 0}, {120, 70}));
  panel->objectiveSuccessPanels.push_back(wholePanel);
  panel->rewardsAmount.push_back(AddLabel("Reward", wholePanel, {0.5f, 0.5f}, {0, 0}, {110, 60}, 32));
  GameObject* wholeNew = Hidden(Place("New", wholePanel, {1, 1}, {-12, -8}, {40, 40}));
  AddPicture(wholeNew, "HubNew");
  panel->newText_Object.push_back(wholeNew);
  for (int i = 0; i < 2; ++i) {
    GameObject* swap = Hidden(Place("MissionSprite" + std::to_string(i), whole, {0, 0.5f}, {80, 0}, {90, 90}));
    AddPicture(swap, i == 0 ? "HubObjGold" : "HubSuccess");
    panel->missionSuccessSpriteSwap.push_back(swap);
  }
  GameObject* skin = Hidden(Place("TotalSuccess0", whole, {0.5f, 0.5f}, {-150, 0}, {300, 100}));
  panel->BPrewardImage = AddPicture(Place("RewardImage", skin, {0, 0.5f}, {50, 0}, {90, 90}), "HubOwned");
  panel->newSkinText = AddLabel("NewSkin", skin, {0.5f, 0.5f}, {50, 0}, {200, 80}, 30);
  panel->totalSuccessGO.push_back(skin);
  GameObject* total = Hidden(Place("TotalSuccess1", whole, {0.5f, 0.5f}, {150, 0}, {200, 100}));
  UiLayout::AddLine(total, "LINE_YES", 36);
  panel->totalSuccessGO.push_back(total);

  // Currency A and score, with the new-best mark.
  GameObject* score =
      Upright(Place("ScorePart", board, {1, 0.5f}, {-330, 200}, {560, 300}), {0, 1}, {270, -940}, {500, 240});
  panel->scorePartGO = score;
  AddPicture(Place("ResAIcon", score, {0, 0.5f}, {60, 60}, {60, 60}), "HudResourceA");
  panel->resultsText.push_back(AddLabel("ResA", score, {0.5f, 0.5f}, {40, 60}, {400, 80}, 48));
  panel->resultsText.push_back(AddLabel("Score", score, {0.5f, 0.5f}, {40, -40}, {400, 80}, 48));
  GameObject* best = Hidden(Place("BestScore", score, {1, 0.5f}, {-30, -40}, {70, 70}));
  AddPicture(best, "HubBestScore");
  panel->bestScoreGO = best;

  // The chest screens' titles (0 the present's).
  GameObject* titles = Hidden(Place("ChestTitles", board, {0.5f, 1}, {0, -80}, {900, 100}));
  panel->chestTitleGroupGO = titles;
  GameObject* present = Hidden(Place("PresentTitle", titles, {0.5f, 0.5f}, {0, 0}, {900, 100}));
  UiLayout::AddLine(present, "GAMEOVER_PRESENT", 56);
  panel->chestTitles.push_back(present);

  // The bonus counters of the opened chests: currency A, currency C, extra life.
  GameObject* bonus =
      Hidden(Upright(Place("BonusPanel", board, {1, 0.5f}, {-330, -80}, {560, 240}), {1, 1}, {-270, -940}, {500, 240}));
  panel->bonusPanel = bonus;
  GameObject* bonusTitle = Place("BonusTitle", bonus, {0.5f, 1}, {0, -30}, {500, 50});
  UiLayout::AddLine(bonusTitle, "GAMEOVER_BONUS", 34);
  panel->bonusPanelTitleGO = bonusTitle;
  const char* icons[3] = {"HudResourceA", "HubCurrencyB", "HudHeart"};
  for (int i = 0; i < 3; ++i) {
    GameObject* icon = Hidden(Place("BonusIcon" + std::to_string(i), bonus, {0, 1}, {60, -90.0f - 55 * i}, {44, 44}));
    AddPicture(icon, icons[i]);
    icon->AddComponent<Animator>()->SetRuntimeAnimatorController("GameOverCounter");
    panel->iconRessourcesBonusGO.push_back(icon);
    // Each counter on its icon's line, right of it.
    panel->digitSpriteRessources.push_back(AddCounter("BonusCounter" + std::to_string(i), bonus, {200, -90.0f - 55 * i}));
  }

  // The chests: a backing panel moved to centre the row, holding the chests' container, in
  // the row's place for the screen.
  GameObject* row = Upright(Place("ChestRow", board, {0.5f, 0}, {0, 150}, {1000, 200}), {0.5f, 0}, {0, 320});
  GameObject* back = Place("ChestPanelBack", row, {0.5f, 0.5f}, {0, 0}, {1000, 200});
  ui.chestPanelBack = back;
  GameObject* container = Hidden(Place("ChestContainer", back, {0.5f, 0.5f}, {0, 0}, {1000, 200}));
  ui.chestObjectContainerGO = container;
  ui.chestGOArray.clear();
  for (int i = 0; i < 5; ++i) ui.chestGOArray.push_back(AddChest(container, i));

  // The video button, and Continue once every chest is open.
  Button* advert = AddControllerButton(ui, "AdvertButton", board, {1, 0}, {-330, 250}, {500, 110}, "HubButton",
                                       "OnClickShowRewardedAd");
  panel->advertPanelText = AddLabel("AdvertText", advert->gameObject(), {0.5f, 0.5f}, {0, 0}, {480, 100}, 30, "Watch video");
  Upright(advert->gameObject(), {0.5f, 0}, {-250, 110}, {460, 110});
  advert->gameObject()->SetActive(false);
  panel->advertPanelButton = advert;
  Button* proceed = AddControllerButton(ui, "ContinueButton", board, {1, 0}, {-330, 110}, {400, 110}, "HubButton",
                                        "OnClickGameOverClose");
  proceed->onClick.AddBound(ui.gameObject(), "CallAudioButton02");
  // Upright, Continue sits beside the video button.
  Upright(proceed->gameObject(), {0.5f, 0}, {260, 110});
  GameObject* caption = Place("Caption", proceed->gameObject(), {0.5f, 0.5f}, {0, 0}, {380, 100});
  UiLayout::AddLine(caption, "LINE_CONTINUE", 36);
  caption->AddComponent<Animator>()->SetRuntimeAnimatorController("GameOverContinue");
  proceed->gameObject()->SetActive(false);
  panel->continueButton = proceed;

  // The loot token that chests copy under this panel.
  GameObject* token = Hidden(Place("LootToken", panelObject, {0.5f, 0.5f}, {0, 0}, {130, 130}));
  auto* reveal = token->AddComponent<LootRevealScript>();
  reveal->linkedImage = AddPicture(Place("Picture", token, {0.5f, 0.5f}, {0, 15}, {90, 90}), "HubLootToken");
  reveal->linkedText = AddLabel("Amount", token, {0.5f, 0}, {0, 10}, {200, 50}, 30);
  token->AddComponent<Animator>()->SetRuntimeAnimatorController("LootToken");
  for (const char* name : {"LootSparksA", "LootSparksC"}) reveal->currencyParticleSystems.push_back(AddCurrencySparks(name));
  ui.lootTokenTemplate = token;
}

}  // namespace HubPanels
