#include "content/UiLayout.h"

#include "core/OrientationLayout.h"
#include "core/TextAdapterScript.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace UiLayout {

GameObject* Place(const std::string& name, GameObject* parent, const Vector2& anchor, const Vector2& offset,
                  const Vector2& size) {
  GameObject* object = GameObject::Create(name, parent);
  auto* rect = object->GetComponent<RectTransform>();
  if (!rect) rect = object->AddComponent<RectTransform>();
  rect->SetAnchors(anchor, anchor);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(offset);
  return object;
}

GameObject* Upright(GameObject* widget, const Vector2& anchor, const Vector2& offset, const Vector2& size) {
  auto* rect = widget->GetComponent<RectTransform>();
  auto* layout = widget->AddComponent<OrientationLayout>();
  layout->landscape = {rect->anchorMin(), rect->anchoredPosition(), rect->sizeDelta()};
  layout->portrait = {anchor, offset, size.x > 0 && size.y > 0 ? size : rect->sizeDelta()};
  layout->Apply();
  return widget;
}

GameObject* Fill(const std::string& name, GameObject* parent) {
  GameObject* object = GameObject::Create(name, parent);
  auto* rect = object->GetComponent<RectTransform>();
  if (!rect) rect = object->AddComponent<RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
  return object;
}

Image* AddImage(GameObject* object, const std::string& sprite, const Color& tint) {
  auto* image = object->AddComponent<Image>();
  image->SetSprite(sprite);
  image->SetColor(tint);
  return image;
}

Text* AddLine(GameObject* object, const std::string& lineCode, int fontSize, const Color& color) {
  auto* label = object->AddComponent<Text>();
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetText(lineCode);
  auto* adapter = object->AddComponent<TextAdapterScript>();
  adapter->lineCode = lineCode;
  adapter->selfText = label;
  return label;
}

Text* AddCaption(GameObject* parent, const std::string& lineCode, int fontSize, const Color& color) {
  return AddLine(Fill("Caption", parent), lineCode, fontSize, color);
}

}  // namespace UiLayout
