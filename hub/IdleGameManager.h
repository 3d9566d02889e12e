// The hub's controller. For now it holds only the text scrambler that the save string and
// the score upload share; the hub's behaviour joins it later.
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

class IdleGameManager : public Component {
  GAME_COMPONENT(IdleGameManager)
public:
  // The hub's controller while the hub scene runs; its existence is the game's test for the hub.
  static inline Ref<IdleGameManager> instance;

  // Claims `instance`; a later copy destroys its own object.
  void Awake() override;

  // The scrambler's alphabet.
  static const std::string& _b64();

  // Scrambles `data` with `key`: two alphabet characters per UTF-16 unit. Refused
  // (diagnostic, empty result) for an empty key or a unit that does not fit with the key.
  static std::string Encode(const std::string& data, const std::string& key);
  // Undoes Encode; damaged input still decodes to some text.
  static std::string Decode(const std::string& data, const std::string& key);

  static std::string DecToBinary(int value, int length);
  static int BinToDec(const std::string& bits);
  static std::string GetB64FromN(int n);
  static int GetNFromB64(char c);

  // Pays the hub's idle pool on a hub kill (recorded; the idle economy is not built yet).
  void ObtainHiddenResources();
  // Sets the turret weapons' shared counters and statics back to a new run's: called when a
  // run is launched, at a direct start of the run and by every engine reset.
  static void ResetBulletCount();
};
