#include "content/UltraBeamButtonContent.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "run/ArcadeUIManager.h"

namespace UltraBeamButtonContent {

void Add(ArcadeUIManager& display) {
  GameObject* canvas = GameObject::Create("UltraBeamControls");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceOverlay);
  // Bottom right, under the thumb.
  GameObject* object = GameObject::Create("UltraBeamButton", canvas);
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchors(Vector2(0.85f, 0.15f), Vector2(0.85f, 0.15f));
  rect->SetSizeDelta(Vector2(160, 160));
  object->AddComponent<Image>();
  auto* button = object->AddComponent<Button>();
  button->onClick.AddBound(display.gameObject(), "OnClickUltraBeam");
  object->SetActive(false);
  display.ultraBeamButton = button;
}

}  // namespace UltraBeamButtonContent
