#include "platform/frontend/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/frontend/FanCache.h"

namespace {
Uint8 Channel(float value) {
  if (!(value > 0)) return 0;  // NaN too
  if (value >= 1) return 255;
  return static_cast<Uint8>(std::lround(value * 255.0f));
}
SDL_BlendMode BlendFor(Uint8 alpha) { return alpha < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE; }
}  // namespace

SDL_Color DrawList::ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

void DrawList::Mark(SDL_Texture* texture, SDL_BlendMode blend) {
  if (!batches_.empty() && batches_.back().texture == texture && batches_.back().blend == blend) return;
  batches_.push_back({texture, blend, indices_.size(), 0});
}

void DrawList::Seal() { batches_.back().indexCount = indices_.size() - batches_.back().firstIndex; }

void DrawList::AddFan(const Vector2& centre, const std::vector<Vector2>& outline, const Color& color) {
  if (outline.size() < 3) return;
  const SDL_Color c = ToSdl(color);
  if (c.a == 0) return;
  Mark(nullptr, BlendFor(c.a));
  const int middle = static_cast<int>(vertices_.size());
  AddVertex(centre, c);
  const int first = middle + 1;
  for (const Vector2& p : outline) AddVertex(p, c);
  const int n = static_cast<int>(outline.size());
  for (int i = 0; i < n; ++i) {
    indices_.push_back(middle);
    indices_.push_back(first + i);
    indices_.push_back(first + (i + 1) % n);
  }
  Seal();
}

void DrawList::AddSteadyFan(const Vector2& centre, const std::vector<Vector2>& outline, const Color& color) {
  if (fans_) {
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    SDL_Rect at;
    if (SDL_Texture* picture = fans_->Find(centre, outline, c, at)) {
      // Whole pixels at the picture's own size: the renderer copies it without scaling.
      const float x0 = static_cast<float>(at.x), y0 = static_cast<float>(at.y);
      const float x1 = static_cast<float>(at.x + at.w), y1 = static_cast<float>(at.y + at.h);
      AddTexturedQuad(picture, {x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, SDL_FRect{0, 0, 1, 1}, Color::white());
      return;
    }
  }
  AddFan(centre, outline, color);
}

void DrawList::AddTriangle(const Vector2& a, const Vector2& b, const Vector2& c, const Color& color) {
  const SDL_Color sc = ToSdl(color);
  if (sc.a == 0) return;
  Mark(nullptr, BlendFor(sc.a));
  const int base = static_cast<int>(vertices_.size());
  AddVertex(a, sc);
  AddVertex(b, sc);
  AddVertex(c, sc);
  for (int i = 0; i < 3; ++i) indices_.push_back(base + i);
  Seal();
}

void DrawList::AddQuad(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d, const Color& ca,
                       const Color& cb, const Color& cc, const Color& cd) {
  const SDL_Color sa = ToSdl(ca), sb = ToSdl(cb), sc = ToSdl(cc), sd = ToSdl(cd);
  Mark(nullptr, BlendFor(std::min({sa.a, sb.a, sc.a, sd.a})));
  const int base = static_cast<int>(vertices_.size());
  AddVertex(a, sa);
  AddVertex(b, sb);
  AddVertex(c, sc);
  AddVertex(d, sd);
  // Two triangles sharing the a-c diagonal: the software renderer draws such a pair, when
  // it is an upright rectangle of one colour, as a filled (or copied) rectangle.
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
  Seal();
}

void DrawList::AddTexturedQuad(SDL_Texture* texture, const Vector2& a, const Vector2& b, const Vector2& c,
                               const Vector2& d, const SDL_FRect& uv, const Color& color) {
  const SDL_Color sc = ToSdl(color);
  if (sc.a == 0) return;
  Mark(texture, SDL_BLENDMODE_BLEND);
  const int base = static_cast<int>(vertices_.size());
  AddVertex(a, sc, {uv.x, uv.y});
  AddVertex(b, sc, {uv.x + uv.w, uv.y});
  AddVertex(c, sc, {uv.x + uv.w, uv.y + uv.h});
  AddVertex(d, sc, {uv.x, uv.y + uv.h});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
  Seal();
}

void DrawList::Append(const DrawList& other, size_t firstIndex, size_t indexCount) {
  // The other list's vertices are copied as its indices reach them, so each item keeps
  // only its own; its runs carry over, split where the range starts and ends.
  if (indexCount == 0) return;
  const size_t end = firstIndex + indexCount;
  // The run holding the first index, then the runs after it up to the range's end.
  auto it = std::upper_bound(other.batches_.begin(), other.batches_.end(), firstIndex,
                             [](size_t index, const Batch& b) { return index < b.firstIndex; });
  if (it != other.batches_.begin()) --it;
  for (; it != other.batches_.end() && it->firstIndex < end; ++it) {
    const size_t from = std::max(firstIndex, it->firstIndex), to = std::min(end, it->firstIndex + it->indexCount);
    if (from >= to) continue;
    int lowest = other.indices_[from], highest = lowest;
    for (size_t i = from; i < to; ++i) {
      lowest = std::min(lowest, other.indices_[i]);
      highest = std::max(highest, other.indices_[i]);
    }
    Mark(it->texture, it->blend);
    const int base = static_cast<int>(vertices_.size()) - lowest;
    vertices_.insert(vertices_.end(), other.vertices_.begin() + lowest, other.vertices_.begin() + highest + 1);
    for (size_t i = from; i < to; ++i) indices_.push_back(other.indices_[i] + base);
    Seal();
  }
}

int DrawList::Flush(SDL_Renderer* renderer) {
  int calls = 0;
  if (!indices_.empty() && renderer) {
    for (const Batch& batch : batches_) {
      if (batch.indexCount == 0) continue;
      // Each call is handed only its run's vertices: the renderer checks every vertex it is
      // given, so a run handed the whole frame's would cost as much as all the runs together.
      const int* first = indices_.data() + batch.firstIndex;
      const auto [lowest, highest] = std::minmax_element(first, first + batch.indexCount);
      local_.resize(batch.indexCount);
      for (size_t i = 0; i < batch.indexCount; ++i) local_[i] = first[i] - *lowest;
      SDL_SetRenderDrawBlendMode(renderer, batch.blend);
      SDL_RenderGeometry(renderer, batch.texture, vertices_.data() + *lowest, *highest - *lowest + 1, local_.data(),
                         static_cast<int>(batch.indexCount));
      ++calls;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }
  Clear();
  return calls;
}
