// A world object that belongs to an interface panel: it is drawn in the pass of the panel's
// overlay canvas, right after the canvas's widgets (so above the panel), only while the panel
// is shown; it may be kept at the panel's place, on a plane in front of the camera.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

class Canvas;

class OverlayAttachment : public Component {
  GAME_COMPONENT(OverlayAttachment)
public:
  // The widget this object belongs to (its root canvas decides the pass). None: not drawn.
  Ref<GameObject> panel;
  // Kept under the panel's centre, on the plane `depthFromCamera` in front of the main
  // camera, moved by `offset` (world units).
  bool followPanel = false;
  float depthFromCamera = 3;
  Vector3 offset;

  // Moves the object under its panel (when it follows one and there is a main camera).
  void Place();
  // Whether the object is drawn now: its panel exists and is shown.
  bool PanelShown() const;
  // The root overlay canvas whose pass draws this object; null without a panel.
  Canvas* PassCanvas() const;

  // Every enabled attachment on an active object, in the order they were enabled.
  static const std::vector<OverlayAttachment*>& All();
  // Places every following attachment: after the frame's layout, before drawing.
  static void PlaceAll();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override { Place(); }
};
