// A numbered target marker: it follows the enemy it was made for, shows its number with digit
// sprites, and changes colour with repeat picks and with the kills of the firing sequence.
// The static lists hold the markers of the aim in progress and of the current shoot order.
#pragma once
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Gradient.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Animator;
class SpriteRenderer;

class TargetScript : public Component {
  GAME_COMPONENT(TargetScript)
public:
  static constexpr float kBaseScale = 1.4f;
  // Repeat picks that take the ring to the end of the combo gradient; kills that do.
  static constexpr float kRepeatsToFull = 5;
  static constexpr float kKillsToFull = 15;

  // The hash of the trigger "Assign".
  static inline int hash = 0;
  // Markers of the current shoot order, and of the aim in progress.
  static inline std::vector<Ref<TargetScript>> activeTargetList;
  static inline std::vector<Ref<TargetScript>> newCreatedTList;

  Ref<Animator> selfAnim;
  Ref<GameObject> enemyToFollow;
  // The marker's ring.
  Ref<SpriteRenderer> targetSprite;
  // The digit places, units first.
  std::vector<Ref<SpriteRenderer>> childDigit;
  // Repeat picks of the enemy during the aim.
  float numberOfTargeting = 0;
  Color targetFirst;
  Color targetLast;

  void Awake() override;
  // Scaled for the screen's density; plays "Target".
  void OnEnable() override;
  // A marker back in the pool leaves whichever list holds it.
  void OnDisable() override;
  // Follows its enemy, or goes back to the pool once the enemy is gone or inactive.
  void Update() override;

  // Shows `n` in decimal, units in place 0; places past the number show a faded 0, and a
  // number longer than the places shows its lowest digits.
  void AdaptDigit(int n);

  // A new marker numbered `count` follows `enemy` (a marker template without a TargetScript
  // is spawned but neither numbered nor listed).
  static void AddNewTarget(GameObject* enemy, int count);
  // A repeat pick of `enemy` in the aim in progress.
  static void UpdateSpecificTarget(GameObject* enemy);
  // The aim's markers replace those of the previous shoot order and play "Assign".
  static void SwitchTList();
  static void ClearActiveTargetList();
  // The marker of the shoot order that follows `enemy` goes back to the pool.
  static void RemoveSpecificTarget(GameObject* enemy);
  // Every active marker takes the combo colour of the phase's kills.
  static void TargetComboLerp();
  // Both lists emptied (the run ends or its scene unloads).
  static void ForgetAllLists();

private:
  static const Gradient* ComboGradient();
  void SetRingColor(const Color& color);
  static void Park(const Ref<TargetScript>& marker);
};
