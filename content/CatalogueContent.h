// The hub's catalogue: one entry object per entry of data/catalogue.json, in data order,
// under the object "Catalogue" of "IdleScene".
#pragma once

class GameObject;

namespace CatalogueContent {

constexpr const char* kHolder = "Catalogue";

// Adds the holder and its entries to the scene being built; they register when the scene
// starts, in data order.
GameObject* AddCatalogue();

}  // namespace CatalogueContent
