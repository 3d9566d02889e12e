#include "platform/frontend/WorldPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/LiveComponents.h"
#include "platform/Transform.h"
#include "platform/frontend/PictureSet.h"
#include "platform/frontend/ShapeAtlas.h"
#include "platform/frontend/ShapeGeometry.h"
#include "platform/frontend/ShapeTable.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OverlayAttachment.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

static_assert(WorldPainter::kAtlasUpToPixels <= ShapeAtlas::kCell, "large particles would be enlarged cells");

namespace {
Vector3 InPlane(const Transform& t, const Vector3& local) { return t.TransformPoint(local); }

// A renderer left on the default layer takes its place in the order from the table.
int LayerOf(const ShapeTable& table, const Renderer& renderer, const ShapeStyle& style) {
  const bool tableLayer = renderer.sortingLayerName() == "Default" && style.layer != "Default";
  return table.SortingLayerIndex(tableLayer ? style.layer : renderer.sortingLayerName());
}
int OrderOf(const Renderer& renderer, const ShapeStyle& style) {
  return renderer.sortingLayerName() == "Default" && style.layer != "Default" ? style.order : renderer.sortingOrder();
}

const std::vector<ShapeGeometry::Part>& PartsOf(const ShapeStyle& style) {
  static const std::vector<ShapeGeometry::Part> kRect = *ShapeGeometry::Parts("rect");
  const std::vector<ShapeGeometry::Part>* parts = ShapeGeometry::Parts(style.shape);
  return parts ? *parts : kRect;
}
const ShapeGeometry::Part& OutlineOf(const ShapeStyle& style) { return PartsOf(style).front(); }
}  // namespace

void WorldPainter::Paint(const ShapeTable& table, const ViewMapping& view, DrawList& out) {
  items_.clear();
  scratch_.Clear();
  view_ = view;
  if (!projection_.Setup(Camera::main(), view.screenWidth, view.screenHeight)) return;
  attachedRoots_.clear();
  for (const OverlayAttachment* attachment : OverlayAttachment::All()) attachedRoots_.push_back(attachment->gameObject());
  LiveComponents::ForEach([&](Component& c) {
    if (KindOf(c) != Kind::None && (attachedRoots_.empty() || !Attached(c))) Collect(c, table);
  });
  SortAndAppend(out);
}

void WorldPainter::PaintAttached(const ShapeTable& table, const ViewMapping& view, DrawList& out, const Canvas& canvas) {
  if (OverlayAttachment::All().empty()) return;
  items_.clear();
  scratch_.Clear();
  view_ = view;
  if (!projection_.Setup(Camera::main(), view.screenWidth, view.screenHeight)) return;
  for (OverlayAttachment* attachment : OverlayAttachment::All())
    if (attachment->PassCanvas() == &canvas && attachment->PanelShown()) CollectTree(*attachment->gameObject(), table);
  SortAndAppend(out);
}

bool WorldPainter::Attached(const Component& component) const {
  for (const GameObject* o = component.gameObject(); o; o = o->parent())
    if (std::find(attachedRoots_.begin(), attachedRoots_.end(), o) != attachedRoots_.end()) return true;
  return false;
}

void WorldPainter::CollectTree(GameObject& object, const ShapeTable& table) {
  if (!object.activeInHierarchy()) return;
  for (const auto& component : object.components())
    if (component->isActiveAndEnabled()) Collect(*component, table);
  for (size_t i = 0; i < object.childCount(); ++i) CollectTree(*object.GetChild(i), table);
}

void WorldPainter::SortAndAppend(DrawList& out) {
  // The sequence makes the order total, so a plain sort (which needs no buffer) keeps it.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.sequence < b.sequence;
  });
  for (const Item& item : items_) out.Append(scratch_, item.firstIndex, item.indexCount);
}

void WorldPainter::Begin(int layer, int order, float depth) {
  items_.push_back({layer, order, depth, items_.size(), scratch_.indices().size(), 0});
}

