// The run display. For now it holds only the digit sprites the digit widgets read; the run
// display's issue completes this class.
#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class ArcadeUIManager : public Component {
  GAME_COMPONENT(ArcadeUIManager)
public:
  // The run's display: the first one created; a later copy destroys its object.
  static inline Ref<ArcadeUIManager> instance;

  // Sprites of the digits 0 to 9, by digit.
  std::vector<std::string> digitSprites;

  void Awake() override;
};
