// Draws the interface over the play field: the shown overlay canvases in their order, each
// widget tree depth first; images by their sprite's shape with tint and horizontal fill,
// labels through the text painter, and the image of a held or disabled button tinted; a
// mask clips its descendants. After each canvas's widgets come the world objects that
// belong to its panels.
#pragma once
#include <unordered_set>
#include <vector>

#include "platform/frontend/DrawList.h"
#include "platform/frontend/ViewMapping.h"

class Canvas;
class PictureSet;
class GameObject;
class RectMask;
class ShapeTable;
class TextPainter;
class WorldPainter;

class UiPainter {
public:
  // Tints of a button's image, as players know them: held down, and not interactable.
  static constexpr float kPressedShade = 0.78f;
  static constexpr float kDisabledAlpha = 0.5f;

  // Draws into the renderer; geometry goes through `list`, flushed before each label.
  void Paint(const ShapeTable& table, const ViewMapping& view, DrawList& list, TextPainter* text,
             SDL_Renderer* renderer, WorldPainter* world = nullptr);

  // Images whose sprite has a picture are drawn from it over their rectangle (none: shapes).
  void SetPictures(PictureSet* pictures) { pictures_ = pictures; }

  // SDL_RenderGeometry calls of the last Paint's flushes (before labels and masks).
  int geometryCalls() const { return geometryCalls_; }

  // The controls that a finger held down is over now (each frame).
  static std::unordered_set<const GameObject*> HeldControls();
  static void HeldControls(std::unordered_set<const GameObject*>& held);

private:
  void Walk(GameObject& object, const ShapeTable& table);
  // A mask's rectangle clips what its descendants draw (within the masks above it).
  void PushClip(const RectMask& mask);
  void PopClip();
  void SetClip();

  ViewMapping view_;
  DrawList* list_ = nullptr;
  TextPainter* text_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unordered_set<const GameObject*> held_;
  std::vector<Vector2> points_;
  std::vector<SDL_Rect> clips_;
  std::vector<Canvas*> canvases_;
  std::vector<std::vector<Vector2>> roundRect_;
  std::vector<Vector2> clipped_;
  int geometryCalls_ = 0;
  PictureSet* pictures_ = nullptr;
};
