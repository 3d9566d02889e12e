#include "platform/ui/RectTransform.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

#include <cstring>

namespace {
Vector2 LerpPerAxis(const Vector2& a, const Vector2& b, const Vector2& t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
Vector2 XY(const Vector3& v) { return {v.x, v.y}; }
}  // namespace

RectTransform* RectTransform::parentRect() const {
  GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
  if (!parent) return nullptr;
  if (parent != parentObject_ || parent->componentsStamp() != parentStamp_) {
    parentRect_ = parent->GetComponent<RectTransform>();
    parentObject_ = parent;
    parentStamp_ = parent->componentsStamp();
  }
  return parentRect_;
}

const Canvas* RectTransform::OwnCanvas() const {
  const GameObject* object = gameObject();
  if (!object) return nullptr;
  if (object->componentsStamp() != ownCanvasStamp_) {
    ownCanvas_ = object->GetComponent<Canvas>();
    ownCanvasStamp_ = object->componentsStamp();
  }
  return ownCanvas_;
}

bool RectTransform::drivenByCanvas() const {
  const Canvas* canvas = OwnCanvas();
  return canvas && canvas->renderMode() == RenderMode::ScreenSpaceOverlay && canvas->isRootCanvas();
}

Rect RectTransform::CanvasRect() const {
  const float scale = OwnCanvas()->scaleFactor();
  const float w = static_cast<float>(Screen::width()) / scale;
  const float h = static_cast<float>(Screen::height()) / scale;
  return {-0.5f * w, -0.5f * h, w, h};
}

Rect RectTransform::RectIn(const Rect* parent, bool byCanvas) const {
  if (byCanvas) return CanvasRect();
  return SizedIn(parent);
}

Rect RectTransform::SizedIn(const Rect* parent) const {
  Vector2 size = sizeDelta_;
  if (parent) size += Vector2::Scale(parent->size(), anchorMax_ - anchorMin_);
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::optional<Rect> RectTransform::ParentLayout() const {
  if (drivenByCanvas()) return std::nullopt;
  const RectTransform* parent = parentRect();
  return parent ? std::optional<Rect>(parent->rect()) : std::nullopt;
}

uint64_t RectTransform::RectInputsVersion() {
  // Each count only grows, so the sum changes whenever one of them does; never 0.
  return 1 + GameObject::HierarchyChanges() + parentRectChanges_ + canvasChanges_;
}

void RectTransform::RectChanged() {
  keptRectVersion_ = 0;
  // The rectangles below this one follow it; a widget without children has none.
  if (gameObject() && gameObject()->childCount() > 0) ++parentRectChanges_;
}

Rect RectTransform::rect() const {
  // Each widget's rectangle from the one above it, each kept until something it reads changes.
  const GameObject* object = gameObject();
  const uint64_t version = RectInputsVersion();
  if (object && keptRectVersion_ == version && keptRectStamp_ == object->componentsStamp() &&
      keptRectScreen_[0] == Screen::width() && keptRectScreen_[1] == Screen::height())
    return keptRect_;
  Rect at;
  if (drivenByCanvas()) {
    at = CanvasRect();
  } else if (const RectTransform* above = parentRect()) {
    const Rect aboveRect = above->rect();
    at = SizedIn(&aboveRect);
  } else {
    at = SizedIn(nullptr);
  }
  if (object) {
    keptRect_ = at;
    keptRectVersion_ = version;
    keptRectStamp_ = object->componentsStamp();
    keptRectScreen_[0] = Screen::width();
    keptRectScreen_[1] = Screen::height();
  }
  return at;
}

Vector2 RectTransform::AnchorReferenceIn(const Rect* parentRect, bool byCanvas) const {
  if (byCanvas) return {Screen::width() * 0.5f, Screen::height() * 0.5f};
  if (!parentRect) return Vector2::zero();
  return parentRect->min() + Vector2::Scale(parentRect->size(), LerpPerAxis(anchorMin_, anchorMax_, pivot_));
}

Vector2 RectTransform::AnchorReference() const {
  const std::optional<Rect> parent = ParentLayout();
  return AnchorReferenceIn(parent ? &*parent : nullptr, drivenByCanvas());
}

void RectTransform::Apply(const Vector2& reference, bool byCanvas) const {
  Transform& t = transform();
  const Vector3 local = t.localPosition();
  if (byCanvas) {
    const float scale = OwnCanvas()->scaleFactor();
    // The transform's setters ignore the values it already holds, so placing a widget where it
    // stands marks nothing moved.
    t.SetLocalPosition({reference.x, reference.y, local.z});
    t.SetLocalScale({scale, scale, scale});
  } else {
    const Vector2 placed = reference + anchoredPosition_;
    t.SetLocalPosition({placed.x, placed.y, local.z});
  }
  appliedLocal_ = XY(t.localPosition());
  appliedReference_ = reference;
  applied_ = true;
}

void RectTransform::Sync() const { SyncTo(AnchorReference(), drivenByCanvas()); }

void RectTransform::SyncTo(const Vector2& reference, bool byCanvas) const {
  if (byCanvas) {
    Apply(reference, true);
    return;
  }
  const Vector2 local = XY(transform().localPosition());
  if (applied_ && local != appliedLocal_) {  // the Transform was moved directly
    Unsettle();
    anchoredPosition_ = local - reference;
    appliedLocal_ = local;
    appliedReference_ = reference;
    return;
  }
  if (!applied_ || reference != appliedReference_) Apply(reference, false);
}

void RectTransform::RefreshLayout() {
  const std::optional<Rect> parent = ParentLayout();
  RefreshLayoutIn(parent ? &*parent : nullptr);
}

uint64_t RectTransform::LayoutInputsVersion() {
  // Each count only grows, so the sum changes whenever one of them does. A widget's own
  // layout changes unsettle it and the widgets above it instead (Unsettle).
  return Transform::changesAnywhere() + GameObject::LatestComponentsStamp() + canvasChanges_;
}

void RectTransform::Unsettle() const {
  // Every widget whose refresh walks this one, up to the canvas.
  for (const RectTransform* r = this; r; r = r->parentRect()) r->settledAt_ = 0;
}

bool RectTransform::Settled(const Rect* parentRect) const {
  if (settledAt_ == 0 || settledAt_ != LayoutInputsVersion()) return false;
  if (!parentRect) return !settledWithParent_;
  // Bit for bit: a zero of the other sign may place a widget differently.
  return settledWithParent_ && std::memcmp(parentRect, &settledIn_, sizeof(Rect)) == 0;
}

// A widget's sync reads the layout of the widgets above it, never what their syncs wrote into
// their Transforms: so the parent's rectangle, worked out once, serves all its children.
// A subtree that a refresh found in order stays so until something it reads changes: a
// canvas's widgets are refreshed once by each widget as it goes live, and only the first of
// those refreshes walks the subtree. A widget its canvas lays out is placed every time (it
// reads the screen).
void RectTransform::RefreshLayoutIn(const Rect* parentRect) {
  const bool byCanvas = drivenByCanvas();  // asked once: nothing below changes the answer
  if (!byCanvas && Settled(parentRect)) return;
  const uint64_t before = LayoutInputsVersion();
  SyncTo(AnchorReferenceIn(parentRect, byCanvas), byCanvas);
  GameObject* object = gameObject();
  if (!object) return;
  const Rect own = RectIn(parentRect, byCanvas);
  bool walkedBelow = true;  // every widget below unsettles this one when its layout changes
  for (size_t i = 0; i < object->childCount(); ++i)
    if (RectTransform* child = object->GetChild(i)->GetComponent<RectTransform>()) {
      if (child->parentRect() == this) {
        child->RefreshLayoutIn(&own);
      } else {
        child->RefreshLayout();
        walkedBelow = false;
      }
    }
  if (byCanvas || !walkedBelow || LayoutInputsVersion() != before) return;
  settledAt_ = before;
  settledWithParent_ = parentRect != nullptr;
  if (parentRect) settledIn_ = *parentRect;
}

Rect RectTransform::SyncChain() const {
  // This widget first, then each one above it, as the syncs read no Transform of another; the
  // rectangles are worked out once, from the top down.
  constexpr size_t kMostKept = 32;
  const RectTransform* chain[kMostKept];
  size_t n = 0;
  for (const RectTransform* r = this; r && n < kMostKept; r = r->parentRect()) chain[n++] = r;
  if (n == kMostKept) {  // deeper than any interface laid out here: one at a time
    for (const RectTransform* r = this; r; r = r->parentRect()) r->Sync();
    return rect();
  }
  Rect rects[kMostKept];
  bool byCanvas[kMostKept];
  for (size_t i = n; i-- > 0;) {
    byCanvas[i] = chain[i]->drivenByCanvas();
    rects[i] = chain[i]->RectIn(i + 1 < n ? &rects[i + 1] : nullptr, byCanvas[i]);
  }
  for (size_t i = 0; i < n; ++i)
    chain[i]->SyncTo(chain[i]->AnchorReferenceIn(i + 1 < n ? &rects[i + 1] : nullptr, byCanvas[i]), byCanvas[i]);
  return rects[0];
}

template <class F>
void RectTransform::ChangeLayout(F&& change) {
  RefreshLayout();  // take in any direct moves before the layout changes
  change();
  RectChanged();
  Unsettle();
  RefreshLayout();
}

void RectTransform::SetAnchorMin(const Vector2& anchor) {
  ChangeLayout([&] { anchorMin_ = anchor; });
}
void RectTransform::SetAnchorMax(const Vector2& anchor) {
  ChangeLayout([&] { anchorMax_ = anchor; });
}
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  ChangeLayout([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}
void RectTransform::SetPivot(const Vector2& pivot) {
  ChangeLayout([&] { pivot_ = pivot; });
}
void RectTransform::SetSizeDelta(const Vector2& size) {
  ChangeLayout([&] { sizeDelta_ = size; });
}

void RectTransform::SetLayout(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& sizeDelta,
                              const Vector2& anchoredPosition) {
  // The layout above is worked out once: neither refresh below changes it.
  const std::optional<Rect> parent = ParentLayout();
  const Rect* above = parent ? &*parent : nullptr;
  // Take in any direct moves before the layout changes; a widget never laid out, with nothing
  // under it, has none to take in (its refresh would only place it where the next one does).
  const GameObject* object = gameObject();
  if (applied_ || (object && object->childCount() > 0)) RefreshLayoutIn(above);
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  sizeDelta_ = sizeDelta;
  anchoredPosition_ = anchoredPosition;
  applied_ = false;  // the Transform takes the new anchored position even where the reference stays
  RectChanged();
  Unsettle();
  RefreshLayoutIn(above);
}

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
  Sync();
  anchoredPosition_ = position;
  Unsettle();
  Apply(AnchorReference(), drivenByCanvas());
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  const Rect r = SyncChain();
  const Transform& t = transform();
  corners[0] = t.TransformPoint({r.x, r.y, 0});
  corners[1] = t.TransformPoint({r.x, r.y + r.height, 0});
  corners[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
  corners[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

bool RectTransform::ContainsWorldPoint(const Vector2& point) const {
  const Rect r = SyncChain();
  const Transform& t = transform();
  const Vector3 scale = t.lossyScale();
  if (scale.x == 0 || scale.y == 0) return false;
  const Vector3 local = t.InverseTransformPoint({point.x, point.y, t.position().z});
  return r.Contains(XY(local));
}
