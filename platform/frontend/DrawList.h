// One frame's triangles in target pixels (top-left origin), built up shape by shape and
// handed to SDL_RenderGeometry in few calls: one per run of triangles that share a texture
// and a blend mode, in the order they were added. Untextured opaque runs are drawn without
// blending, which the software renderer fills much faster. Where a StraightCopier is ready,
// the particles, kept pictures and one-colour triangles of a run are written by it instead,
// the rest handed to SDL between them. The buffers keep their room from frame to frame, so a
// steady frame allocates nothing.
#pragma once
#include <array>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/Color.h"
#include "platform/Vector2.h"

class StraightCopier;
class FanCache;
class PictureSet;

class DrawList {
public:
  // A run of triangles drawn by one SDL_RenderGeometry call.
  struct Batch {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    size_t firstIndex, indexCount;
  };

  void Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    bands_.clear();
    cleared_ = false;
  }
  bool empty() const { return indices_.empty(); }
  // A polygon fanned from `centre` (the outline need not be convex, only visible from it).
  void AddFan(const Vector2& centre, const std::vector<Vector2>& outline, const Color& color);
  // A fan that is likely drawn the same way next frame (a panel, a sprite): copied from the
  // fan cache's picture of it when there is one, else as AddFan.
  void AddSteadyFan(const Vector2& centre, const std::vector<Vector2>& outline, const Color& color);
  // A quad of one colour likely drawn the same way next frame (a beam): from the fan cache's
  // picture when there is one, else as AddQuad.
  void AddSteadyQuad(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d, const Color& color);
  // The pictures AddSteadyFan copies (none: it draws triangles).
  void SetFanCache(FanCache* cache) { fans_ = cache; }
  // Writes the runs of this copier's texture itself when it is ready (none: all go to SDL).
  void SetStraightCopier(const StraightCopier* copier) { copier_ = copier; }
  // The pictures' pages, whose quads the copier writes from their pixels (none: SDL draws them).
  void SetPictures(const PictureSet* pictures) { pictures_ = pictures; }
  void AddTriangle(const Vector2& a, const Vector2& b, const Vector2& c, const Color& color);
  // Corners in order around the quad.
  void AddQuad(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d, const Color& ca,
               const Color& cb, const Color& cc, const Color& cd);
  // A quad showing the texture's `uv` rectangle (0..1, uv.x/y its top-left corner), corners in
  // order from the top-left (a) clockwise on screen, tinted by `color`.
  void AddTexturedQuad(SDL_Texture* texture, const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d,
                       const SDL_FRect& uv, const Color& color);
  // An upright rectangle of one colour from (left, top) to (right, bottom): a quad the
  // software renderer fills as a rectangle. A clear one is left out (it changes no pixel).
  void AddBand(float left, float top, float right, float bottom, const Color& color);
  // The software renderer has just cleared the target, of pixel layout `format`, to the opaque
  // `background`: the next Flush lays the bands that start the list over it as the renderer
  // would blend them one by one, and fills each stretch of the result once, without blending
  // (the backdrop's gradients, three blended bands over every pixel, become one plain fill).
  void StartOnCleared(const SDL_Color& background, Uint32 format);
  // Appends another list's triangles, in the same runs.
  void Append(const DrawList& other, size_t firstIndex, size_t indexCount);

  const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  const std::vector<Batch>& batches() const { return batches_; }
  // Draws everything and empties the list; returns the SDL_RenderGeometry calls made.
  int Flush(SDL_Renderer* renderer);

  static SDL_Color ToSdl(const Color& color);

  // The software renderer takes two triangles in a row that share two corners (by index) for
  // an upright rectangle when its test says so, and fills that rectangle instead. The test
  // also passes for pairs that are no rectangle (two quarters of a diamond fanned from its
  // middle), which would then be filled wrongly. For triangles of corner indices into
  // `points`, in the order handed to the renderer: how it takes the pair.
  enum class Pairing { None, Rectangle, Wrong };
  // `at(k)` is corner k's point; `corners`, when given, receives the rectangle's top-left and
  // bottom-right corners as the renderer picks them.
  template <class At>
  static Pairing PairingOf(const std::array<int, 3>& previous, const std::array<int, 3>& current, const At& at,
                           int* corners = nullptr) {
    int shared = 0;
    for (int p : previous) shared += p == current[0] || p == current[1] || p == current[2];
    if (shared != 2) return Pairing::None;
    // The renderer's test: the top-left corner A and bottom-right B of the current triangle,
    // and the third corner of each triangle making a right angle with an upright and a level side.
    const Vector2 p0 = at(current[0]), p1 = at(current[1]), p2 = at(current[2]);
    int a, b;
    if (p0.x <= p1.x && p0.y <= p1.y) {
      a = p0.x <= p2.x && p0.y <= p2.y ? current[0] : current[2];
    } else {
      a = p1.x <= p2.x && p1.y <= p2.y ? current[1] : current[2];
    }
    if (p0.x >= p1.x && p0.y >= p1.y) {
      b = p0.x >= p2.x && p0.y >= p2.y ? current[0] : current[2];
    } else {
      b = p1.x >= p2.x && p1.y >= p2.y ? current[1] : current[2];
    }
    auto third = [&](const std::array<int, 3>& t) {
      return t[0] != a && t[0] != b ? t[0] : t[1] != a && t[1] != b ? t[1] : t[2];
    };
    const Vector2 va = at(a), vb = at(b), c = at(third(current)), c2 = at(third(previous));
    auto right = [&](const Vector2& v) { return (va.x == v.x && vb.y == v.y) || (va.y == v.y && vb.x == v.x); };
    if (!right(c) || !right(c2)) return Pairing::None;
    // The rectangle is the pair's own only when both triangles hold its diagonal A-B and their
    // third corners are its other two corners.
    auto held = [&](int k) { return previous[0] == k || previous[1] == k || previous[2] == k; };
    if (corners) {
      corners[0] = a;
      corners[1] = b;
    }
    return held(a) && held(b) && !(c.x == c2.x && c.y == c2.y) ? Pairing::Rectangle : Pairing::Wrong;
  }

