// Keeps its object alive across scene loads: the scenes put it on the holders of the
// managers that outlive them (the mission registry, the run tally).
#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"

class KeepAcrossScenes : public Component {
  GAME_COMPONENT(KeepAcrossScenes)
public:
  void Awake() override;

  // A copy of the named template, named like it, in the scene being built; null when there
  // is no such template.
  static GameObject* AddFromTemplate(const char* templateName);
};
