// Small builders for the interface's widgets in the scene builders: a laid-out rectangle, an
// image with its sprite (a shape of the shape table) and a label, in canvas units.
#pragma once
#include <string>

#include "platform/Color.h"
#include "platform/Vector2.h"

class Button;
class Canvas;
class DigitSprite;
class GameObject;
class Image;
class Text;

namespace UiLayout {

// A widget centred on `anchor` (0..1 in the parent's rectangle) at `offset`, of `size`.
GameObject* Place(std::string name, GameObject* parent, const Vector2& anchor, const Vector2& offset,
                  const Vector2& size);
// Gives a placed widget its place on an upright screen (same size unless given); it keeps
// the one it has for a screen held sideways and takes whichever suits the screen.
GameObject* Upright(GameObject* widget, const Vector2& anchor, const Vector2& offset, const Vector2& size = {});
// A root canvas over the screen, drawn after the root canvases of a lower `order`.
Canvas* AddOverlayCanvas(const std::string& name, int order = 0);
// A widget that covers its parent.
GameObject* Fill(std::string name, GameObject* parent);
Image* AddImage(GameObject* object, const std::string& sprite, const Color& tint = Color::white());
// A picture that lets touches through to what lies under it.
Image* AddPicture(GameObject* object, const std::string& sprite);
// A button of `size` drawn with `sprite`, centred on `anchor` at `offset`.
Button* AddButton(const std::string& name, GameObject* parent, const Vector2& anchor, const Vector2& offset,
                  const Vector2& size, const std::string& sprite);
// A label whose text is the line code's text in the player's language.
Text* AddLine(GameObject* object, const std::string& lineCode, int fontSize, const Color& color = Color::white());
// A label child that covers `parent`, for the caption of a button.
Text* AddCaption(GameObject* parent, const std::string& lineCode, int fontSize, const Color& color);
// A number drawn by a DigitSprite: a row of `places` digit pictures, each `digit` wide and
// high (drawn 0.9 of its width), the units on the right; the places the number does not fill
// take `emptyColor`.
DigitSprite* AddDigitRow(const std::string& name, GameObject* parent, const Vector2& anchor, const Vector2& offset,
                         int places, const Vector2& digit, const Color& emptyColor);

}  // namespace UiLayout
