// The player's name: the name entry ("PanelName") of a first launch or a rename, with its
// checks (at least 2 characters, no refused word), the validation that starts the tutorial
// run for a new player, and the ten quick taps that give the welcome gift once.
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class Button;
class GameObject;
class InputField;
class Text;

class NameEntryPanel : public Component {
  GAME_COMPONENT(NameEntryPanel)
public:
  static inline Ref<NameEntryPanel> instance;
  static constexpr const char* kPanel = "PanelName";
  // The longest name, in UTF-16 units, and the shortest one accepted.
  static constexpr int kNameLimit = 16;
  static constexpr int kShortestName = 2;
  static constexpr int kWelcomeTaps = 10;

  Ref<Button> validateName;
  Ref<InputField> inputNameField;
  // The last acceptable name typed.
  std::string tempName;
  int numbOfClicks = 0;

  void Awake() override;

  void OpenInputNameCanvas();
  // At start-up: the player's name on the name plate, and the name entry once when the
  // loading found a new player.
  static void OpenWhenFirstLoad();
  // The input field's change.
  void CheckPlayerName(GameObject* nameInput);
  // False when the name holds a refused word (case-sensitive; an empty entry refuses nothing).
  static bool ImpossibleChar(const std::string& nameToCheck);
  void WaitForPlayerName();
  // The validate button (and Enter in the field, which presses it).
  void OnClickCloseAndValidateName();
  void OnClickForWelcome();
  Task ForWelcomeRoutine();

  // Shows the player's name as plain text (a name is never read as tags).
  static void ShowPlayerName(Text* label);
  // Whether the tutorial run is being loaded (a second launch is ignored).
  bool tutorialLaunching() const { return tutorialLaunching_; }

private:
  void LaunchTutorialRun();
  bool tutorialLaunching_ = false;
};
