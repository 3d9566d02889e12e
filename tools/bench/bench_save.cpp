// Saving a full record (backup copy, atomic write and rename, preference keys) and loading
// it back as the hub's loading does, in a temporary folder tree. Both must stay under 5 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "core/SavableManager.h"
#include "platform/Device.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

namespace {

namespace fs = std::filesystem;

// A record as a long-time player has it: every array filled, long talent, skin and
// mission strings.
PlayerSettings FullRecord() {
  PlayerSettings p;
  p.gameVersion = 1.0f;
  p.timerToServer = 1700000000;
  p.amountCurrencyA = 98765432;
  p.amountCurrencyB = 9999;
  p.amountCurrencyC = 87.125f;
  p.bestScore = {123456, 234567, 345678, 456789, 567890, 678901, 789012, 890123, 901234, 12345};
  p.zoneProgress = {10, 10, 10, 10, 9, 8, 7, 6, 5, 4};
  p.zoneDistanceProgress = {9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000, 500};
  std::string talents;
  for (int i = 0; i < 60; ++i) talents.append("TAL").append(1, char('A' + i % 26)).append("12");
  p.stringTalentTree = talents;
  std::string colors;
  for (int i = 0; i < 40; ++i) colors.append("SKIN").append(std::to_string(10 + i)).append("03");
  p.stringWeaponColors = colors;
  std::string missions, scores;
  for (int i = 0; i < 50; ++i) {
    const std::string code = std::to_string(100 + i);
    missions.append("M").append(code).append(":3,");
    scores.append("M").append(code).append("-123456-7890,");
  }
  p.missionProgress = missions;
  p.bestScoreAndDistance = scores;
  p.typeOfWeapon = {"Laser", "Rocket", "Gravity", "Cluster", "Flak", "Beam"};
  p.validatedObj = std::vector<bool>(30, true);
  p.newDisplay = std::vector<bool>(16, true);
  p.playerName = "Commander";
  p.currentDailyBiome = "Nebula";
  p.currentDailyPattern = "Spiral";
  p.killedEnemies = 1234567;
  p.distance = 7654321;
  return p;
}

// A sandboxed device for the length of one benchmark.
class Sandbox {
public:
  Sandbox() {
    std::string pattern = (fs::temp_directory_path() / "bench-save-XXXXXX").string();
    if (::mkdtemp(pattern.data())) root_ = pattern;
    Log::SetEcho(false);
    FileSystem::SetRoot(root_);
    Device::ResetForTests();
    Device::SetDataDirectory("/home/player/gamedata");
    Device::SetUniqueIdentifierForTests("0123456789abcdef0123456789abcdef");
    Preferences::ResetForTests();
    SavableManager::ResetForTests();
    SavableManager::PlayerData = std::make_unique<PlayerSettings>(FullRecord());
    SavableManager::SaveData();  // the file, its folder and the candidate list exist from now on
  }
  ~Sandbox() {
    SavableManager::ResetForTests();
    Preferences::ResetForTests();
    Device::ResetForTests();
    FileSystem::SetRoot("");
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

private:
  std::string root_;
};

void BM_SaveFullRecord(benchmark::State& state) {
  Sandbox sandbox;
  for (auto _ : state) benchmark::DoNotOptimize(SavableManager::SaveData());
}
BENCHMARK(BM_SaveFullRecord)->Unit(benchmark::kMillisecond);

void BM_LoadFullRecord(benchmark::State& state) {
  Sandbox sandbox;
  for (auto _ : state) {
    SavableManager::PlayerData.reset();
    benchmark::DoNotOptimize(SavableManager::LoadDeviceSave());
  }
}
BENCHMARK(BM_LoadFullRecord)->Unit(benchmark::kMillisecond);

void BM_WriteSaveString(benchmark::State& state) {
  Sandbox sandbox;
  for (auto _ : state) benchmark::DoNotOptimize(SavableManager::WriteData());
}
BENCHMARK(BM_WriteSaveString)->Unit(benchmark::kMicrosecond);

}  // namespace
