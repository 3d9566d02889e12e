#include "platform/frontend/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/frontend/StraightCopier.h"
#include "platform/frontend/FanCache.h"
#include "platform/frontend/PictureSet.h"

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
  // The renderer's reading of the triangles as they come: a triangle it would wrongly pair with
  // the one before gets a centre of its own (the same point), so the two share one corner only.
  auto at = [&](int k) { return Vector2{vertices_[k].position.x, vertices_[k].position.y}; };
  std::array<int, 3> previous{-1, -1, -1};
  for (int i = 0; i < n; ++i) {
    std::array<int, 3> triangle{middle, first + i, first + (i + 1) % n};
    const Pairing pairing = previous[0] < 0 ? Pairing::None : PairingOf(previous, triangle, at);
    if (pairing == Pairing::Wrong) {
      triangle[0] = static_cast<int>(vertices_.size());
      AddVertex(centre, c);
    }
    // A pair taken for its rectangle is filled; the triangle after it starts anew.
    previous = pairing == Pairing::Rectangle ? std::array<int, 3>{-1, -1, -1} : triangle;
    for (int k : triangle) indices_.push_back(k);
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

void DrawList::AddSteadyQuad(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d, const Color& color) {
  if (ToSdl(color).a == 0) return;  // a clear quad changes no pixel
  if (fans_) {
    // AddQuad's two triangles (a b c, a c d) are the open fan from a through b, c and d.
    corners_.assign({b, c, d});
    SDL_Rect at;
    if (SDL_Texture* picture = fans_->Find(a, corners_, ToSdl(color), at, false)) {
      const float x0 = static_cast<float>(at.x), y0 = static_cast<float>(at.y);
      const float x1 = static_cast<float>(at.x + at.w), y1 = static_cast<float>(at.y + at.h);
      AddTexturedQuad(picture, {x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, SDL_FRect{0, 0, 1, 1}, Color::white());
      return;
    }
  }
  AddQuad(a, b, c, d, color, color, color, color);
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

void DrawList::AddBand(float left, float top, float right, float bottom, const Color& color) {
  if (ToSdl(color).a == 0) return;
  bands_.push_back({indices_.size(), left, top, right, bottom, ToSdl(color)});
  AddQuad({left, top}, {right, top}, {right, bottom}, {left, bottom}, color, color, color, color);
}

void DrawList::StartOnCleared(const SDL_Color& background, Uint32 format) {
  cleared_ = true;
  background_ = background;
  format_ = format;
}

size_t DrawList::FillLeadingBands(SDL_Renderer* renderer) {
  // The arithmetic below is SDL's own for a blended rectangle on 32-bit XRGB pixels, the
  // window's and the off-screen picture's layout; any other target is drawn band by band.
  if (!cleared_ || format_ != SDL_PIXELFORMAT_RGB888 || bands_.empty() || bands_[0].firstIndex != 0) return 0;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE) ||
      SDL_RenderIsClipEnabled(renderer))
    return 0;
  size_t count = 0;
  while (count < bands_.size() && bands_[count].firstIndex == 6 * count) ++count;
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) return 0;
  // Each band's pixels as the renderer takes them: its corner and its size each cut towards
  // zero (at least one pixel), then kept to the target.
  struct Cut {
    int x0, y0, x1, y1;
  };
  auto cut = [&](const Band& b, Cut& out) {
    const float w = b.right - b.left, h = b.bottom - b.top;
    if (w == 0.0f || h == 0.0f) return false;
    const int x = static_cast<int>(b.left), y = static_cast<int>(b.top);
    out = {std::max(x, 0), std::max(y, 0), std::min(x + std::max(static_cast<int>(w), 1), width),
           std::min(y + std::max(static_cast<int>(h), 1), height)};
    return out.x0 < out.x1 && out.y0 < out.y1;
  };
  // The bands over each row, in their order (rows counted, then filled in).
  rowStart_.assign(static_cast<size_t>(height) + 1, 0);
  Cut c{0, 0, 0, 0};
  for (size_t i = 0; i < count; ++i)
    if (cut(bands_[i], c))
      for (int y = c.y0; y < c.y1; ++y) ++rowStart_[static_cast<size_t>(y) + 1];
  for (int y = 0; y < height; ++y) rowStart_[y + 1] += rowStart_[y];
  rowBands_.resize(static_cast<size_t>(rowStart_[height]));
  rowNext_.assign(rowStart_.begin(), rowStart_.end() - 1);
  for (size_t i = 0; i < count; ++i)
    if (cut(bands_[i], c))
      for (int y = c.y0; y < c.y1; ++y) rowBands_[static_cast<size_t>(rowNext_[y]++)] = static_cast<int>(i);
  // Row by row, the stretches between the bands' ends, each blended as the renderer blends a
  // rectangle: d = d * (255 - a) / 255 + c * a / 255 per channel, in whole numbers.
  stretches_.clear();
  size_t previousFirst = 0, previousCount = 0;
  std::vector<int>& ends = edges_;
  for (int y = 0; y < height; ++y) {
    const int* first = rowBands_.data() + rowStart_[y];
    const int* last = rowBands_.data() + rowStart_[y + 1];
    const size_t rowFirst = stretches_.size();
    ends.clear();
    for (const int* b = first; b != last; ++b) {
      cut(bands_[static_cast<size_t>(*b)], c);
      ends.push_back(c.x0);
      ends.push_back(c.x1);
    }
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    for (size_t e = 0; e + 1 < ends.size(); ++e) {
      unsigned r = background_.r, g = background_.g, bl = background_.b;
      bool covered = false;
      for (const int* b = first; b != last; ++b) {
        cut(bands_[static_cast<size_t>(*b)], c);
        if (c.x0 > ends[e] || c.x1 < ends[e + 1]) continue;
        const SDL_Color& k = bands_[static_cast<size_t>(*b)].color;
        const unsigned a = k.a, inverse = 255 - a;
        r = inverse * r / 255 + k.r * a / 255;
        g = inverse * g / 255 + k.g * a / 255;
        bl = inverse * bl / 255 + k.b * a / 255;
        covered = true;
      }
      if (covered)
        stretches_.push_back({SDL_Rect{ends[e], y, ends[e + 1] - ends[e], 1},
                              SDL_Color{static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(bl), 255}});
    }
    // A row like the one above it lengthens that row's stretches instead.
    const size_t rowCount = stretches_.size() - rowFirst;
    bool same = rowCount == previousCount && rowCount > 0;
    for (size_t i = 0; same && i < rowCount; ++i) {
      const Stretch &a = stretches_[previousFirst + i], &b = stretches_[rowFirst + i];
      same = a.rect.x == b.rect.x && a.rect.w == b.rect.w && a.rect.y + a.rect.h == y && a.color.r == b.color.r &&
             a.color.g == b.color.g && a.color.b == b.color.b;
    }
    if (same) {
      for (size_t i = 0; i < rowCount; ++i) ++stretches_[previousFirst + i].rect.h;
      stretches_.resize(rowFirst);
    } else {
      previousFirst = rowFirst;
      previousCount = rowCount;
    }
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  for (const Stretch& s : stretches_) {
    SDL_SetRenderDrawColor(renderer, s.color.r, s.color.g, s.color.b, 255);
    SDL_RenderFillRect(renderer, &s.rect);
  }
  return 6 * count;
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
  // The bands in the range, at the place their triangles go.
  const size_t base = indices_.size();
  for (auto b = std::lower_bound(other.bands_.begin(), other.bands_.end(), firstIndex,
                                 [](const Band& band, size_t index) { return band.firstIndex < index; });
       b != other.bands_.end() && b->firstIndex < end; ++b) {
    bands_.push_back(*b);
    bands_.back().firstIndex = base + (b->firstIndex - firstIndex);
  }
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

int DrawList::Submit(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode blend, const int* first,
                     size_t count) {
  if (count == 0) return 0;
  // Each call is handed only its run's vertices: the renderer checks every vertex it is
  // given, so a run handed the whole frame's would cost as much as all the runs together.
  const auto [lowest, highest] = std::minmax_element(first, first + count);
  local_.resize(count);
  for (size_t i = 0; i < count; ++i) local_[i] = first[i] - *lowest;
  SDL_SetRenderDrawBlendMode(renderer, blend);
  SDL_RenderGeometry(renderer, texture, vertices_.data() + *lowest, *highest - *lowest + 1, local_.data(),
                     static_cast<int>(count));
  return 1;
}

template <class Copy>
int DrawList::FlushCopied(SDL_Renderer* renderer, const Batch& batch, size_t from, size_t to, const Copy& copy) {
  int calls = 0;
  pending_.clear();
  bool flushed = false;  // the renderer has drawn all it was given
  for (size_t i = from; i < to;) {
    const int* q = indices_.data() + i;
    // A quad as AddTexturedQuad adds it: a b c, a c d.
    if (i + 6 <= to && q[3] == q[0] && q[4] == q[2]) {
      const int corners[4] = {q[0], q[1], q[2], q[5]};
      if (!flushed || !pending_.empty()) {
        calls += Submit(renderer, batch.texture, batch.blend, pending_.data(), pending_.size());
        pending_.clear();
        SDL_RenderFlush(renderer);
        flushed = true;
      }
      if (!copy(corners)) pending_.insert(pending_.end(), q, q + 6);
      i += 6;
    } else {
      pending_.insert(pending_.end(), q, q + 3);
      i += 3;
    }
  }
  calls += Submit(renderer, batch.texture, batch.blend, pending_.data(), pending_.size());
  return calls;
}

int DrawList::FlushFilled(SDL_Renderer* renderer, const Batch& batch, size_t from, size_t to) {
  // The renderer's reading of the run, triangle by triangle: two in a row it takes for a
  // rectangle are left to it (it fills the rectangle), and so is a triangle of several colours.
  const size_t triangles = (to - from) / 3;
  mine_.assign(triangles, 0);
  auto at = [&](int k) { return Vector2{vertices_[k].position.x, vertices_[k].position.y}; };
  auto tri = [&](size_t t) {
    const int* q = indices_.data() + from + 3 * t;
    return std::array<int, 3>{q[0], q[1], q[2]};
  };
  auto colour = [&](int k) {
    const SDL_Color& c = vertices_[k].color;
    return static_cast<Uint32>(c.r) | static_cast<Uint32>(c.g) << 8 | static_cast<Uint32>(c.b) << 16 |
           static_cast<Uint32>(c.a) << 24;
  };
  auto single = [&](size_t t) {
    const std::array<int, 3> k = tri(t);
    mine_[t] = colour(k[0]) == colour(k[1]) && colour(k[0]) == colour(k[2]);
  };
  // Filling a rectangle leaves the renderer blending for the rest of the call: an opaque
  // triangle after one is then copied from a scratch picture (its unused byte set).
  size_t firstBlended = triangles;
  long previous = -1;
  for (size_t t = 0; t < triangles; ++t) {
    if (previous >= 0) {
      int corners[2];
      const std::array<int, 3> p = tri(static_cast<size_t>(previous)), k = tri(t);
      if (PairingOf(p, k, at, corners) != Pairing::None) {
        // The renderer fills them as one rectangle when A, B and both third corners agree in colour.
        auto third = [&](const std::array<int, 3>& v) {
          return v[0] != corners[0] && v[0] != corners[1] ? v[0] : v[1] != corners[0] && v[1] != corners[1] ? v[1] : v[2];
        };
        const Uint32 a = colour(corners[0]);
        if (a == colour(corners[1]) && a == colour(third(k)) && a == colour(third(p))) {
          firstBlended = std::min(firstBlended, t + 1);
          previous = -1;
          continue;
        }
      }
      single(static_cast<size_t>(previous));
    }
    previous = static_cast<long>(t);
  }
  if (previous >= 0) single(static_cast<size_t>(previous));
  auto blendAt = [&](size_t index) { return (index - from) / 3 >= firstBlended ? SDL_BLENDMODE_BLEND : batch.blend; };
  int calls = 0;
  size_t pendingFrom = from;
  bool flushed = false;
  for (size_t t = 0; t < triangles; ++t) {
    if (!mine_[t]) continue;
    const size_t at3 = from + 3 * t;
    if (!flushed || pendingFrom < at3) {
      calls += Submit(renderer, batch.texture, blendAt(pendingFrom), indices_.data() + pendingFrom, at3 - pendingFrom);
      SDL_RenderFlush(renderer);
      flushed = true;
    }
    const int* q = indices_.data() + at3;
    if (copier_->FillTriangle(vertices_[q[0]], vertices_[q[1]], vertices_[q[2]], blendAt(at3)) ==
        StraightCopier::Result::Drawn) {
      pendingFrom = at3 + 3;
    } else {
      pendingFrom = std::min(pendingFrom, at3);
      flushed = false;  // handed over with the ones after it
    }
  }
  if (pendingFrom < to) calls += Submit(renderer, batch.texture, blendAt(pendingFrom), indices_.data() + pendingFrom, to - pendingFrom);
  return calls;
}

int DrawList::Flush(SDL_Renderer* renderer) {
  int calls = 0;
  if (!indices_.empty() && renderer) {
    const size_t filled = FillLeadingBands(renderer);
    // Particles and kept pictures go straight into the target where the copier can write them.
    const bool copying = copier_ && copier_->Ready(renderer);
    const bool particles = copying && copier_->AtlasReady();
    for (const Batch& batch : batches_) {
      const size_t from = std::max(batch.firstIndex, filled), to = batch.firstIndex + batch.indexCount;
      if (from >= to) continue;
      const FanCache::Picture* picture = copying && fans_ && batch.texture ? fans_->PictureOf(batch.texture) : nullptr;
      if (particles && batch.texture == copier_->texture() && batch.blend == SDL_BLENDMODE_BLEND) {
        calls += FlushCopied(renderer, batch, from, to, [&](const int k[4]) {
          return copier_->Copy(vertices_.data(), k) == StraightCopier::Result::Drawn;
        });
      } else if (const Uint32* page = copying && pictures_ && batch.texture && batch.blend == SDL_BLENDMODE_BLEND
                                          ? pictures_->PagePixels(batch.texture) : nullptr) {
        calls += FlushCopied(renderer, batch, from, to, [&](const int k[4]) {
          return copier_->CopyColoured(page, PictureSet::kPage, PictureSet::kPage, vertices_.data(), k) ==
                 StraightCopier::Result::Drawn;
        });
      } else if (copying && !batch.texture) {
        calls += FlushFilled(renderer, batch, from, to);
      } else if (picture && batch.blend == SDL_BLENDMODE_BLEND) {
        calls += FlushCopied(renderer, batch, from, to, [&](const int k[4]) {
          return copier_->CopyPicture(*picture, vertices_.data(), k) == StraightCopier::Result::Drawn;
        });
      } else {
        calls += Submit(renderer, batch.texture, batch.blend, indices_.data() + from, to - from);
      }
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }
  Clear();
  return calls;
}
