/*
 * Turns each row of the default catalogue file into an entry object, and the Talent and Color rows
 * also into description panels. A row's code ties the parts together: it names the entry object,
 * both lookups find the child by it, and the panel's text keys end in it. Entries must therefore
 * exist before the panels, since a row whose entry isn't found gets no panel.
 */
#include "content/CatalogueContent.h"

#include "content/UiLayout.h"
#include "core/GaugeSprite.h"
#include "hub/ButtonParameter.h"
#include "hub/DescriptionStorer.h"
#include "hub/TalentCatalogueFile.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

GameObject* CatalogueContent::AddCatalogue() {
  GameObject* holder = GameObject::Create(kHolder);
  for (const CatalogueEntry& data : TalentCatalogueFile::Default().entries) {
    auto* entry = GameObject::Create(data.code, holder)->AddComponent<ButtonParameter>();
    entry->talentName = data.code;
    entry->buttonType = data.kind;
    entry->needUnlock = data.needUnlock;
    entry->talentMaxLevel = data.maxLevel;
    entry->talentBasePrice = data.basePrice;
    entry->specialCallString = data.specialCall;
    entry->storedSprite = data.icon;
  }
  return holder;
}

// Searches root objects only, so the holder must stay a root. The first root with the holder's
// name settles the answer: if it lacks the child, the result is null and no later root is tried.
ButtonParameter* CatalogueContent::Entry(const std::string& code) {
  Scene* scene = SceneManager::SceneForNewRoots();
  if (!scene) return nullptr;
  for (GameObject* root : scene->GetRootGameObjects()) {
    if (root->name() != kHolder) continue;
    GameObject* child = root->FindChild(code);
    return child ? child->GetComponent<ButtonParameter>() : nullptr;
  }
  return nullptr;
}

namespace {

// The order of the tests matters. A Color row is Skin whatever its code, and the elite call wins
// over the weapon list. A Talent row "LASE" without that call gives Weapon; a code outside the
// list falls through to Talent.
DescriptionType PanelType(const CatalogueEntry& entry) {
  static const char* const kWeapons[] = {"AUTO", "PLSM", "LASE", "MISS", "GRAV", "CLUS", "LINK", "GAMM"};
  if (entry.kind == ButtonType::Color) return DescriptionType::Skin;
  if (entry.specialCall == "EliteListRefresh") return DescriptionType::Elite;
  for (const char* weapon : kWeapons)
    if (entry.code == weapon) return DescriptionType::Weapon;
  return DescriptionType::Talent;
}

// The gauge sits on the background object but its fill is the child's image, so the background
// stays whole.
GaugeSprite* AddGauge(const std::string& name, GameObject* parent, float y) {
  GameObject* object = UiLayout::Place(name, parent, {0.5f, 0.2f}, {0, y}, {520, 36});
  UiLayout::AddImage(object, "", Color(0.1f, 0.12f, 0.2f, 1));
  GameObject* fillObject = UiLayout::Fill("Fill", object);
  auto* gauge = object->AddComponent<GaugeSprite>();
  gauge->fill = UiLayout::AddImage(fillObject, "", Color(0.3f, 0.8f, 1.0f, 1));
  return gauge;
}

}  // namespace

GameObject* CatalogueContent::AddDescriptionPanels(GameObject* catalogue) {
  Canvas* canvas = UiLayout::AddOverlayCanvas("Canvas_Descriptions", 10);
  canvas->SetEnabled(false);  // shown by the armory
  GameObject* root = canvas->gameObject();
  for (const CatalogueEntry& data : TalentCatalogueFile::Default().entries) {
    if (data.kind != ButtonType::Talent && data.kind != ButtonType::Color) continue;
    GameObject* child = catalogue->FindChild(data.code);
    ButtonParameter* entry = child ? child->GetComponent<ButtonParameter>() : nullptr;
    if (!entry) continue;
    GameObject* object = UiLayout::Place("Desc_" + data.code, root, {0.5f, 0.5f}, {0, 0}, {600, 300});
    object->AddComponent<Button>();
    auto* panel = object->AddComponent<DescriptionStorer>();
    panel->talentGlobalName = "NAME_" + data.code;
    panel->talentDescription1 = "DESC1_" + data.code;
    panel->talentDescription2 = "DESC2_" + data.code;
    panel->descriptionType = PanelType(data);
    panel->linkedBP = {Ref<ButtonParameter>(entry)};
    panel->cantInteractWhenLock = data.needUnlock;
    // The three shapes overlap at one place, in fixed order: index 0 is Gauge3, 1 is Gauge5 and 2
    // is Gauge10.
    for (const char* shape : {"Gauge3", "Gauge5", "Gauge10"}) panel->gaugeTwo.push_back(AddGauge(shape, object, 0));
    GameObject* lock = UiLayout::Place("Lock", object, {0.5f, 0.2f}, {0, 0}, {80, 80});
    panel->storedImages = {UiLayout::AddImage(lock, "Lock")};
    // Hidden at first; its image remains reachable as the panel's first stored image.
    lock->SetActive(false);
    GameObject* title = UiLayout::Place("Title", object, {0.5f, 0.85f}, {0, 0}, {560, 60});
    panel->TalentTitleGO = title->AddComponent<Text>();
  }
  return root;
}
