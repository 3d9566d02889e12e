#include "content/SceneTemplates.h"

#include "content/HubControllerContent.h"
#include "content/LevelContent.h"
#include "content/MissionContent.h"
#include "content/RunHudContent.h"
#include "content/ShipContent.h"
#include "platform/Templates.h"

const std::vector<const char*>& SceneTemplates::Roots() {
  static const std::vector<const char*> roots = {
      // Both scenes' loaders.
      "TreeConverter", "TextManager", "AudioManager", ShipContent::kManager, LevelContent::kLevelGenerator,
      MissionContent::kTemplate,
      // The hub's controller; the run's manager, cursor and the enemies' health bar.
      HubControllerContent::kTemplate, "ArcadeGameManager", "MouseCursor", RunHudContent::kHealthBar};
  return roots;
}

void SceneTemplates::BuildAhead() {
  for (const char* name : Roots()) Templates::Get(name);
}
