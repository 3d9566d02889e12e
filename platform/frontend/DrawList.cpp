#include "platform/frontend/DrawList.h"

#include <algorithm>
#include <cmath>

namespace {
Uint8 Channel(float value) {
  if (!(value > 0)) return 0;  // NaN too
  if (value >= 1) return 255;
  return static_cast<Uint8>(std::lround(value * 255.0f));
}
}  // namespace

SDL_Color DrawList::ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

void DrawList::Mark(bool blended) {
  if (runs_.empty() || runs_.back().blended != blended) runs_.push_back({indices_.size(), blended});
}

int DrawList::AddVertex(const Vector2& p, const SDL_Color& color) {
  vertices_.push_back(SDL_Vertex{{p.x, p.y}, color, {0, 0}});
  return static_cast<int>(vertices_.size()) - 1;
}

void DrawList::AddFan(const Vector2& centre, const std::vector<Vector2>& outline, const Color& color) {
  if (outline.size() < 3) return;
  const SDL_Color c = ToSdl(color);
  if (c.a == 0) return;
  Mark(c.a < 255);
  const int middle = AddVertex(centre, c);
  const int first = static_cast<int>(vertices_.size());
  for (const Vector2& p : outline) AddVertex(p, c);
  const int n = static_cast<int>(outline.size());
  for (int i = 0; i < n; ++i) {
    indices_.push_back(middle);
    indices_.push_back(first + i);
    indices_.push_back(first + (i + 1) % n);
  }
}

void DrawList::AddTriangle(const Vector2& a, const Vector2& b, const Vector2& c, const Color& color) {
  const SDL_Color sc = ToSdl(color);
  if (sc.a == 0) return;
  Mark(sc.a < 255);
  indices_.push_back(AddVertex(a, sc));
  indices_.push_back(AddVertex(b, sc));
  indices_.push_back(AddVertex(c, sc));
}

void DrawList::AddQuad(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d, const Color& ca,
                       const Color& cb, const Color& cc, const Color& cd) {
  Mark(ToSdl(ca).a < 255 || ToSdl(cb).a < 255 || ToSdl(cc).a < 255 || ToSdl(cd).a < 255);
  const int ia = AddVertex(a, ToSdl(ca)), ib = AddVertex(b, ToSdl(cb));
  const int ic = AddVertex(c, ToSdl(cc)), id = AddVertex(d, ToSdl(cd));
  for (int i : {ia, ib, ic, ia, ic, id}) indices_.push_back(i);
}

void DrawList::Append(const DrawList& other, size_t firstIndex, size_t indexCount) {
  // The other list's vertices are copied as its indices reach them, so each item keeps
  // only its own.
  if (indexCount == 0) return;
  int lowest = other.indices_[firstIndex], highest = lowest;
  for (size_t i = firstIndex; i < firstIndex + indexCount; ++i) {
    lowest = std::min(lowest, other.indices_[i]);
    highest = std::max(highest, other.indices_[i]);
  }
  bool blended = false;
  for (int v = lowest; v <= highest && !blended; ++v) blended = other.vertices_[v].color.a < 255;
  Mark(blended);
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), other.vertices_.begin() + lowest, other.vertices_.begin() + highest + 1);
  for (size_t i = firstIndex; i < firstIndex + indexCount; ++i) indices_.push_back(other.indices_[i] - lowest + base);
}

void DrawList::Flush(SDL_Renderer* renderer) {
  if (!indices_.empty() && renderer) {
    for (size_t r = 0; r < runs_.size(); ++r) {
      const size_t first = runs_[r].firstIndex;
      const size_t end = r + 1 < runs_.size() ? runs_[r + 1].firstIndex : indices_.size();
      if (end == first) continue;
      SDL_SetRenderDrawBlendMode(renderer, runs_[r].blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_RenderGeometry(renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data() + first,
                         static_cast<int>(end - first));
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }
  Clear();
}