void WorldPainter::End() {
  Item& item = items_.back();
  item.indexCount = scratch_.indices().size() - item.firstIndex;
  if (item.indexCount == 0) items_.pop_back();
}

bool WorldPainter::AddPicture(const std::string& name, const Transform& t, const Vector3& middle, const Vector2& size,
                              const Color& color) {
  if (!pictures_ || !pictures_->FileOf(name)) return false;
  // The box's corners from its top-left, clockwise as the picture lies in the object's plane.
  const Vector2 unit[4] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
  Vector2 corner[4];
  float depth;
  for (int i = 0; i < 4; ++i) {
    if (!projection_.Project(InPlane(t, {middle.x + unit[i].x * size.x, middle.y + unit[i].y * size.y, middle.z}),
                             corner[i], depth))
      return false;
    corner[i] = view_.ToTarget(corner[i]);
  }
  const PictureSet::Cell* cell = pictures_->Find(name, (corner[1] - corner[0]).magnitude(), (corner[3] - corner[0]).magnitude());
  if (!cell) return false;
  scratch_.AddTexturedQuad(cell->texture, corner[0], corner[1], corner[2], corner[3], cell->uv, color);
  return true;
}

void WorldPainter::AddShape(const ShapeStyle& style, const Transform& t, const Vector3& middle, const Vector2& size,
                            const Color& color) {
  if (style.gradient) {
    Vector2 corner[4];
    float depth;
    const Vector2 unit[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
      if (!projection_.Project(InPlane(t, {middle.x + unit[i].x * size.x, middle.y + unit[i].y * size.y, middle.z}),
                               corner[i], depth))
        return;
      corner[i] = view_.ToTarget(corner[i]);
    }
    const Color top = color.WithAlpha(0);
    if (!AddUprightGradient(corner, color)) scratch_.AddQuad(corner[0], corner[1], corner[2], corner[3], color, color, top, top);
    return;
  }
  const std::vector<ShapeGeometry::Part>& parts = PartsOf(style);
  for (const ShapeGeometry::Part& part : parts) {
    // A one-piece shape is fanned from its origin, as drawn; each bar of a figure from its middle.
    const Vector2 c = parts.size() == 1 ? Vector2{0, 0} : ShapeGeometry::Centre(part);
    worldPoints_.clear();
    for (const Vector2& p : part) worldPoints_.push_back(InPlane(t, {middle.x + p.x * size.x, middle.y + p.y * size.y, middle.z}));
    AddWorldPolygon(worldPoints_, InPlane(t, {middle.x + c.x * size.x, middle.y + c.y * size.y, middle.z}), color);
  }
}

bool WorldPainter::AddUprightGradient(const Vector2 corner[4], const Color& color) {
  // Corners: bottom-left, bottom-right, top-right, top-left, in target pixels (y down).
  constexpr float kSlack = 0.01f;
  if (std::fabs(corner[0].y - corner[1].y) > kSlack || std::fabs(corner[2].y - corner[3].y) > kSlack ||
      std::fabs(corner[0].x - corner[3].x) > kSlack || std::fabs(corner[1].x - corner[2].x) > kSlack)
    return false;
  const float bottom = corner[0].y, topY = corner[3].y;
  if (!(bottom > topY)) return false;
  const float left = std::min(corner[0].x, corner[1].x), right = std::max(corner[0].x, corner[1].x);
  // One band of one colour per pixel row on the screen, its colour taken at the row's middle
  // as the blended triangles would: the software renderer fills each as a rectangle.
  const int first = std::max(0, static_cast<int>(std::ceil(topY - 0.5f)));
  const int last = std::min(view_.targetHeight - 1, static_cast<int>(std::floor(bottom - 0.5f)));
  for (int row = first; row <= last; ++row) {
    const float f = (bottom - (static_cast<float>(row) + 0.5f)) / (bottom - topY);
    const Color band = color.WithAlpha(color.a * (1.0f - f));
    const float y0 = static_cast<float>(row), y1 = y0 + 1;
    scratch_.AddBand(left, y0, right, y1, band);
  }
  return true;
}

