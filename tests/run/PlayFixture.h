// Fixture of the tests that play an authored mission headless: a save prepared through the
// save record (weapons per turret, drones, every elite unlocked), the mission started as the
// star map would hand it over, the scripted finger playing, and the ship kept alive so that the
// run reaches what lies at its end.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/SavableManager.h"
#include "hub/LoaderTestFixture.h"
#include "hub/MissionHandOff.h"
#include "hub/TalentOrganiser.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "run/ArcadeGameManager.h"
#include "run/ArcadeLoader.h"
#include "run/ScriptedPlayer.h"
#include "run/WorldGenManager.h"

class PlayTest : public HubLoadingTest {
public:
  // What a prepared save holds (the play-coverage table names its saves with it).
  struct Save {
    std::vector<std::string> weapons{"Bolter", "Laser", "Rocket", "Beam"};
    int attackDrones = 2;
    int repairDrones = 1;
    // The elites unlocked, by number (talent codes "EL00" to "EL06").
    std::vector<int> elites{0, 1, 2, 3, 4, 5, 6};
    // Bonus lives (continues); below 0 a new record's.
    int bonusLives = -1;
    // Talent levels bought beyond a new record's (code, level).
    std::vector<std::pair<std::string, int>> talents;
  };

protected:
  // Sets a talent code's level in a talent string (records of a code and two digits), adding
  // the record when the code is not there.
  static std::string WithTalent(std::string talents, const std::string& code, int level) {
    const std::string digits = std::string(1, static_cast<char>('0' + level / 10)) + static_cast<char>('0' + level % 10);
    for (size_t i = 0; i + 6 <= talents.size(); i += 6)
      if (talents.compare(i, 4, code) == 0) return talents.replace(i + 4, 2, digits);
    return talents + code + digits;
  }

  // Writes the save the run will load: the first talent string, the elites unlocked, the
  // turrets' weapons and the drones.
  static void PrepareSave(const Save& save) {
    UseRecord(0);
    TalentOrganiser::CreateStringFromButtonParameters();
    std::string talents = SavableManager::StringTalentTree();
    for (int e = 0; e <= 6; ++e) {
      const bool unlocked = std::find(save.elites.begin(), save.elites.end(), e) != save.elites.end();
      talents = WithTalent(talents, "EL0" + std::to_string(e), unlocked ? 1 : 0);
    }
    // As many turrets as weapons: level L of the talent gives L + 1 turrets.
    talents = WithTalent(talents, "TURR", std::max(0, static_cast<int>(save.weapons.size()) - 1));
    // Enough drone slots for the drones asked for (2 at level 1, 3 at level 2, ...).
    const int drones = save.attackDrones + save.repairDrones;
    if (drones > 0) talents = WithTalent(talents, "DRQT", drones <= 2 ? 1 : drones - 1);
    for (const auto& [code, level] : save.talents) talents = WithTalent(talents, code, level);
    SavableManager::SetStringTalentTree(talents);
    SavableManager::SetTypeOfWeapon(save.weapons);
    SavableManager::SetNumberCorvetteAttack(save.attackDrones);
    SavableManager::SetNumberCorvetteRepair(save.repairDrones);
    if (save.bonusLives >= 0) SavableManager::SetBonusLifeAmount(save.bonusLives);
    ASSERT_FALSE(SavableManager::SaveData().empty());
    ResetProcessState();
  }

  // Starts `mission` from the prepared save with the scripted finger; false when the run's
  // loading did not finish.
  bool Start(const std::string& mission, unsigned seed = 20261218) {
    Random::Seed(seed);
    MissionHandOff::directStartMission = mission;
    finger = ScriptedPlayer::Create();
    Load("ArcadeScene");
    auto* loader = GameObject::FindObjectOfType<ArcadeLoader>();
    for (int i = 0; i < 240 && loader && !loader->loadingFinished(); ++i) Step();
    MissionHandOff::directStartMission.clear();
    return loader && loader->loadingFinished() && SpaceShipManager::instance;
  }

  // The player's ship of the run, or none.
  static Player_Stat* Ship() {
    SpaceShipManager* ships = SpaceShipManager::instance.get();
    return ships ? ships->spaceShipInstance.get() : nullptr;
  }

  // Plays until the run ends (phase 4), `seconds` of game time have passed or `watch` sets
  // `stopPlaying`, calling `watch` after every frame. The ship's life is refilled whenever it
  // falls below half.
  void Play(double seconds, const std::function<void()>& watch = {}) {
    const double until = Time::timePrecise() + seconds;
    stopPlaying = false;
    for (long frame = 0; frame < static_cast<long>(seconds * 120) && Time::timePrecise() < until; ++frame) {
      Step();
      if (Player_Stat* ship = Ship(); ship && ship->lifePoints < ship->maxLifePoints * 0.5f)
        ship->lifePoints = ship->maxLifePoints;
      if (watch) watch();
      if (Ended() || stopPlaying) break;
    }
  }

  static bool Ended() { return ArcadeGameManager::instance && ArcadeGameManager::instance->gamePhase == 4; }

  ScriptedPlayer* finger = nullptr;
  bool stopPlaying = false;
};
