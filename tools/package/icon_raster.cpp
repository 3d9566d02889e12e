// Draws the game's icon at the sizes a desktop asks for: `icon_raster ICON.svg SIZE OUT.png`,
// the SVG scaled to SIZE x SIZE pixels with SDL2_image's reader.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: icon_raster ICON.svg SIZE OUT.png\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size <= 0 || size > 4096) {
    std::fprintf(stderr, "icon_raster: bad size '%s'\n", argv[2]);
    return 2;
  }
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  if (!in) {
    std::fprintf(stderr, "icon_raster: can't read '%s': %s\n", argv[1], SDL_GetError());
    return 1;
  }
  SDL_Surface* picture = IMG_LoadSizedSVG_RW(in, size, size);
  SDL_RWclose(in);
  if (!picture || picture->w != size || picture->h != size) {
    std::fprintf(stderr, "icon_raster: can't draw '%s': %s\n", argv[1], SDL_GetError());
    return 1;
  }
  const int written = IMG_SavePNG(picture, argv[3]);
  SDL_FreeSurface(picture);
  if (written != 0) {
    std::fprintf(stderr, "icon_raster: can't write '%s': %s\n", argv[3], IMG_GetError());
    return 1;
  }
  return 0;
}