void WorldPainter::AddWorldPolygon(const std::vector<Vector3>& world, const Vector3& centre, const Color& color) {
  screenPoints_.clear();
  Vector2 s;
  float depth;
  for (const Vector3& p : world) {
    if (!projection_.Project(p, s, depth)) return;  // crossing the camera plane: not drawn
    screenPoints_.push_back(view_.ToTarget(s));
  }
  if (!projection_.Project(centre, s, depth)) return;
  scratch_.AddSteadyFan(view_.ToTarget(s), screenPoints_, color);
}

void WorldPainter::AddWorldStrip(const std::vector<Vector3>& points, const std::vector<float>& widths,
                                 const std::vector<Color>& colors) {
  // Each segment a quad, its width projected at its ends, across the segment on screen.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Vector2 a, b;
    float da, db;
    if (!projection_.Project(points[i], a, da) || !projection_.Project(points[i + 1], b, db)) continue;
    Vector2 along = b - a;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    if (length < 1e-4f) continue;
    const Vector2 across{-along.y / length, along.x / length};
    const float wa = widths[i] * 0.5f * projection_.PixelsPerUnit(da);
    const float wb = widths[i + 1] * 0.5f * projection_.PixelsPerUnit(db);
    const Vector2 p0 = view_.ToTarget(a + across * wa), p1 = view_.ToTarget(b + across * wb),
                  p2 = view_.ToTarget(b - across * wb), p3 = view_.ToTarget(a - across * wa);
    const SDL_Color from = DrawList::ToSdl(colors[i]), to = DrawList::ToSdl(colors[i + 1]);
    if (from.r == to.r && from.g == to.g && from.b == to.b && from.a == to.a) {
      scratch_.AddSteadyQuad(p0, p1, p2, p3, colors[i]);
    } else {
      scratch_.AddQuad(p0, p1, p2, p3, colors[i], colors[i + 1], colors[i + 1], colors[i]);
    }
  }
}

WorldPainter::Kind WorldPainter::KindOf(Component& component) {
  // What a component draws depends on its class alone: the casts are made once per class
  // (by its type_info's address; were a class to have two, each would be cast once).
  auto [it, added] = kinds_.try_emplace(&typeid(component), Kind::None);
  if (added) {
    Kind& kind = it->second;
    if (dynamic_cast<SpriteRenderer*>(&component)) {
      kind = Kind::Sprite;
    } else if (dynamic_cast<MeshRenderer*>(&component)) {
      kind = Kind::Mesh;
    } else if (dynamic_cast<LineRenderer*>(&component)) {
      kind = Kind::Line;
    } else if (dynamic_cast<TrailRenderer*>(&component)) {
      kind = Kind::Trail;
    } else if (dynamic_cast<ParticleSystem*>(&component)) {
      kind = Kind::Particles;
    }
  }
  return it->second;
}

