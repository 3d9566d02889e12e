#include "platform/ui/UiRaycaster.h"

#include "platform/ComponentKinds.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace {
// What a raycast reads of one object, found in one pass over its components: the first
// canvas, rectangle and mask (as GetComponent finds them) and whether it catches touches (an
// enabled graphic that is a raycast target; without any graphic, an enabled control).
struct Parts {
  const Canvas* canvas = nullptr;
  const RectTransform* rect = nullptr;
  const RectMask* mask = nullptr;
  bool catches = false;
};
using UiKinds = ComponentKinds<Canvas, RectTransform, RectMask, Graphic, Selectable>;

Parts PartsOf(const GameObject& object) {
  Parts parts;
  bool hasGraphic = false, graphicCatches = false, controlCatches = false;
  object.ForEachComponent<Component>([&](Component& c) {
    const unsigned kinds = UiKinds::Of(c);
    if (kinds == 0) return;
    if ((kinds & UiKinds::Bit<Canvas>()) && !parts.canvas) parts.canvas = ComponentCast<Canvas>(&c);
    if ((kinds & UiKinds::Bit<RectTransform>()) && !parts.rect) parts.rect = ComponentCast<RectTransform>(&c);
    if ((kinds & UiKinds::Bit<RectMask>()) && !parts.mask) parts.mask = ComponentCast<RectMask>(&c);
    if (kinds & UiKinds::Bit<Graphic>()) {
      const Graphic* g = ComponentCast<Graphic>(&c);
      hasGraphic = true;
      graphicCatches = graphicCatches || (g->enabled() && g->raycastTarget());
    }
    if (kinds & UiKinds::Bit<Selectable>()) controlCatches = controlCatches || c.enabled();
  });
  parts.catches = hasGraphic ? graphicCatches : controlCatches;
  return parts;
}

// Whether the point lies in an object's rectangle, asked at most once however often it is
// wanted (a mask's rectangle is also its own touch area), and only when it is wanted.
class Inside {
public:
  Inside(const Parts& parts, const Vector2& point) : parts_(parts), point_(point) {}
  bool operator()() {
    if (known_ < 0) known_ = parts_.rect->ContainsWorldPoint(point_) ? 1 : 0;
    return known_ == 1;
  }

private:
  const Parts& parts_;
  const Vector2& point_;
  int known_ = -1;
};

// The object catches a touch at the point.
bool Hit(const Parts& parts, Inside& inside) { return parts.rect && parts.catches && inside(); }
// Outside its mask the object's descendants catch nothing.
bool Clips(const Parts& parts, Inside& inside) { return parts.mask && parts.mask->enabled() && parts.rect && !inside(); }

// Depth first, in draw order; a disabled canvas hides all below it.
void Walk(GameObject& object, const Vector2& point, std::vector<GameObject*>& drawOrderHits) {
  if (!object.activeInHierarchy()) return;
  const Parts parts = PartsOf(object);
  if (parts.canvas && !parts.canvas->enabled()) return;
  Inside inside(parts, point);
  if (Hit(parts, inside)) drawOrderHits.push_back(&object);
  if (Clips(parts, inside)) return;
  for (size_t i = 0; i < object.childCount(); ++i) Walk(*object.GetChild(i), point, drawOrderHits);
}

// Walk mirrored: children last to first, each before its parent, so the first hit is the one
// Walk finds last (the one drawn on top).
GameObject* WalkTop(GameObject& object, const Vector2& point) {
  if (!object.activeInHierarchy()) return nullptr;
  const Parts parts = PartsOf(object);
  if (parts.canvas && !parts.canvas->enabled()) return nullptr;
  Inside inside(parts, point);
  if (!Clips(parts, inside))
    for (size_t i = object.childCount(); i-- > 0;)
      if (GameObject* hit = WalkTop(*object.GetChild(i), point)) return hit;
  return Hit(parts, inside) ? &object : nullptr;
}

// The shown root canvases in draw order, kept in one list so a raycast allocates nothing.
std::vector<Canvas*>& RootCanvases() {
  static std::vector<Canvas*> roots;
  Canvas::RootCanvases(roots);
  return roots;
}
}  // namespace

std::vector<GameObject*> UiRaycaster::Raycast(const Vector2& screenPoint) {
  std::vector<GameObject*> hits;
  for (Canvas* canvas : RootCanvases())
    if (canvas->renderMode() == RenderMode::ScreenSpaceOverlay) Walk(*canvas->gameObject(), screenPoint, hits);
  return {hits.rbegin(), hits.rend()};
}

GameObject* UiRaycaster::RaycastTop(const Vector2& screenPoint) {
  const std::vector<Canvas*>& roots = RootCanvases();
  for (auto canvas = roots.rbegin(); canvas != roots.rend(); ++canvas)
    if ((*canvas)->renderMode() == RenderMode::ScreenSpaceOverlay)
      if (GameObject* hit = WalkTop(*(*canvas)->gameObject(), screenPoint)) return hit;
  return nullptr;
}
