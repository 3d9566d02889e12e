/*
 * Forwards panel, help, camera and badge requests to the UIManager. Interface is the common gate:
 * without a UIManager it logs the call's text and the request is dropped.
 */
#include "hub_ui/HubPanelCalls.h"

#include "core/CanvasScript.h"
#include "hub_ui/UIManager.h"
#include "platform/Log.h"
#include "platform/ui/Canvas.h"

namespace HubPanelCalls {

UIManager* Interface(const std::string& call) {
  UIManager* ui = UIManager::instance.get();
  if (!ui) Log::Warn("UI: no hub interface here (outside the hub), ", call, " is not done");
  return ui;
}

void OpenCanvas(const std::string& name) {
  if (UIManager* ui = Interface("OpenCanvas(" + name + ")")) ui->OpenCanvas(name);
}

// The UIManager is only tested for here; the close goes to the named panel itself, so no other is
// touched by this call. An unregistered name does nothing.
void CloseCanvas(const std::string& name) {
  if (!Interface("CloseCanvas(" + name + ")")) return;
  if (CanvasScript* panel = CanvasScript::Find(name)) panel->CloseCanvas();
}

// Asks CanvasScript directly, so it answers without a UIManager and logs no warning.
bool IsOpen(const std::string& name) {
  return CanvasScript::IsShown(name);
}

void CallHelp(int entry) {
  if (UIManager* ui = Interface("CallHelp(" + std::to_string(entry) + ")")) ui->CallHelp(entry);
}

void CloseHelp() {
  if (UIManager* ui = Interface("CloseHelp")) ui->CloseHelp();
}

void ResetCameraPosition() {
  if (UIManager* ui = Interface("ResetCameraPosition")) ui->ResetCameraPosition(true);
}

void DisplayNewIcon(bool show, int group) {
  if (UIManager* ui = Interface(std::string("DisplayNewIcon(") + (show ? "true" : "false") + "," +
                                std::to_string(group) + ")"))
    ui->DisplayNewIcon(show, group);
}

}  // namespace HubPanelCalls
