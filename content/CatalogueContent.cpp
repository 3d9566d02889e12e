#include "content/CatalogueContent.h"

#include "hub/ButtonParameter.h"
#include "hub/TalentCatalogueFile.h"
#include "platform/GameObject.h"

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
