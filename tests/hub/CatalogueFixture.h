// Catalogue entries made by hand for tests: each one configured before it wakes, so it
// registers under its code as a scene's entry does.
#pragma once
#include <string>

#include "hub/ButtonParameter.h"
#include "platform/GameObject.h"

namespace CatalogueFixture {

inline ButtonParameter* MakeEntry(const std::string& code, ButtonType kind, int maxLevel, int basePrice = 100,
                                  const std::string& specialCall = "", int level = 0) {
  GameObject* object = GameObject::Create(code);
  object->SetActive(false);
  auto* entry = object->AddComponent<ButtonParameter>();
  entry->talentName = code;
  entry->buttonType = kind;
  entry->talentMaxLevel = maxLevel;
  entry->talentBasePrice = basePrice;
  entry->specialCallString = specialCall;
  entry->talentCurrentLevel = level;
  object->SetActive(true);
  return entry;
}

}  // namespace CatalogueFixture