private:
  void AddVertex(const Vector2& p, const SDL_Color& color, const SDL_FPoint& uv = {0, 0}) {
    vertices_.push_back(SDL_Vertex{{p.x, p.y}, color, uv});
  }
  // Continues the last run when it has this texture and blend mode, else starts one.
  void Mark(SDL_Texture* texture, SDL_BlendMode blend);
  // Counts the indices just added into the last run.
  void Seal();

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Batch> batches_;
  // Bands by the index of their first triangle, in the order they were added.
  struct Band {
    size_t firstIndex;
    float left, top, right, bottom;
    SDL_Color color;
  };
  std::vector<Band> bands_;
  bool cleared_ = false;
  SDL_Color background_{0, 0, 0, 255};
  Uint32 format_ = 0;
  // Fills the bands that start the list as the renderer's blending would leave them; returns
  // the indices they take (0: none, or the target is not one this is known to be exact for).
  size_t FillLeadingBands(SDL_Renderer* renderer);
  std::vector<int> rowStart_, rowNext_, rowBands_;  // the bands over each row
  struct Stretch {
    SDL_Rect rect;
    SDL_Color color;
  };
  std::vector<Stretch> stretches_;
  std::vector<int> edges_;  // where bands start and end along a row
  std::vector<int> local_;
  std::vector<Vector2> corners_;  // a steady quad's last three corners  // a run's indices from its first vertex, as it is drawn
  FanCache* fans_ = nullptr;
  const StraightCopier* copier_ = nullptr;
  const PictureSet* pictures_ = nullptr;
  // Draws the run's triangles from `from` to `to`, the quads `copy` takes written by it (true),
  // the others handed to the renderer between them in their order; returns the calls made.
  template <class Copy>
  int FlushCopied(SDL_Renderer* renderer, const Batch& batch, size_t from, size_t to, const Copy& copy);
  // The same for a run of triangles without texture, each of one colour filled by the copier
  // unless the renderer would take it with its neighbour for a rectangle.
  int FlushFilled(SDL_Renderer* renderer, const Batch& batch, size_t from, size_t to);
  std::vector<char> mine_;  // of each triangle of the run: filled by the copier
  // Hands the renderer the triangles of these indices; returns the calls made.
  int Submit(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode blend, const int* first, size_t count);
  std::vector<int> pending_;
};
