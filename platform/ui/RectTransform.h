// The layout of a widget beside its Transform: anchors in the parent's rectangle, pivot,
// anchored position and size delta. It keeps the Transform's local x and y in step with
// them, so widgets have true world positions; scale and rotation stay on the Transform.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/Component.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"
#include "platform/ui/Rect.h"

// Under a root overlay canvas, world units are screen pixels. The root canvas drives its own
// rectangle (the screen divided by its scale factor), its position and its scale.
class Canvas;
class GameObject;

class RectTransform : public Component {
  GAME_COMPONENT(RectTransform)
public:
  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& anchor);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& anchor);
  void SetAnchors(const Vector2& min, const Vector2& max);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(const Vector2& pivot);
  // The pivot's offset from the anchors' reference point. Moving the Transform moves it too.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(const Vector2& position);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& size);
  // SetAnchors, SetSizeDelta and SetAnchoredPosition in one: the very layout the three give
  // one after the other, worked out once.
  void SetLayout(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& sizeDelta,
                 const Vector2& anchoredPosition);

  // The rectangle in this widget's own space (the pivot at the origin): its size is the
  // parent rectangle's size between the anchors plus the size delta.
  Rect rect() const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 corners[4]) const;
  // Whether a world point (screen pixel under an overlay canvas) falls in the rectangle, in
  // the widget's plane. A widget scaled to nothing contains nothing.
  bool ContainsWorldPoint(const Vector2& point) const;

  // The RectTransform of the parent object, or null.
  RectTransform* parentRect() const;
  // Whether this is a root overlay canvas, whose layout follows the screen.
  bool drivenByCanvas() const;

  // Brings this widget's and its descendants' Transforms in line with their layout (after a
  // change of parent, of screen or of scale factor).
  void RefreshLayout();

  void OnEnable() override { RefreshLayout(); }

  // Something every layout may read has changed outside the widgets (a canvas's mode or scale).
  static void NoteCanvasChanged() { ++canvasChanges_; }

private:
  // The canvas on this widget's object, or null.
  const Canvas* OwnCanvas() const;
  Vector2 AnchorReference() const;
  // The rectangle of the widget above that lays this one out: none for a root overlay canvas
  // (the screen places it) or without a parent RectTransform.
  std::optional<Rect> ParentLayout() const;
  // The rectangle and the anchors' reference point given the parent's rectangle (null when
  // there is no parent RectTransform); a root overlay canvas's come from the screen. Here and
  // below `byCanvas` is drivenByCanvas(), asked once by the caller.
  Rect RectIn(const Rect* parentRect, bool byCanvas) const;
  // RectIn for a widget its canvas does not lay out.
  Rect SizedIn(const Rect* parentRect) const;
  Vector2 AnchorReferenceIn(const Rect* parentRect, bool byCanvas) const;
  Rect CanvasRect() const;
  void RefreshLayoutIn(const Rect* parentRect);
  void SyncTo(const Vector2& reference, bool byCanvas) const;
  // Takes in a move of the Transform made elsewhere, or re-places the Transform when the
  // anchors' reference point has moved.
  void Sync() const;
  void Apply(const Vector2& reference, bool byCanvas) const;
  // Syncs this widget and its ancestors, so that its world position is current; its
  // rectangle.
  Rect SyncChain() const;
  template <class F> void ChangeLayout(F&& change);
  // Changes whenever anything a layout pass reads may have changed, but the widgets' own
  // layouts: any transform, any object's components, the hierarchy or a canvas.
  static uint64_t LayoutInputsVersion();
  // Whether this widget's subtree was last refreshed in `parentRect` and nothing it reads has
  // changed since: a refresh now would change nothing.
  bool Settled(const Rect* parentRect) const;
  // This widget's layout changes: it and the widgets above it are no longer settled.
  void Unsettle() const;
  static inline uint64_t canvasChanges_ = 0;
  // What rect() read last, kept while nothing it reads has changed: the version of the
  // inputs of every widget's rectangle (0: none kept), this object's components and the screen.
  static uint64_t RectInputsVersion();
  // Anchors, pivot or size changed: this rectangle and those below it change.
  void RectChanged();
  static inline uint64_t parentRectChanges_ = 0;
  mutable Rect keptRect_;
  mutable uint64_t keptRectVersion_ = 0;
  mutable uint64_t keptRectStamp_ = 0;
  mutable int keptRectScreen_[2] = {0, 0};

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  mutable Vector2 anchoredPosition_;
  // What was last written into the Transform, and against which reference point.
  mutable Vector2 appliedLocal_;
  mutable Vector2 appliedReference_;
  mutable bool applied_ = false;
  // What the searches of the components found, each kept until the searched object's
  // components change (GameObject::componentsStamp; 0: not searched yet). A layout pass asks
  // both at every level of every widget.
  mutable const Canvas* ownCanvas_ = nullptr;
  mutable uint64_t ownCanvasStamp_ = 0;
  mutable RectTransform* parentRect_ = nullptr;
  mutable const GameObject* parentObject_ = nullptr;
  mutable uint64_t parentStamp_ = 0;
  // The last refresh of this subtree that changed nothing: the version it saw (0: none yet)
  // and the parent rectangle it was given.
  mutable uint64_t settledAt_ = 0;
  Rect settledIn_;
  bool settledWithParent_ = false;
};
