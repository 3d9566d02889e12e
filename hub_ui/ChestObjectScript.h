// A reward chest on the game-over panel: it shows its rarity, holds the loot codes it was
// drawn with, and when tapped opens and pops its loot tokens one by one.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class LootRevealScript;

class ChestObjectScript : public Component {
  GAME_COMPONENT(ChestObjectScript)
public:
  std::vector<std::string> chestLootString;
  // The chest's look by rarity 0 to 3.
  std::vector<std::string> chestModel;
  std::vector<Color> chestPSColor;
  // The chest's model, a world object drawn over the panel (child 0 carries its look; it has
  // an animator), and its glow.
  Ref<GameObject> linkedModel;
  Ref<GameObject> linkPS;
  Ref<GameObject> linkedGlow;
  std::vector<Ref<LootRevealScript>> lootRevealList;
  // The rarity the chest was set up with, after clamping.
  int shownRarity = 0;

  // The wait before the first token pops, and between two tokens (game time).
  static constexpr float kFirstTokenSeconds = 0.8f;
  static constexpr float kNextTokenSeconds = 0.1f;
  // The model sits under its chest, this far in front of the camera, raised a little.
  static constexpr float kModelDepth = 3.0f;
  static constexpr float kModelRise = 0.1f;

  // A rarity outside 0 to 3 is shown as the nearest one.
  static int ClampRarity(int rarity);

  void InitChest(const std::vector<std::string>& fullchestLootString, int rarity);
  void ChestOpen();
  // Opened: its own image is disabled.
  bool IsOpened() const;
  void OnDisable() override;

private:
  Task RevealChest();
  Task ShowLootObject();
};
