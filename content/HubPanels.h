// The hub's interface as builders: the root canvas, one builder per named panel, and the
// table of every panel name with its companions. A board written later gives its name a
// builder of its own in the table; until then its panel is registered with a title and a
// way back.
#pragma once
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Vector2.h"

class Button;
class CanvasScript;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class UIManager;

namespace HubPanels {

using Builder = void (*)(UIManager& ui, GameObject* panel);

// A burst of currency sparks, hidden, to be copied: a world effect drawn in the pass of the
// panel its copy is attached to (OverlayAttachment), by default kept under that panel.
ParticleSystem* AddCurrencySparks(const char* name);

struct PanelEntry {
  std::string name;
  // Panels opened with it.
  std::vector<std::string> companions;
  // Opening it leaves the other panels as they are.
  bool doNotCloseOther = false;
  Builder builder = nullptr;
  // Drawn on the base view's canvas, under the hub tutorial's hints (the main menu, which
  // they sit just above); every other panel is drawn over them.
  bool underTutorial = false;
};

// The main menu's canvas, under the hub tutorial's canvas, which is under the root "Canvas"
// of every other panel.
inline constexpr const char* kBaseViewCanvas = "BaseViewCanvas";
inline constexpr int kBaseViewOrder = 8;
inline constexpr int kTutorialOrder = 9;
inline constexpr int kPanelsOrder = 10;

// The top bar's name: its centre from the screen's top-left corner and its size, ending before
// the lives counter. The name plate's touch area lies over it.
inline constexpr float kNameX = 210, kNameY = -160, kNameWidth = 240, kNameHeight = 60;

// Every named hub panel, in registration order, which is also the drawing order: the top
// bar over the full-screen panels, the popups over everything.
const std::vector<PanelEntry>& Table();

// The root "Canvas" with the controller and every panel of the table, but the main menu, which
// is under it on a canvas of its own.
UIManager* Build();

// --- one builder per panel ---
void BuildTopBar(UIManager& ui, GameObject* panel);     // "UIBase"
void BuildMainMenu(UIManager& ui, GameObject* panel);   // "MainMenu"
void BuildHelp(UIManager& ui, GameObject* panel);       // "Canvas_Help"
void BuildLifeShop(UIManager& ui, GameObject* panel);   // "LifeShop"
void BuildStarMap(UIManager& ui, GameObject* panel);    // "SceneSelect"
void BuildGameOver(UIManager& ui, GameObject* panel);   // "GameOver"
// The hangar (content/CustomisationContent.cpp).
void BuildCustom(UIManager& ui, GameObject* panel);          // "Custom"
void BuildCustomMainShip(UIManager& ui, GameObject* panel);  // "Custom_MainShip"
void BuildCustomCorvette(UIManager& ui, GameObject* panel);  // "Custom_Corvette"
void BuildCorvPanel(UIManager& ui, GameObject* panel);       // "CorvPanel"
void BuildBreachDrone(UIManager& ui, GameObject* panel);     // "BreachDrone"
void BuildPresent(UIManager& ui, GameObject* panel);    // "Present"
void BuildDescriptionBoard(UIManager& ui, GameObject* panel);  // "Description"
void BuildTalentsMenu(UIManager& ui, GameObject* panel);       // "TalentsMenu"
void BuildTechMenu(UIManager& ui, GameObject* panel);          // "TechMenu"
void BuildSelectWeapon(UIManager& ui, GameObject* panel);      // "SelectWeapon"
void BuildWeaponList(UIManager& ui, GameObject* panel);        // "WeaponList"
// A board still to come: its title and a button back to the base view.
void BuildPlaceholder(UIManager& ui, GameObject* panel);

// --- small pieces shared by the builders ---
// A button bound to an operation of the controller (argument optional), with a caption.
Button* AddControllerButton(UIManager& ui, const std::string& name, GameObject* parent, const Vector2& anchor,
                            const Vector2& offset, const Vector2& size, const std::string& sprite,
                            const std::string& operation, const std::string& captionCode = "");
// A plain label of `size` at `offset` from `anchor`.
Text* AddLabel(const std::string& name, GameObject* parent, const Vector2& anchor, const Vector2& offset,
               const Vector2& size, int fontSize, const std::string& text = "");
// The button back to the base view ("UIBase").
void AddBackButton(UIManager& ui, GameObject* panel);
// The numbers of the badges shown on a panel's or button's corner.
GameObject* AddBadge(UIManager& ui, int badge, GameObject* parent, const Vector2& offset);

}  // namespace HubPanels
