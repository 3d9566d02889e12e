// One frame's untextured triangles in target pixels (top-left origin), built up shape by
// shape and handed to SDL_RenderGeometry in few calls: runs of opaque shapes are drawn
// without blending, which the software renderer fills much faster.
#pragma once
#include <vector>

#include <SDL2/SDL.h>

#include "platform/Color.h"
#include "platform/Vector2.h"

class DrawList {
public:
  void Clear() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
  }
  bool empty() const { return indices_.empty(); }
  // A polygon fanned from `centre` (the outline need not be convex, only visible from it).
  void AddFan(const Vector2& centre, const std::vector<Vector2>& outline, const Color& color);
  void AddTriangle(const Vector2& a, const Vector2& b, const Vector2& c, const Color& color);
  // Corners in order around the quad.
  void AddQuad(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d, const Color& ca,
               const Color& cb, const Color& cc, const Color& cd);
  // Appends another list's triangles.
  void Append(const DrawList& other, size_t firstIndex, size_t indexCount);

  const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  // Draws everything and empties the list.
  void Flush(SDL_Renderer* renderer);

  static SDL_Color ToSdl(const Color& color);

private:
  int AddVertex(const Vector2& p, const SDL_Color& color);
  // Starts a run of blended or opaque triangles when the kind changes.
  void Mark(bool blended);
  struct Run {
    size_t firstIndex;
    bool blended;
  };
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Run> runs_;
};
