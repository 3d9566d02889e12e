// The look of everything drawn until there is art: a table (data/shapes.json) that gives each
// sprite, mesh, trail and interface image name a shape, a colour and a size.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Color.h"
#include "platform/Vector2.h"

struct ShapeStyle {
  // A ShapeGeometry name, or "mesh": a mesh drawn with its own triangles.
  std::string shape = "rect";
  Color color = Color::white();
  Vector2 size{1, 1};           // world units for sprites; ignored where the object has a size
  float width = 0.15f;          // trails: world units
  // Particles: `size.x` scales their own size, and with `fade` they fade out over their life.
  bool fade = false;
  // Sprites: a rectangle whose colour fades from full at its bottom to nothing at its top
  // (the backdrops' gradients).
  bool gradient = false;
  // Particles have no renderer of their own: their place in the draw order.
  std::string layer = "Default";
  int order = 0;
  bool fromTable = false;       // false: the default look of an unknown name
};

class ShapeTable {
public:
  // shapes.json in the game's data folder.
  static std::string DefaultPath();
  // Reads the table; a missing or unusable file leaves an empty table with a diagnostic.
  static ShapeTable Load(const std::string& path);
  // From JSON text; `source` names it in diagnostics. Entries without a name, with an unknown
  // shape or with a colour that is not a colour are skipped with a diagnostic.
  static ShapeTable Read(const std::string& json, const std::string& source);

  // The entry of a name: an exact name first, else the longest pattern "Prefix*" that fits;
  // "(Clone)" at the end of a name is not part of it. An unknown name is drawn as a grey
  // rectangle and named once in the log.
  const ShapeStyle& Find(const std::string& name) const;
  // The name an object is drawn by: "(Clone)" at its end is not part of it.
  static std::string BaseName(const std::string& name);
  // Whether the table has an entry (exact or pattern) for the name; nothing is logged.
  bool Knows(const std::string& name) const;
  // The place of a sorting layer in the draw order; layers the table does not list come
  // after the ones it does, in the order they are first seen.
  int SortingLayerIndex(const std::string& layer) const;
  Color background() const { return background_; }
  size_t size() const { return exact_.size() + patterns_.size(); }

private:
  std::unordered_map<std::string, ShapeStyle> exact_;
  std::vector<std::pair<std::string, ShapeStyle>> patterns_;  // longest prefix first
  mutable std::unordered_map<std::string, const ShapeStyle*> resolved_;
  mutable std::vector<std::string> layers_ = {"Default"};
  Color background_{0.03f, 0.04f, 0.09f, 1};
  ShapeStyle unknown_;
};
