#include "content/TutorialContent.h"

#include <string>

#include "content/HubPanels.h"
#include "content/LinksContent.h"
#include "content/UiLayout.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/TutorialUIManager.h"

namespace {

// The run's panels by number with their texts; panel 4 is not used by the run.
constexpr int kRunPanels = 7;
// The hub's panels in use, each with what its button does next (-1: close).
struct HubPanel {
  int number;
  int next;
};
constexpr HubPanel kHubPanels[] = {{0, 1}, {1, 2}, {2, -1}, {3, 4}, {4, -1}, {7, -1}};
constexpr int kHubPanelSlots = 8;

TutorialUIManager* AddController(const std::string& canvasName, int order, GameObject*& root) {
  Canvas* canvas = UiLayout::AddOverlayCanvas(canvasName, order);
  root = canvas->gameObject();
  GameObject* holder = GameObject::Create("TutorialUIManager");
  holder->SetActive(false);  // it hides its panels when it wakes, once they are in place
  auto* tutorial = holder->AddComponent<TutorialUIManager>();
  tutorial->tutorialCanvas = canvas;
  tutorial->facebookURL = LinksContent::Read().socialPage;
  return tutorial;
}

// A panel over the whole run: a dim that catches touches, a text box and the answer button
// as child 0.
GameObject* RunPanel(GameObject* canvas, int number, GameObject* controller) {
  GameObject* panel = UiLayout::Fill("TutoPanel_" + std::to_string(number), canvas);
  UiLayout::AddImage(panel, "TutorialDim");
  Button* button = UiLayout::AddButton("TutoButton", panel, {0.5f, 0.5f}, {0, -190}, {360, 120}, "Button");
  UiLayout::AddCaption(button->gameObject(), "LINE_OK", 48, Color::white());
  button->onClick.AddBound(controller, "ClosePanel");
  if (number == 3) button->onClick.AddBound(controller, "CallVictory");  // "GG": the tutorial is won
  GameObject* box = UiLayout::Place("TutoBox", panel, {0.5f, 0.5f}, {0, 40}, {1000, 300});
  UiLayout::AddPicture(box, "TutorialPanel");
  UiLayout::AddLine(UiLayout::Fill("TutoText", box), "TUTO_RUN_" + std::to_string(number), 46);
  return panel;
}

GameObject* Hint(const std::string& name, GameObject* parent) {
  GameObject* hint = UiLayout::Place(name, parent, {0.5f, 0.5f}, {0, 0}, {110, 110});
  UiLayout::AddPicture(hint, "TutorialHand");
  return hint;
}

}  // namespace

namespace TutorialContent {

TutorialUIManager* AddRunTutorial() {
  GameObject* canvas = nullptr;
  TutorialUIManager* tutorial = AddController("TutorialCanvas", 50, canvas);
  GameObject* controller = tutorial->gameObject();
  for (int i = 0; i < kRunPanels; ++i)
    tutorial->tutoPanels.push_back(i == 4 ? nullptr : RunPanel(canvas, i, controller));
  // The swipe hints of the aim and swipe lessons, which their lessons move onto the enemy.
  // The third swipe hint and the tap hint (on the elite bonus panel) have no lesson that
  // places them: they wait hidden instead of over their panel's text.
  tutorial->swipeToReplace = {Hint("SwipeHint_0", tutorial->tutoPanels[0].get()),
                              Hint("SwipeHint_1", tutorial->tutoPanels[1].get()),
                              Hint("SwipeHint_2", tutorial->tutoPanels[1].get())};
  tutorial->tapToReplace = Hint("TapHint", tutorial->tutoPanels[2].get());
  tutorial->swipeToReplace[2]->SetActive(false);
  tutorial->tapToReplace->SetActive(false);
  tutorial->gameObject()->SetActive(true);
  return tutorial;
}

TutorialUIManager* AddHubTutorial() {
  GameObject* canvas = nullptr;
  // Hints of the base view: over the main menu and the present, under the top bar and every
  // board or popup a player opens (the armory, the hangar, the map, the description board,
  // the leaderboard...), whose controls take the touches while they show.
  TutorialUIManager* tutorial = AddController("TutorialCanvasIdle", HubPanels::kTutorialOrder, canvas);
  GameObject* controller = tutorial->gameObject();
  tutorial->tutoPanels.resize(kHubPanelSlots);
  for (const HubPanel& p : kHubPanels) {
    // Narrow enough to leave the hub's side buttons free.
    GameObject* panel = UiLayout::Place("TutoPanelIdle_" + std::to_string(p.number), canvas, {0.5f, 0}, {0, 420},
                                        {700, 360});
    UiLayout::AddImage(panel, "TutorialPanel");
    GameObject* text = UiLayout::Place("TutoText", panel, {0.5f, 1}, {0, -110}, {660, 200});
    UiLayout::AddLine(text, "TUTO_HUB_" + std::to_string(p.number), 42);
    Button* button = UiLayout::AddButton("TutoButton", panel, {0.5f, 0}, {0, 80}, {320, 110}, "Button");
    UiLayout::AddCaption(button->gameObject(), p.next < 0 ? "LINE_OK" : "LINE_NEXT", 44, Color::white());
    if (p.next < 0)
      button->onClick.AddBound(controller, "ClosePanelIdle");
    else
      button->onClick.AddBound(controller, "CallPanelIdle", p.next);
    tutorial->tutoPanels[p.number] = panel;
  }
  tutorial->gameObject()->SetActive(true);
  return tutorial;
}

}  // namespace TutorialContent
