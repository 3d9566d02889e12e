// The tutorial's panels and hints, one controller per scene. In a run its panels stop the
// game until their button (usable after one real second) closes them, and the kills of the
// tutorial pattern place the next steps; in the hub its panels are chained by their buttons
// and do not stop time.
#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/Vector2.h"

class Canvas;
class Transform;

class TutorialUIManager : public Component {
  GAME_COMPONENT(TutorialUIManager)
public:
  static inline Ref<TutorialUIManager> instance;
  // Real seconds before a run panel's button answers.
  static constexpr float kButtonLock = 1.0f;

  Ref<Canvas> tutorialCanvas;
  // This scene's panels by number (an empty entry is a number the scene does not use). A run
  // panel has its button as child 0.
  std::vector<Ref<GameObject>> tutoPanels;
  // Kills of the tutorial pattern still needed before its next step.
  int patternQuantity = 5;
  bool isChecked = false;
  Ref<Transform> enemyTutoTransform;
  Ref<Transform> tutoFirstTransform;
  Ref<Transform> tutoLastTransform;
  // The swipe hints by number, and the tap hint with the world point it shows.
  std::vector<Ref<GameObject>> swipeToReplace;
  Vector2 heartTutoPosition;
  Ref<GameObject> tapToReplace;
  // The currency C lesson was shown; the level-3 gifts clear it.
  bool hasPassedGravitonTuto = true;
  // The game's page on the social network (a setting, data/links.json).
  std::string facebookURL;

  // The first controller claims `instance`; every panel starts hidden.
  void Awake() override;

  // --- run ---
  void InitTutorialArcade();
  // Shows run panel n and stops the run (an aim under way ends first); its button answers
  // after one real second. Nothing once the run has ended.
  void CallPanel(int panelNumber);
  // The run panels' button: hides them and lets the run go on (a pause keeps its time).
  void ClosePanel();
  // The last panel's button: the run reached its objective check and ends as a victory.
  void CallVictory();
  // A tutorial pattern enemy died: the fifth kill places "Tuto05_Elite", the tenth "Tuto08_GG".
  void CheckQuantity(Transform* enemyTransform);
  void CallEnemyTransform(Transform* enemyTr);
  void CallEnemyTransformPattern(Transform* firstEnemy, Transform* lastEnemy);
  // Places swipe hint n beside the tutorial enemy; hints 1 and 2 point along the pattern.
  void ReplaceAnimOnEnemy(int swipeNumber);
  // Places the tap hint over heartTutoPosition.
  void ReplaceAnimOnTap();

  // --- hub ---
  // The hub tutorial's start, when the tutorial state is 1.
  void CheckIfTutorialIdle();
  void InitTutorialIdle();
  // Shows hub panel n, hiding panel n - 1 when it shows.
  void CallPanelIdle(int panelNumber);
  void ClosePanelIdle();
  // The level-up board's close: the currency C lesson at level 3, else a pending rating.
  void CheckTutoStateOnClosePanel();
  // The social page in the device's browser.
  void CallFacebookURL();

  // Whether panel n shows.
  bool PanelShown(int panelNumber) const;

private:
  GameObject* Panel(int panelNumber) const;
  void HideAll();
  Task UnlockPanelButton(Ref<GameObject> panel);
};
