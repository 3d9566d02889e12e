#include "hub_ui/HubPanelCalls.h"

#include "core/CanvasScript.h"
#include "core/NotBuiltYet.h"
#include "platform/ui/Canvas.h"

namespace {
constexpr const char* kController = "UIManager (hub interface controller)";
}

namespace HubPanelCalls {

void OpenCanvas(const std::string& name) {
  NotBuiltYet::Call("OpenCanvas(" + name + ")", kController);
  if (CanvasScript* panel = CanvasScript::Find(name)) panel->OpenCanvas();
}

void CloseCanvas(const std::string& name) {
  if (CanvasScript* panel = CanvasScript::Find(name)) panel->CloseCanvas();
}

bool IsOpen(const std::string& name) {
  CanvasScript* panel = CanvasScript::Find(name);
  return panel && panel->canvas && panel->canvas->enabled();
}

void CallHelp(int entry) { NotBuiltYet::Call("CallHelp(" + std::to_string(entry) + ")", kController); }
void CloseHelp() { NotBuiltYet::Call("CloseHelp", kController); }
void ResetCameraPosition() { NotBuiltYet::Call("ResetCameraPosition", kController); }
void DisplayNewIcon(bool show, int group) {
  NotBuiltYet::Call("DisplayNewIcon(" + std::string(show ? "true" : "false") + "," + std::to_string(group) + ")",
                    kController);
}

}  // namespace HubPanelCalls
