// A named interface panel: registered by name in one global table through which the hub
// opens and closes panels, it shows and hides its canvas with staggered child animations.
#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/OrderedMap.h"
#include "platform/Ref.h"

class Canvas;
class GameObject;
class Transform;

class CanvasScript : public Component {
  GAME_COMPONENT(CanvasScript)
public:
  // Panels by name, in the order they registered. Emptied when a run is launched.
  static OrderedMap<std::string, Ref<CanvasScript>> globalCanvasDictionnary;
  // The live panel registered under `name`, or null (absent, or its panel destroyed).
  static CanvasScript* Find(const std::string& name);
  // Whether the panel registered under `name` is live with its canvas on.
  static bool IsShown(const std::string& name);
  // The live panels in registration order; entries whose panel is gone are left out.
  static std::vector<Ref<CanvasScript>> RegisteredPanels();

  std::string canvasName;
  // Panels the hub opens together with this one.
  std::vector<std::string> otherNeededCanvas;
  // Its direct children are closed with the panel.
  Ref<GameObject> iconScaler;
  // Real seconds between the opening of successive children (0: all at once).
  float temporizeTime = 0;
  // Real seconds between the close animation and hiding.
  float temporizeClose = 0;
  // Read by the hub: opening this panel leaves the others open.
  bool doNotCloseOther = false;
  // Opening it while open replays the opening.
  bool reAnimOnReOpen = false;
  // A mask shown with the panel and hidden when it closes (any component; enabled flag).
  Ref<Component> rectMaskToHide;
  Ref<Canvas> canvas;

  void Awake() override { VariablesInitialize(); }

  // Registers the panel under its name (the first live panel of a name stays) and finds
  // its canvas.
  void VariablesInitialize();

  void OpenCanvas();
  void CloseCanvas();
  // Starts the staggered opening on the panel's own transform.
  void OpenAnimation();
  // Fires "Close" on every direct child of the panel.
  void CloseAnimation();
  // Enables (and restarts) or disables every animator on the active objects of the panel.
  void AnimatorDisplayFunction(bool state);

  Task TemporizedOpenAnim(Ref<Transform> objectToOpen);
  Task ReAnim();
  Task tempoClose();

private:
  // The pending close, which an opening cancels.
  TaskHandle closing_;
};
