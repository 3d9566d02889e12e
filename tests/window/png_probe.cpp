// Reads a PNG for the window tests: "png_probe FILE colours" prints how many colours it has;
// "png_probe FILE at X Y" prints the pixel's "r g b"; "png_probe FILE count RRGGBB" prints
// how many pixels are within 24 of that colour; "png_probe FILE size" prints "w h".
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  SDL_Surface* loaded = IMG_Load(argv[1]);
  if (!loaded) {
    std::fprintf(stderr, "png_probe: cannot read %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  auto pixel = [&](int x, int y) { return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4; };
  if (!std::strcmp(argv[2], "size")) {
    std::printf("%d %d\n", s->w, s->h);
  } else if (!std::strcmp(argv[2], "colours")) {
    std::set<Uint32> colours;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        const Uint8* p = pixel(x, y);
        colours.insert(static_cast<Uint32>(p[0]) << 16 | static_cast<Uint32>(p[1]) << 8 | p[2]);
      }
    std::printf("%zu\n", colours.size());
  } else if (!std::strcmp(argv[2], "at") && argc >= 5) {
    const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 1;
    const Uint8* p = pixel(x, y);
    std::printf("%d %d %d\n", p[0], p[1], p[2]);
  } else if (!std::strcmp(argv[2], "count") && argc >= 4) {
    const long rgb = std::strtol(argv[3], nullptr, 16);
    const int r = static_cast<int>(rgb >> 16 & 255), g = static_cast<int>(rgb >> 8 & 255), b = static_cast<int>(rgb & 255);
    long n = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        const Uint8* p = pixel(x, y);
        n += std::abs(p[0] - r) <= 24 && std::abs(p[1] - g) <= 24 && std::abs(p[2] - b) <= 24;
      }
    std::printf("%ld\n", n);
  } else {
    return 2;
  }
  SDL_FreeSurface(s);
  SDL_FreeSurface(loaded);
  return 0;
}
