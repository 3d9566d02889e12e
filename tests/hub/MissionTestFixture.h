// Fixture of the mission registry tests: a fresh save record and a registry built from the
// given mission records (name and objective count), with its singleton claimed.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hub/MissionTracker.h"
#include "hub/PlayerDataFixture.h"
#include "platform/GameObject.h"

class MissionTest : public PlayerDataTest {
protected:
  static MissionDetails Mission(const std::string& name, int objectives, int level = 1) {
    MissionDetails m;
    m.missionName = name;
    m.missionLevel = level;
    for (int i = 0; i < objectives; ++i) m.missionObjectives.push_back("OBJ_" + std::to_string(i));
    return m;
  }

  // A live registry holding `missions`; its Awake runs once they are in place.
  MissionTracker* Registry(std::vector<MissionDetails> missions) {
    GameObject* holder = GameObject::Create("MissionTracker");
    holder->SetActive(false);
    auto* tracker = holder->AddComponent<MissionTracker>();
    tracker->MissionDetails = std::move(missions);
    holder->SetActive(true);
    return tracker;
  }
};
