#include "content/UltraBeamButtonContent.h"

#include "content/UiLayout.h"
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
  // Bottom right, under the thumb, beside the elite bonus buttons (above them upright).
  GameObject* object = UiLayout::Upright(
      UiLayout::Place("UltraBeamButton", canvas, Vector2(1, 0), Vector2(-340, 130), Vector2(160, 160)), Vector2(1, 0),
      Vector2(-110, 330));
  object->AddComponent<Image>();
  auto* button = object->AddComponent<Button>();
  button->onClick.AddBound(display.gameObject(), "OnClickUltraBeam");
  object->SetActive(false);
  display.ultraBeamButton = button;
}

}  // namespace UltraBeamButtonContent
