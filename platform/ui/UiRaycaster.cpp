#include "platform/ui/UiRaycaster.h"

#include <array>
#include <cstdint>

#include "platform/ComponentKinds.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace {
using UiKinds = ComponentKinds<Canvas, RectTransform, RectMask, Graphic, Selectable>;

// What a raycast reads of one object: the first canvas, rectangle and mask (as GetComponent
// finds them) and what decides whether it catches touches: its graphics when it has any (one
// that is enabled and a raycast target catches), otherwise its controls (an enabled one
// catches). These depend only on which components the object holds, so they are kept with the
// object's components stamp and found again only when that changes; the flags they are asked
// for are read at each ray.
struct Parts {
  static constexpr uint8_t kKept = 2;
  const Canvas* canvas = nullptr;
  const RectTransform* rect = nullptr;
  const RectMask* mask = nullptr;
  std::array<const Component*, kKept> catchers{};
  uint8_t catcherCount = 0;  // more than kKept: the object's components are asked again
  bool graphics = false;

  bool Catches(const GameObject& object) const {
    if (catcherCount > kKept) return CatchesAskingAll(object);
    for (uint8_t i = 0; i < catcherCount; ++i)
      if (catchers[i]->enabled() && (!graphics || static_cast<const Graphic*>(catchers[i])->raycastTarget())) return true;
    return false;
  }

private:
  bool CatchesAskingAll(const GameObject& object) const {
    bool catches = false;
    object.ForEachComponent<Component>([&](Component& c) {
      const unsigned kinds = UiKinds::Of(c);
      if (graphics && (kinds & UiKinds::Bit<Graphic>())) {
        const Graphic* g = ComponentCast<Graphic>(&c);
        catches = catches || (g->enabled() && g->raycastTarget());
      } else if (!graphics && (kinds & UiKinds::Bit<Selectable>())) {
        catches = catches || c.enabled();
      }
    });
    return catches;
  }
};

Parts PartsOf(const GameObject& object) {
  Parts parts;
  std::array<const Component*, Parts::kKept> controls{};
  uint8_t controlCount = 0;
  object.ForEachComponent<Component>([&](Component& c) {
    const unsigned kinds = UiKinds::Of(c);
    if (kinds == 0) return;
    if ((kinds & UiKinds::Bit<Canvas>()) && !parts.canvas) parts.canvas = ComponentCast<Canvas>(&c);
    if ((kinds & UiKinds::Bit<RectTransform>()) && !parts.rect) parts.rect = ComponentCast<RectTransform>(&c);
    if ((kinds & UiKinds::Bit<RectMask>()) && !parts.mask) parts.mask = ComponentCast<RectMask>(&c);
    if (kinds & UiKinds::Bit<Graphic>()) {
      parts.graphics = true;
      if (parts.catcherCount < Parts::kKept) parts.catchers[parts.catcherCount] = ComponentCast<Graphic>(&c);
      if (parts.catcherCount <= Parts::kKept) ++parts.catcherCount;
    }
    if (kinds & UiKinds::Bit<Selectable>()) {
      if (controlCount < Parts::kKept) controls[controlCount] = &c;
      if (controlCount <= Parts::kKept) ++controlCount;
    }
  });
  if (!parts.graphics) {
    parts.catchers = controls;
    parts.catcherCount = controlCount;
  }
  return parts;
}

// The parts of the objects rays met lately, each under its object and the components stamp it
// had: no two objects share a stamp and it changes with every component that joins or leaves
// (or is destroyed), so a slot that matches both still tells the truth. Slots are overwritten
// when two objects meet in one.
class KeptParts {
public:
  const Parts& Of(const GameObject& object) {
    Slot& slot = slots_[Index(&object)];
    const uint64_t stamp = object.componentsStamp();
    if (slot.object != &object || slot.stamp != stamp) {
      slot.object = &object;
      slot.stamp = stamp;
      slot.parts = PartsOf(object);
    }
    return slot.parts;
  }

private:
  static constexpr size_t kSlots = 1024;
  struct Slot {
    const GameObject* object = nullptr;
    uint64_t stamp = 0;
    Parts parts;
  };
  static size_t Index(const GameObject* object) {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(object) >> 4) * 0x9E3779B97F4A7C15ull >> 54) & (kSlots - 1);
  }
  std::array<Slot, kSlots> slots_{};
};

KeptParts& Kept() {
  static KeptParts kept;
  return kept;
}

// What a ray reads of one object before walking below it (the walk changes none of it, and a
// slot of the kept parts may be reused by an object below).
struct Seen {
  bool shown = false;    // active, and not the holder of a disabled canvas (which hides all below)
  bool catches = false;  // catches touches over its rectangle
  bool masks = false;    // an enabled mask: outside its rectangle nothing below catches
  const RectTransform* rect = nullptr;

  explicit Seen(const GameObject& object) {
    if (!object.activeInHierarchy()) return;
    const Parts& parts = Kept().Of(object);
    if (parts.canvas && !parts.canvas->enabled()) return;
    shown = true;
    rect = parts.rect;
    if (!rect) return;
    catches = parts.Catches(object);
    masks = parts.mask && parts.mask->enabled();
  }
};

// Depth first, in draw order; a disabled canvas hides all below it.
void Walk(GameObject& object, const Vector2& point, std::vector<GameObject*>& drawOrderHits) {
  const Seen seen(object);
  if (!seen.shown) return;
  const bool inside = (seen.catches || seen.masks) && seen.rect->ContainsWorldPoint(point);
  if (seen.catches && inside) drawOrderHits.push_back(&object);
  if (seen.masks && !inside) return;
  for (size_t i = 0; i < object.childCount(); ++i) Walk(*object.GetChild(i), point, drawOrderHits);
}

// Walk mirrored: children last to first, each before its parent, so the first hit is the one
// Walk finds last (the one drawn on top). The point is tested against a rectangle only where
// the answer is wanted, and once.
GameObject* WalkTop(GameObject& object, const Vector2& point) {
  const Seen seen(object);
  if (!seen.shown) return nullptr;
  const bool insideMask = seen.masks && seen.rect->ContainsWorldPoint(point);
  if (seen.masks && !insideMask) return nullptr;  // outside its own rectangle it catches nothing either
  for (size_t i = object.childCount(); i-- > 0;)
    if (GameObject* hit = WalkTop(*object.GetChild(i), point)) return hit;
  return seen.catches && (seen.masks || seen.rect->ContainsWorldPoint(point)) ? &object : nullptr;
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
