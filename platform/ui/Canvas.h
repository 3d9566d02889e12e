// The root of a tree of widgets. An overlay canvas covers the screen, its units being screen
// pixels divided by its scale factor. Disabling the component hides its whole subtree while
// the objects in it stay active.
#pragma once
#include <vector>

#include "platform/Component.h"

class GameObject;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
  GAME_COMPONENT(Canvas)
public:
  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  float scaleFactor() const { return scaleFactor_; }
  // A factor that is not positive is refused with a diagnostic.
  void SetScaleFactor(float factor);
  // Draw order among root canvases: higher is drawn later, on top.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // No canvas on any ancestor.
  bool isRootCanvas() const;
  // The outermost canvas this one sits in (itself when root).
  Canvas* rootCanvas() const;

  // Whether an object is shown: active in the hierarchy and with no disabled canvas on it or
  // above it.
  static bool IsVisible(const GameObject& object);
  // Active root canvases of the loaded scenes, in draw order (sorting order, then the order
  // in which they were made).
  static std::vector<Canvas*> RootCanvases();
  // The same into `out`, which keeps its room (for the drawing, each frame).
  static void RootCanvases(std::vector<Canvas*>& out);

  void Awake() override;
  void OnEnable() override;

private:
  void Relayout();

  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  float scaleFactor_ = 1;
  int sortingOrder_ = 0;
};
