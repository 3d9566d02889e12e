// Draws the play field as the main camera sees it: sprites, meshes, lines, trails and
// particles of the loaded scenes, projected in perspective and put in their sorting order
// (sorting layer, order in the layer, then farthest first). Objects that belong to a panel
// (OverlayAttachment) are left out of the play field and drawn in their canvas's pass.
#pragma once
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/Color.h"
#include "platform/frontend/CameraProjection.h"
#include "platform/frontend/DrawList.h"
#include "platform/frontend/ViewMapping.h"

class Canvas;
class FanCache;
class PictureSet;
class ShapeAtlas;
class ShapeTable;
class Component;
class GameObject;
class Transform;
struct ShapeStyle;

class WorldPainter {
public:
  // Particles up to this size (target pixels) are quads of the atlas, larger ones fans: up to
  // its cell's size the atlas's silhouette, sampled once a pixel, is as sharp as the polygon.
  static constexpr float kAtlasUpToPixels = 64;

  // Fills `out` (in target pixels) with this frame's world, in draw order. Nothing without a
  // main camera.
  void Paint(const ShapeTable& table, const ViewMapping& view, DrawList& out);
  // Adds to `out` the world objects that belong to panels of this root canvas and are shown,
  // in the same order among themselves. Called right after the canvas's widgets.
  void PaintAttached(const ShapeTable& table, const ViewMapping& view, DrawList& out, const Canvas& canvas);
  // Particles are drawn as quads from this atlas (none: as polygons).
  void SetAtlas(const ShapeAtlas* atlas) { atlas_ = atlas; }
  // Sprites, shaped meshes and particles are drawn from these pictures where their name has
  // one (none: all as shapes).
  void SetPictures(PictureSet* pictures) { pictures_ = pictures; }
  // Sprites and shaped meshes are copied from this cache's pictures when they repeat.
  void SetFanCache(FanCache* cache) { scratch_.SetFanCache(cache); }
  // Items drawn by the last Paint.
  size_t itemCount() const { return items_.size(); }

private:
  struct Item {
    int layer, order;
    float depth;
    size_t sequence;
    size_t firstIndex, indexCount;
  };
  enum class Kind { None, Sprite, Mesh, Line, Trail, Particles };
  Kind KindOf(Component& component);
  void Collect(Component& component, const ShapeTable& table);
  void CollectTree(GameObject& object, const ShapeTable& table);
  // Whether the component's object is (under) one of this frame's attached objects.
  bool Attached(const Component& component) const;
  void SortAndAppend(DrawList& out);
  void Begin(int layer, int order, float depth);
  void End();
  // A table shape in the object's plane, its unit box scaled to `size` around `middle` (local).
  void AddShape(const ShapeStyle& style, const Transform& t, const Vector3& middle, const Vector2& size,
                const Color& color);
  // The name's picture over the same box as AddShape's, tinted by `color`; false (nothing
  // added) when the name has none to draw.
  bool AddPicture(const std::string& name, const Transform& t, const Vector3& middle, const Vector2& size,
                  const Color& color);
  // A shape by its outline in the object's plane, given in world points.
  // A gradient upright on the screen, as bands of one colour per pixel row (false: not upright).
  bool AddUprightGradient(const Vector2 corner[4], const Color& color);
  void AddWorldPolygon(const std::vector<Vector3>& world, const Vector3& centre, const Color& color);
  void AddWorldStrip(const std::vector<Vector3>& points, const std::vector<float>& widths,
                     const std::vector<Color>& colors);

  CameraProjection projection_;
  ViewMapping view_;
  DrawList scratch_;
  std::vector<Item> items_;
  std::vector<const GameObject*> attachedRoots_;
  std::vector<Vector3> worldPoints_;
  std::vector<Vector2> screenPoints_;
  std::vector<float> widths_;
  std::vector<Color> colors_;
  const ShapeAtlas* atlas_ = nullptr;
  PictureSet* pictures_ = nullptr;
  std::unordered_map<const std::type_info*, Kind> kinds_;  // what each class of component draws
};
