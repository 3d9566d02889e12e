/*
 * Builds interface widgets from a few layers: Place and Fill make the rectangle, AddImage and
 * AddLine put a picture or a label on it, and AddButton, AddCaption and AddDigitRow combine those.
 * The builders return the new object or component so that the caller can adjust it further.
 * Upright comes after placement, because it takes the widget's present layout as the sideways one.
 */
#include "content/UiLayout.h"

#include <utility>

#include "core/DigitSprite.h"
#include "core/OrientationLayout.h"
#include "core/TextAdapterScript.h"
#include "core/TextManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace UiLayout {

GameObject* Place(std::string name, GameObject* parent, const Vector2& anchor, const Vector2& offset,
                  const Vector2& size) {
  GameObject* object = GameObject::Create(std::move(name), parent);
  auto* rect = object->GetComponent<RectTransform>();
  // A rectangle the new object already has is reused, so a second one is never added.
  if (!rect) rect = object->AddComponent<RectTransform>();
  // Both anchor corners are the same point, so the widget keeps its given size instead of
  // stretching with the parent.
  rect->SetLayout(anchor, anchor, size, offset);
  return object;
}

GameObject* Upright(GameObject* widget, const Vector2& anchor, const Vector2& offset, const Vector2& size) {
  auto* rect = widget->GetComponent<RectTransform>();
  auto* layout = widget->AddComponent<OrientationLayout>();
  // A single anchor is saved, which is enough for a widget from Place, where the two corners are
  // equal.
  layout->landscape = {rect->anchorMin(), rect->anchoredPosition(), rect->sizeDelta()};
  // A size with either side at 0 counts as not given. The ultra-beam button passes none and stays
  // 160 by 160 while its offset changes from (-340, 130) to (-110, 330).
  layout->portrait = {anchor, offset, size.x > 0 && size.y > 0 ? size : rect->sizeDelta()};
  layout->Apply();
  return widget;
}

Canvas* AddOverlayCanvas(const std::string& name, int order) {
  GameObject* object = GameObject::Create(name);
  object->AddComponent<RectTransform>();
  auto* canvas = object->AddComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(order);
  return canvas;
}

GameObject* Fill(std::string name, GameObject* parent) {
  GameObject* object = GameObject::Create(std::move(name), parent);
  auto* rect = object->GetComponent<RectTransform>();
  if (!rect) rect = object->AddComponent<RectTransform>();
  // The anchors span the parent's corners and the extra size is zero, so the widget follows the
  // parent when that is resized.
  rect->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
  return object;
}

Image* AddImage(GameObject* object, const std::string& sprite, const Color& tint) {
  auto* image = object->AddComponent<Image>();
  image->SetSprite(sprite);
  image->SetColor(tint);
  return image;
}

Image* AddPicture(GameObject* object, const std::string& sprite) {
  Image* image = AddImage(object, sprite);
  image->SetRaycastTarget(false);
  return image;
}

Button* AddButton(const std::string& name, GameObject* parent, const Vector2& anchor, const Vector2& offset,
                  const Vector2& size, const std::string& sprite) {
  GameObject* object = Place(name, parent, anchor, offset, size);
  AddImage(object, sprite);
  return object->AddComponent<Button>();
}

Text* AddLine(GameObject* object, const std::string& lineCode, int fontSize, const Color& color) {
  auto* label = object->AddComponent<Text>();
  label->SetFontSize(fontSize);
  label->SetColor(color);
  // Its text from the first frame it shows when the lookup is there already (a run entered from
  // the hub); the adapter reads it again when the label starts.
  label->SetText(TextManager::instance ? TextManager::GetText(lineCode) : lineCode);
  // The adapter keeps the code as well as the label, since the label alone holds just the
  // resulting text and could not be looked up again.
  auto* adapter = object->AddComponent<TextAdapterScript>();
  adapter->lineCode = lineCode;
  adapter->selfText = label;
  return label;
}

Text* AddCaption(GameObject* parent, const std::string& lineCode, int fontSize, const Color& color) {
  // The label goes on a child so that it has a rectangle and object apart from the parent's own
  // picture.
  return AddLine(Fill("Caption", parent), lineCode, fontSize, color);
}

DigitSprite* AddDigitRow(const std::string& name, GameObject* parent, const Vector2& anchor, const Vector2& offset,
                         int places, const Vector2& digit, const Color& emptyColor) {
  GameObject* object = Place(name, parent, anchor, offset, {digit.x * places, digit.y});
  auto* counter = object->AddComponent<DigitSprite>();
  counter->disableColor = emptyColor;
  for (int i = 0; i < places; ++i) {
    // Index 0 is the units, at the right end, and higher indexes go left. With 4 places 40 wide,
    // the centres are at 60, 20, -20 and -60. The division is by 2.0f because an integer one would
    // turn 1.5 into 1 and shift an even row off centre.
    GameObject* place = Place("Digit" + std::to_string(i), object, {0.5f, 0.5f},
                              Vector2(digit.x * ((places - 1) / 2.0f - i), 0), Vector2(digit.x * 0.9f, digit.y));
    counter->childDigit.push_back(AddPicture(place, "Digit_0"));
  }
  return counter;
}

}  // namespace UiLayout
