#include "platform/frontend/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/input/Input.h"
#include "platform/frontend/PictureSet.h"
#include "platform/frontend/ShapeGeometry.h"
#include "platform/frontend/ShapeTable.h"
#include "platform/frontend/TextPainter.h"
#include "platform/frontend/WorldPainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRaycaster.h"

namespace {
// Keeps the part of a polygon left of x = limit (one Sutherland-Hodgman pass), into `out`.
void ClipRight(const std::vector<Vector2>& polygon, float limit, std::vector<Vector2>& out) {
  out.clear();
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vector2& a = polygon[i];
    const Vector2& b = polygon[(i + 1) % polygon.size()];
    const bool aIn = a.x <= limit, bIn = b.x <= limit;
    if (aIn) out.push_back(a);
    if (aIn != bIn) {
      const float t = (limit - a.x) / (b.x - a.x);
      out.push_back({limit, a.y + (b.y - a.y) * t});
    }
  }
}
}  // namespace

std::unordered_set<const GameObject*> UiPainter::HeldControls() {
  std::unordered_set<const GameObject*> held;
  HeldControls(held);
  return held;
}

void UiPainter::HeldControls(std::unordered_set<const GameObject*>& held) {
  held.clear();
  for (const Touch& touch : Input::touches()) {
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) continue;
    const auto hits = UiRaycaster::Raycast(touch.position);
    for (const GameObject* o = hits.empty() ? nullptr : hits.front(); o; o = o->parent())
      if (o->GetComponent<Selectable>()) {
        held.insert(o);
        break;
      }
  }
}

void UiPainter::Paint(const ShapeTable& table, const ViewMapping& view, DrawList& list, TextPainter* text,
                      SDL_Renderer* renderer, WorldPainter* world) {
  view_ = view;
  list_ = &list;
  text_ = text;
  renderer_ = renderer;
  HeldControls(held_);
  geometryCalls_ = 0;
  clips_.clear();
  Canvas::RootCanvases(canvases_);
  for (Canvas* canvas : canvases_) {
    if (!canvas->enabled() || canvas->renderMode() != RenderMode::ScreenSpaceOverlay) continue;
    Walk(*canvas->gameObject(), table);
    if (world) world->PaintAttached(table, view, list, *canvas);
  }
}

void UiPainter::PushClip(const RectMask& mask) {
  Vector2 min, max;
  mask.ScreenBounds(min, max);
  const Vector2 a = view_.ToTarget(min), b = view_.ToTarget(max);
  SDL_Rect clip{static_cast<int>(std::floor(std::min(a.x, b.x))), static_cast<int>(std::floor(std::min(a.y, b.y))), 0, 0};
  clip.w = std::max(0, static_cast<int>(std::ceil(std::max(a.x, b.x))) - clip.x);
  clip.h = std::max(0, static_cast<int>(std::ceil(std::max(a.y, b.y))) - clip.y);
  // Inside another mask: only the part both show.
  if (!clips_.empty()) {
    SDL_Rect shared;
    if (!SDL_IntersectRect(&clips_.back(), &clip, &shared)) shared = SDL_Rect{clip.x, clip.y, 0, 0};
    clip = shared;
  }
  geometryCalls_ += list_->Flush(renderer_);
  clips_.push_back(clip);
  SetClip();
}

void UiPainter::PopClip() {
  geometryCalls_ += list_->Flush(renderer_);
  clips_.pop_back();
  SetClip();
}

void UiPainter::SetClip() {
  if (!renderer_) return;
  // An empty clip rectangle would mean no clipping to the renderer: draw nothing instead.
  if (!clips_.empty() && (clips_.back().w == 0 || clips_.back().h == 0)) {
    const SDL_Rect nothing{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &nothing);
    return;
  }
  SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
}