void WorldPainter::Collect(Component& component, const ShapeTable& table) {
  const Kind kind = KindOf(component);
  if (kind == Kind::None) return;
  if (kind == Kind::Sprite) {
    auto* sprite = static_cast<SpriteRenderer*>(&component);
    if (sprite->sprite().empty()) return;
    const ShapeStyle& style = table.Find(sprite->sprite());
    const Transform& t = sprite->transform();
    Vector2 s;
    float depth;
    if (!projection_.Project(t.position(), s, depth)) return;
    const float fx = sprite->flipX() ? -1.0f : 1.0f, fy = sprite->flipY() ? -1.0f : 1.0f;
    Begin(LayerOf(table, *sprite, style), OrderOf(*sprite, style), depth);
    const Vector2 box{style.size.x * fx, style.size.y * fy};
    if (!AddPicture(sprite->sprite(), t, Vector3::zero(), box, sprite->color()))
      AddShape(style, t, Vector3::zero(), box, sprite->color() * style.color);
    End();
    return;
  }
  if (kind == Kind::Mesh) {
    auto* meshRenderer = static_cast<MeshRenderer*>(&component);
    auto* filter = meshRenderer->GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
    const Transform& t = meshRenderer->transform();
    Vector2 s;
    float depth;
    if (!projection_.Project(t.position(), s, depth)) return;
    if (!mesh || mesh->vertexCount() == 0) {
      // No model yet: the material's entry in the table, drawn like a sprite.
      const std::string& name = meshRenderer->materialName().empty() ? meshRenderer->name() : meshRenderer->materialName();
      const ShapeStyle& style = table.Find(name);
      Begin(LayerOf(table, *meshRenderer, style), OrderOf(*meshRenderer, style), depth);
      if (!AddPicture(name, t, Vector3::zero(), style.size, Color::white()))
        AddShape(style, t, Vector3::zero(), style.size, style.color);
      End();
      return;
    }
    const std::string& name = mesh->name().empty() ? meshRenderer->name() : mesh->name();
    const ShapeStyle& style = table.Find(name);
    Begin(LayerOf(table, *meshRenderer, style), OrderOf(*meshRenderer, style), depth);
    if (style.shape == "mesh") {
      const auto& v = mesh->vertices();
      const auto& tri = mesh->triangles();
      for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        Vector2 p[3];
        bool shown = true;
        for (int k = 0; k < 3 && shown; ++k) {
          const int index = tri[i + k];
          float d;
          shown = index >= 0 && index < mesh->vertexCount() && projection_.Project(InPlane(t, v[index]), p[k], d);
          p[k] = view_.ToTarget(p[k]);
        }
        if (shown) scratch_.AddTriangle(p[0], p[1], p[2], style.color);
      }
    } else {
      // The table's shape stretched over the mesh's extent in its plane.
      Vector3 low = mesh->vertices()[0], high = low;
      for (const Vector3& p : mesh->vertices()) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
      }
      const Vector3 extent = high - low;
      if (!AddPicture(name, t, (low + high) * 0.5f, {extent.x, extent.y}, Color::white()))
        AddShape(style, t, (low + high) * 0.5f, {extent.x, extent.y}, style.color);
    }
    End();
    return;
  }
  if (kind == Kind::Line) {
    auto* line = static_cast<LineRenderer*>(&component);
    if (line->positionCount() < 2) return;
    const Transform& t = line->transform();
    worldPoints_.clear();
    for (const Vector3& p : line->positions()) worldPoints_.push_back(line->useWorldSpace() ? p : InPlane(t, p));
    const size_t n = worldPoints_.size();
    std::vector<float>& widths = widths_;
    std::vector<Color>& colors = colors_;
    widths.resize(n);
    colors.resize(n);
    for (size_t i = 0; i < n; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(n - 1);
      widths[i] = line->startWidth() + (line->endWidth() - line->startWidth()) * f;
      colors[i] = Color::Lerp(line->startColor(), line->endColor(), f);
    }
    Vector2 s;
    float depth = 0;
    projection_.Project(worldPoints_[0], s, depth);
    Begin(table.SortingLayerIndex(line->sortingLayerName()), line->sortingOrder(), depth);
    AddWorldStrip(worldPoints_, widths, colors);
    End();
    return;
  }
  if (kind == Kind::Trail) {
    auto* trail = static_cast<TrailRenderer*>(&component);
    if (trail->positionCount() == 0) return;
    const ShapeStyle& style = table.Find(trail->name());
    worldPoints_.clear();
    for (int i = 0; i < trail->positionCount(); ++i) worldPoints_.push_back(trail->GetPosition(i));
    worldPoints_.push_back(trail->transform().position());
    const size_t n = worldPoints_.size();
    if (n < 2) return;
    // Thin and faded at the oldest point, full at the object.
    std::vector<float>& widths = widths_;
    std::vector<Color>& colors = colors_;
    widths.resize(n);
    colors.resize(n);
    for (size_t i = 0; i < n; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(n - 1);
      widths[i] = style.width * f;
      colors[i] = style.color.WithAlpha(style.color.a * f);
    }
    Vector2 s;
    float depth = 0;
    projection_.Project(worldPoints_.back(), s, depth);
    Begin(table.SortingLayerIndex(trail->sortingLayerName()), trail->sortingOrder(), depth);
    AddWorldStrip(worldPoints_, widths, colors);
    End();
    return;
  }
  if (kind == Kind::Particles) {
    auto* system = static_cast<ParticleSystem*>(&component);
    if (system->particleCount() == 0) return;
    const ShapeStyle& style = table.Find(system->name());
    const std::vector<Vector2>& outline = OutlineOf(style);
    // Specks a few pixels across look the same as a square.
    static const std::vector<Vector2> kSpeck = *ShapeGeometry::Outline("rect");
    // From the atlas each particle is one quad; a figure of several parts is fanned.
    const SDL_FRect* cell = nullptr;
    const SDL_FRect* speckCell = nullptr;
    if (atlas_) {
      const std::vector<ShapeGeometry::Part>* parts = ShapeGeometry::Parts(style.shape);
      cell = !parts ? atlas_->Find("rect") : parts->size() == 1 ? atlas_->Find(style.shape) : nullptr;
      speckCell = atlas_->Find("rect");
    }
    Vector2 s;
    float depth = 0;
    projection_.Project(system->transform().position(), s, depth);
    Begin(table.SortingLayerIndex(style.layer), style.order, depth);
    // A picture is rasterised once for the system, at its largest particle's size.
    const PictureSet::Cell* picture = nullptr;
    if (pictures_ && pictures_->FileOf(system->name())) {
      float largest = 0;
      for (const Particle& p : system->particles()) largest = std::max(largest, p.size);
      // Particles grow and shrink: one picture of at most the atlas cell's size twice serves them
      // all, so a growing burst does not read its picture again at every step.
      const float across = largest * style.size.x * projection_.PixelsPerUnit(depth) * view_.scale;
      picture = pictures_->Find(system->name(), std::min(across, 2 * kAtlasUpToPixels), std::min(across, 2 * kAtlasUpToPixels));
    }
    for (const Particle& p : system->particles()) {
      Vector2 centre;
      float d;
      if (!projection_.Project(system->WorldPosition(p), centre, d)) continue;
      const float radius = p.size * style.size.x * projection_.PixelsPerUnit(d) * view_.scale;
      const float c = std::cos(p.rotation), sn = std::sin(p.rotation);
      const Vector2 middle = view_.ToTarget(centre);
      Color color = picture ? p.color : p.color * style.color;
      if (style.fade && p.startLifetime > 0) color.a *= std::clamp(p.remainingLifetime / p.startLifetime, 0.0f, 1.0f);
      // Target y grows downwards: the turn is mirrored.
      auto place = [&](const Vector2& q) {
        return Vector2{middle.x + (q.x * c - q.y * sn) * radius, middle.y - (q.x * sn + q.y * c) * radius};
      };
      if (picture && radius >= 1) {
        const Vector2 a = place({-0.5f, 0.5f}), b = place({0.5f, 0.5f}), cc = place({0.5f, -0.5f}), dd = place({-0.5f, -0.5f});
        scratch_.AddTexturedQuad(picture->texture, a, b, cc, dd, picture->uv, color);
        continue;
      }
      const SDL_FRect* uv = radius < 6 ? speckCell : radius <= kAtlasUpToPixels ? cell : nullptr;
      if (uv) {
        const Vector2 a = place({-0.5f, 0.5f}), b = place({0.5f, 0.5f}), cc = place({0.5f, -0.5f}), dd = place({-0.5f, -0.5f});
        scratch_.AddTexturedQuad(atlas_->texture(), a, b, cc, dd, *uv, color);
        continue;
      }
      screenPoints_.clear();
      for (const Vector2& q : radius < 6 ? kSpeck : outline) screenPoints_.push_back(place(q));
      scratch_.AddFan(middle, screenPoints_, color);
    }
    End();
  }
}
