#include "platform/ui/UiRaycaster.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace {
bool CatchesTouches(const GameObject& object) {
  bool hasGraphic = false, catches = false;
  object.ForEachComponent<Graphic>([&](const Graphic& g) {
    hasGraphic = true;
    catches = catches || (g.enabled() && g.raycastTarget());
  });
  if (hasGraphic) return catches;
  object.ForEachComponent<Selectable>([&](const Selectable& s) { catches = catches || s.enabled(); });
  return catches;
}

// Depth first, in draw order; a disabled canvas hides all below it, and outside a mask its
// descendants catch nothing.
void Walk(GameObject& object, const Vector2& point, std::vector<GameObject*>& drawOrderHits) {
  if (!object.activeInHierarchy()) return;
  if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && !canvas->enabled()) return;
  const RectTransform* rect = object.GetComponent<RectTransform>();
  if (CatchesTouches(object))
    if (rect && rect->ContainsWorldPoint(point)) drawOrderHits.push_back(&object);
  if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->enabled() && rect &&
                                                              !rect->ContainsWorldPoint(point))
    return;
  for (size_t i = 0; i < object.childCount(); ++i) Walk(*object.GetChild(i), point, drawOrderHits);
}
}  // namespace

std::vector<GameObject*> UiRaycaster::Raycast(const Vector2& screenPoint) {
  std::vector<GameObject*> hits;
  for (Canvas* canvas : Canvas::RootCanvases())
    if (canvas->renderMode() == RenderMode::ScreenSpaceOverlay) Walk(*canvas->gameObject(), screenPoint, hits);
  return {hits.rbegin(), hits.rend()};
}
