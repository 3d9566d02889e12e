// One texture holding every one-outline shape as a white silhouette (its alpha the shape),
// so that a particle is one textured quad tinted by its colour instead of a fan of
// triangles, and a whole particle system is one run of the draw list.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

class ShapeAtlas {
public:
  // Pixels across one shape's cell; cells are kept apart by a clear border.
  static constexpr int kCell = 64;

  ~ShapeAtlas() { Release(); }
  // Draws every shape into the texture. False (and no atlas) when it cannot be made.
  bool Build(SDL_Renderer* renderer);
  void Release();
  SDL_Texture* texture() const { return texture_; }
  // The texture's alpha, row by row (0 or 255), and its size.
  const std::vector<Uint8>& alpha() const { return alpha_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The shape's cell in texture coordinates (0..1, the shape's top at the cell's top); null
  // for a shape not in the atlas (the digits) or without an atlas.
  const SDL_FRect* Find(const std::string& shape) const;
  // Whether the silhouette covers the cell's pixel (x, y); for tests.
  static bool Covers(const std::string& shape, int x, int y);

private:
  SDL_Texture* texture_ = nullptr;
  std::vector<Uint8> alpha_;
  int width_ = 0, height_ = 0;
  std::unordered_map<std::string, SDL_FRect> cells_;
};