void UiPainter::Walk(GameObject& object, const ShapeTable& table) {
  if (!object.activeInHierarchy()) return;
  if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && !canvas->enabled()) return;
  const RectTransform* rect = object.GetComponent<RectTransform>();
  if (rect) {
    Vector3 corners[4];  // bottom-left, top-left, top-right, bottom-right, in game pixels
    rect->GetWorldCorners(corners);
    if (const Image* image = object.GetComponent<Image>(); image && image->enabled()) {
      Color tint = image->color();
      if (const Selectable* control = object.GetComponent<Selectable>()) {
        if (!control->IsInteractable()) {
          tint = Color(tint.r * kPressedShade, tint.g * kPressedShade, tint.b * kPressedShade, tint.a * kDisabledAlpha);
        } else if (held_.count(&object)) {
          tint = Color(tint.r * kPressedShade, tint.g * kPressedShade, tint.b * kPressedShade, tint.a);
        }
      }
      const ShapeStyle* style = image->sprite().empty() ? nullptr : &table.Find(image->sprite());
      const Vector3 origin = corners[0], ax = corners[3] - corners[0], ay = corners[1] - corners[0];
      const std::vector<ShapeGeometry::Part>* parts = &roundRect_;
      if (style && style->shape == "roundrect") {
        roundRect_.resize(1);
        ShapeGeometry::RoundRect(ax.magnitude(), ay.magnitude(), roundRect_[0]);
      } else {
        parts = ShapeGeometry::Parts(style && style->shape != "mesh" ? style->shape : "rect");
        if (!parts) parts = ShapeGeometry::Parts("rect");
      }
      // Unit box to the widget's corners (it may be scaled or turned).
      auto place = [&](const Vector2& u) {
        const Vector3 p = origin + ax * (u.x + 0.5f) + ay * (u.y + 0.5f);
        return view_.ToTarget({p.x, p.y});
      };
      const PictureSet::Cell* picture = nullptr;
      if (style && pictures_ && image->fillAmount() > 0) {
        const Vector2 a = place({-0.5f, 0.5f}), b = place({0.5f, 0.5f}), d = place({-0.5f, -0.5f});
        picture = pictures_->Find(image->sprite(), (b - a).magnitude(), (d - a).magnitude());
      }
      if (picture) {
        // Cut from the left as the shape is: the quad and its picture alike.
        const float fill = std::clamp(image->fillAmount(), 0.0f, 1.0f);
        const float right = -0.5f + fill;
        SDL_FRect uv = picture->uv;
        uv.w *= fill;
        list_->AddTexturedQuad(picture->texture, place({-0.5f, 0.5f}), place({right, 0.5f}), place({right, -0.5f}),
                               place({-0.5f, -0.5f}), uv, tint);
      }
      const Color color = style ? tint * style->color : tint;
      for (const ShapeGeometry::Part& whole : *parts) {
        if (picture) break;
        const ShapeGeometry::Part* part = &whole;
        if (image->fillAmount() < 1) {
          ClipRight(whole, -0.5f + image->fillAmount(), clipped_);
          part = &clipped_;
        }
        if (part->size() < 3 || image->fillAmount() <= 0) continue;
        points_.clear();
        for (const Vector2& u : *part) points_.push_back(place(u));
        list_->AddSteadyFan(place(ShapeGeometry::Centre(*part)), points_, color);
      }
    }
    if (const Text* label = object.GetComponent<Text>(); label && label->enabled() && text_) {
      geometryCalls_ += list_->Flush(renderer_);
      const Vector2 a = view_.ToTarget({corners[1].x, corners[1].y}), b = view_.ToTarget({corners[3].x, corners[3].y});
      const SDL_FRect box{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
      // Font sizes are in canvas units: the widget's scale carries them to game pixels.
      const Rect r = rect->rect();
      const float unitsToPixels = r.width > 0 ? (corners[3] - corners[0]).magnitude() / r.width
                                              : object.transform().lossyScale().x;
      text_->Draw(label->text(), label->supportRichText(), label->fontSize(), label->color(), box,
                  unitsToPixels * view_.scale, label->fitOnOneLine());
    }
  }
  const RectMask* mask = object.GetComponent<RectMask>();
  const bool clips = rect && mask && mask->enabled();
  if (clips) PushClip(*mask);
  for (size_t i = 0; i < object.childCount(); ++i) Walk(*object.GetChild(i), table);
  if (clips) PopClip();
}
