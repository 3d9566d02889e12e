/*
 * Keeps the canvases in the order they woke, to lay out the root ones again when the resolution
 * changes and to list the active ones in draw order. Awake adds an entry and destruction leaves it
 * empty, so both walks erase empty entries before they dereference any. The setters mark the kept
 * rectangles stale first and refresh the layout after.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace {
// Every canvas that has been awake, in that order; destroyed ones read empty.
std::vector<Ref<Canvas>>& Registry() {
  // Built on first use, so it does not depend on the order in which files initialize their
  // globals.
  static std::vector<Ref<Canvas>> canvases;
  return canvases;
}

void RelayoutAll();

const bool kRegistered = [] {
  Engine::AddResetHook([] { Registry().clear(); });
  Screen::AddResolutionListener(RelayoutAll);
  return true;
}();

void RelayoutAll() {
  std::erase_if(Registry(), [](const Ref<Canvas>& c) { return !c; });
  for (const Ref<Canvas>& canvas : Registry())
    if (canvas->isRootCanvas())
      if (RectTransform* rect = canvas->GetComponent<RectTransform>()) rect->RefreshLayout();
}
}  // namespace

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  Registry().emplace_back(this);
}

void Canvas::OnEnable() { Relayout(); }

void Canvas::Relayout() {
  if (RectTransform* rect = GetComponent<RectTransform>()) rect->RefreshLayout();
}

void Canvas::SetRenderMode(RenderMode mode) {
  // The mode it already has changes no layout: the widgets' kept rectangles stay good.
  if (mode != renderMode_) {
    renderMode_ = mode;
    // Comes before Relayout, which could otherwise reuse rectangles kept from the old mode.
    RectTransform::NoteCanvasChanged();
  }
  Relayout();
}

void Canvas::SetScaleFactor(float factor) {
  // Written as a negation so that NaN is refused too. Layout divides the screen size by this
  // factor: at 2, a 1920 pixel width becomes 960 units.
  if (!(factor > 0)) {
    Log::Warn("Canvas on '", name(), "': refused scale factor ", factor);
    return;
  }
  if (factor != scaleFactor_) {
    scaleFactor_ = factor;
    RectTransform::NoteCanvasChanged();
  }
  Relayout();
}

bool Canvas::isRootCanvas() const {
  const GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
  // The search starts at the parent, so the canvas does not find itself.
  return !parent || !parent->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  // Does not stop at the first canvas found: the last one met on the way up is the outermost.
  for (GameObject* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

bool Canvas::IsVisible(const GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  for (const GameObject* o = &object; o; o = o->parent())
    if (const Canvas* canvas = o->GetComponent<Canvas>(); canvas && !canvas->enabled()) return false;
  return true;
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> roots;
  RootCanvases(roots);
  return roots;
}

void Canvas::RootCanvases(std::vector<Canvas*>& roots) {
  std::erase_if(Registry(), [](const Ref<Canvas>& c) { return !c; });
  roots.clear();
  // Placed by sorting order, after those of the same order (so in the order they were made).
  for (const Ref<Canvas>& canvas : Registry()) {
    if (!canvas->gameObject()->activeInHierarchy() || !canvas->isRootCanvas()) continue;
    // Only a strictly higher order is stepped over, which keeps ties in list order: orders 5, 0, 5
    // come out as 0, first 5, second 5.
    auto at = roots.end();
    while (at != roots.begin() && (*(at - 1))->sortingOrder() > canvas->sortingOrder()) --at;
    roots.insert(at, canvas.get());
  }
}
