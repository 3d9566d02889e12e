// The hub's catalogue: one entry object per entry of data/catalogue.json, in data order,
// under the object "Catalogue" of "IdleScene".
#pragma once

#include <string>

class ButtonParameter;
class GameObject;

namespace CatalogueContent {

constexpr const char* kHolder = "Catalogue";

// Adds the holder and its entries to the scene being built; they register when the scene
// starts, in data order.
GameObject* AddCatalogue();
// Adds the armory's description panels, one per Talent and Color entry of the catalogue
// (linked to it, with the three gauge shapes), on a canvas the armory opens; call after
// AddCatalogue.
GameObject* AddDescriptionPanels(GameObject* catalogue);
// The entry `code` of the catalogue in the scene being built, or null (no catalogue there, or
// no such entry): the builders of the boards link their buttons to it.
ButtonParameter* Entry(const std::string& code);

}  // namespace CatalogueContent
