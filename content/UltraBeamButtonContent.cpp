#include "content/UltraBeamButtonContent.h"

#include "content/UiLayout.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "run/ArcadeUIManager.h"

namespace UltraBeamButtonContent {

void Add(ArcadeUIManager& display) {
  GameObject* canvas = UiLayout::AddOverlayCanvas("UltraBeamControls")->gameObject();
  // Bottom right, under the thumb, beside the elite bonus buttons (above them upright): a round
  // button with a bolt.
  Button* button = UiLayout::AddButton("UltraBeamButton", canvas, Vector2(1, 0), Vector2(-340, 130),
                                       Vector2(160, 160), "UltraBeamButton");
  GameObject* object = UiLayout::Upright(button->gameObject(), Vector2(1, 0), Vector2(-110, 330));
  UiLayout::AddPicture(UiLayout::Place("Bolt", object, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(90, 90)),
                       "UltraBeamBolt");
  button->onClick.AddBound(display.gameObject(), "OnClickUltraBeam");
  object->SetActive(false);
  display.ultraBeamButton = button;
}

}  // namespace UltraBeamButtonContent
