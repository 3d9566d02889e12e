// "Canvas_Help": a popup over the hub with one entry per help text (HELP_00 to HELP_17); the
// old-save conversion's entry also shows the five amounts.
#include <cstdio>

#include "content/HubPanels.h"
#include "content/UiLayout.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace HubPanels {

// Help entries the interface has: HELP_00 to HELP_17.
constexpr int kHelpEntries = 18;

void BuildHelp(UIManager& ui, GameObject* panel) {
  UiLayout::AddImage(UiLayout::Fill("Dim", panel), "HubDim");
  GameObject* board = UiLayout::Place("HelpBoard", panel, {0.5f, 0.5f}, {0, 0}, {900, 700});
  UiLayout::AddImage(board, "HubPanel");
  for (int i = 0; i < kHelpEntries; ++i) {
    char code[16];
    std::snprintf(code, sizeof code, "HELP_%02d", i);
    GameObject* entry = UiLayout::Place(std::string("Help") + (code + 4), board, {0.5f, 0.5f}, {0, 80}, {840, 420});
    UiLayout::AddLine(UiLayout::Place("Text", entry, {0.5f, 1}, {0, -110}, {820, 200}), code, 38);
    entry->SetActive(false);
    ui.helpEntries.push_back(entry);
  }
  // The conversion's amounts: before and after for A and B, and the new total.
  GameObject* conversion = ui.helpEntries[16].get();
  ui.oldResA = AddLabel("OldResA", conversion, {0.25f, 0}, {0, 130}, {300, 60}, 34);
  ui.newResA = AddLabel("NewResA", conversion, {0.75f, 0}, {0, 130}, {300, 60}, 34);
  ui.oldResB = AddLabel("OldResB", conversion, {0.25f, 0}, {0, 70}, {300, 60}, 34);
  ui.newResB = AddLabel("NewResB", conversion, {0.75f, 0}, {0, 70}, {300, 60}, 34);
  ui.newResAll = AddLabel("NewResAll", conversion, {0.5f, 0}, {0, 10}, {400, 60}, 40);
  // The rating request's own button: the store page.
  AddControllerButton(ui, "RateButton", ui.helpEntries[14].get(), {0.5f, 0}, {0, 60}, {420, 110}, "HubButton",
                      "ReviewAndroid", "LINE_RATE");
  AddControllerButton(ui, "CloseButton", board, {0.5f, 0}, {0, 90}, {360, 110}, "HubButton", "CloseHelp", "LINE_CLOSE");
}

}  // namespace HubPanels
