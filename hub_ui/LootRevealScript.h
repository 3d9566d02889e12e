// A loot token of an opened chest: the item's picture and text ("+120!!"), hidden until its
// chest pops it, when a currency or life amount is counted up on the game-over panel.
#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Image;
class ParticleSystem;
class Text;

class LootRevealScript : public Component {
  GAME_COMPONENT(LootRevealScript)
public:
  Ref<Image> linkedImage;
  Ref<Text> linkedText;
  // The currency sparks (0 currency A, 1 currency C) a token copies, and its copy.
  std::vector<Ref<ParticleSystem>> currencyParticleSystems;
  Ref<ParticleSystem> selfPS;
  // The sparks play this far in front of the camera, under the token.
  static constexpr float kSparksDepth = 7.0f;
  std::string talentName;
  int numberGain = 0;
  // Every token made since the last present emptied the list.
  static inline std::vector<Ref<LootRevealScript>> lootRevealGO;

  void InitLootObject(const std::string& code);
  void ShowLootReveal();
  // Makes the token's sparks from template `partType`, hidden, under the token.
  void InstantiateSelfPS(int partType);
  // An animation event target.
  void DestroySelfEndAnim() {}
  static void EmptyLootRevealGO();
  // The bonus kind a code counts up: 0 currency A, 1 currency C, 2 a life, -1 none.
  static int BonusKind(const std::string& code);
  // The "!" suffix of a currency pack's size, empty for a code of no size.
  static std::string SizeSuffix(const std::string& code);
};
