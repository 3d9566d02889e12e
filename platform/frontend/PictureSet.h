// The game's hand-drawn pictures (data/art/<family>/<Name>.svg), found by the name the drawing
// looks its shape up with, read with SDL2_image's SVG reader at about the size they are drawn
// and packed into a few atlas pages, so that a picture is one textured quad of the draw list.
#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

class ShapeTable;

class PictureSet {
public:
  // Pixels across an atlas page, and the pages at most (4 MB each).
  static constexpr int kPage = 1024;
  static constexpr int kMaxPages = 4;
  // A picture is never rasterised larger than this across.
  static constexpr int kLargest = 1000;

  struct Cell {
    SDL_Texture* texture = nullptr;
    SDL_FRect uv{0, 0, 0, 0};  // 0..1 of the page, its top-left corner and size
  };

  // The pictures' folder in the game's data ("art").
  static std::string DefaultFolder();
  // Lists the folder's pictures by name (no file is read yet) and the aliases of
  // `aliases.json` ("HangarShip_" -> "Hull_": a name without a picture of its own takes the
  // picture of the name with that prefix swapped). A missing folder lists nothing.
  void Index(const std::string& folder);
  // The file of a name's picture, through its alias; null when it has none. "(Clone)" at the
  // end of the name is not part of it.
  const std::string* FileOf(const std::string& name) const;
  // Every picture's name and file, by family folder then name.
  const std::map<std::string, std::map<std::string, std::string>>& families() const { return families_; }

  // Pictures are uploaded into pages made on this renderer (null: none are drawn).
  void Open(SDL_Renderer* renderer);
  void Close();
  bool isOpen() const { return renderer_ != nullptr; }
  // The picture of `name` for a box about `width` x `height` target pixels: rasterised on its
  // first use at that size (rounded up to a step of the size ladder), then kept. Null when the
  // name has no picture, its file does not read (named once in the log; its shape is drawn)
  // or the pages are full this frame.
  const Cell* Find(const std::string& name, float width, float height);
  // At the end of a frame: when the pages filled up, they are emptied for the next one.
  void EndFrame();
  // Bytes of the atlas pages made so far (the textures; the software renderer keeps as many
  // again for its straight copies).
  size_t atlasBytes() const { return pages_.size() * static_cast<size_t>(kPage) * kPage * 4; }
  size_t pictureCount() const { return cellCount_; }
  // The pixels of a page (ARGB, kPage a row) as uploaded, for copies written straight into
  // the target; null for a texture that is not a page.
  const Uint32* PagePixels(SDL_Texture* texture) const;

  // The start-up check of the census `used` (lines "<family> <Name>", '#' for comments): each
  // name must have a picture in this set or a shape in `table`. The faults, each naming the
  // file, its line and the name; none when the census file is missing.
  std::vector<std::string> CheckUsed(const std::string& used, const ShapeTable& table) const;
  // Reads an SVG file into a picture of about `width` x `height` pixels (its own proportions
  // kept), as 32-bit ARGB. Null with the reason in `error`.
  static SDL_Surface* Rasterise(const std::string& file, int width, int height, std::string& error);
  // The size a picture is rasterised at for a box of `pixels` across (the ladder's step).
  static int Step(float pixels);

private:
  struct Page {
    SDL_Texture* texture = nullptr;
    std::vector<Uint32> pixels;
    int shelfY = 0, shelfH = 0, x = 0;
  };
  bool Place(int w, int h, int& page, int& x, int& y);

  std::unordered_map<std::string, std::string> files_;  // name -> file
  std::vector<std::pair<std::string, std::string>> aliases_;
  std::map<std::string, std::map<std::string, std::string>> families_;
  mutable std::unordered_map<std::string, const std::string*> resolved_;  // drawn name -> file (or null)
  SDL_Renderer* renderer_ = nullptr;
  std::vector<Page> pages_;
  std::unordered_map<const std::string*, std::map<int, Cell>> cells_;  // by file, then by step
  std::unordered_map<const std::string*, bool> failed_;               // files that did not read
  size_t cellCount_ = 0;
  bool full_ = false;
  bool software_ = false;  // the pages' pixels are kept for the straight copier
};
