#include "content/NameEntryContent.h"

#include "content/HubPanels.h"
#include "content/UiLayout.h"
#include "core/CanvasScript.h"
#include "hub_ui/NameEntryPanel.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace NameEntryContent {

NameEntryPanel* AddNameEntry() {
  Canvas* canvas = UiLayout::AddOverlayCanvas(NameEntryPanel::kPanel, 60);
  GameObject* root = canvas->gameObject();
  root->SetActive(false);  // its panel registers by name once it is named
  root->AddComponent<CanvasScript>()->canvasName = NameEntryPanel::kPanel;
  canvas->SetEnabled(false);
  auto* entry = root->AddComponent<NameEntryPanel>();

  UiLayout::AddImage(UiLayout::Fill("NameDim", root), "RunDim");
  GameObject* back = UiLayout::Place("NameBack", root, {0.5f, 0.5f}, {0, 200}, {940, 620});
  UiLayout::AddImage(back, "Panel");
  UiLayout::AddLine(UiLayout::Place("NameTitle", back, {0.5f, 1}, {0, -90}, {860, 120}), "LINE_ENTERNAME", 52);

  GameObject* fieldObject = UiLayout::Place("InputName", back, {0.5f, 0.5f}, {0, 10}, {760, 130});
  UiLayout::AddImage(fieldObject, "NameField");
  auto* field = fieldObject->AddComponent<InputField>();
  field->SetCharacterLimit(NameEntryPanel::kNameLimit);
  auto* label = UiLayout::Fill("InputNameText", fieldObject)->AddComponent<Text>();
  label->SetFontSize(54);
  label->SetColor(Color(0.1f, 0.1f, 0.15f, 1));
  label->SetSupportRichText(false);  // a name is shown as typed
  field->SetTextComponent(label);
  entry->inputNameField = field;

  Button* validate = UiLayout::AddButton("ValidateName", back, {0.5f, 0}, {0, 110}, {420, 130}, "Button");
  UiLayout::AddCaption(validate->gameObject(), "LINE_VALIDATE", 48, Color::white());
  validate->SetInteractable(false);
  validate->onClick.AddBound(root, "OnClickCloseAndValidateName");
  validate->onClick.AddListener([] {
    if (CanvasScript* panel = CanvasScript::Find(NameEntryPanel::kPanel)) panel->CloseCanvas();
  });
  entry->validateName = validate;

  field->onValueChanged.AddBound({Ref<GameObject>(root), "CheckPlayerName", {}, true});
  // Enter acts as the validate button does: only while it can be pressed.
  field->onSubmit.AddListener([button = Ref<Button>(validate)](InputField&) {
    if (Button* b = button.get()) b->Press();
  });

  // The name plate: a touch area over the top bar's name (the top bar draws the name, and the
  // warning of a save without one). Tapping it counts the welcome taps (or asks for the
  // missing name).
  Canvas* plateCanvas = UiLayout::AddOverlayCanvas("NamePlateCanvas", 6);
  Button* plate = UiLayout::AddButton("PlayerNameButton", plateCanvas->gameObject(), {0, 1},
                                      {HubPanels::kNameX, HubPanels::kNameY}, {HubPanels::kNameWidth, HubPanels::kNameHeight},
                                      "NamePlate");
  if (Image* area = plate->GetComponent<Image>()) area->SetColor(Color(1, 1, 1, 0));
  plate->onClick.AddBound(root, "OnClickForWelcome");

  root->SetActive(true);
  return entry;
}

}  // namespace NameEntryContent
