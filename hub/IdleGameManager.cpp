#include "hub/IdleGameManager.h"

#include "combat/BulletBolter.h"
#include "combat/BulletLaser.h"
#include "combat/WeaponCluster.h"
#include "combat/WeaponFlak.h"
#include "combat/WeaponFuser.h"
#include "combat/WeaponLaser.h"
#include "combat/WeaponRocket.h"
#include "core/NotBuiltYet.h"
#include "core/SaveScrambler.h"
#include "platform/Engine.h"
#include "platform/Singleton.h"

namespace {
const bool kResets = [] {
  Engine::AddResetHook(IdleGameManager::ResetBulletCount);
  return true;
}();
}  // namespace

void IdleGameManager::Awake() { ClaimSingleton(instance, this); }

const std::string& IdleGameManager::_b64() { return SaveScrambler::Alphabet(); }

std::string IdleGameManager::Encode(const std::string& data, const std::string& key) {
  return SaveScrambler::Encode(data, key);
}

std::string IdleGameManager::Decode(const std::string& data, const std::string& key) {
  return SaveScrambler::Decode(data, key);
}

std::string IdleGameManager::DecToBinary(int value, int length) { return SaveScrambler::DecToBinary(value, length); }

int IdleGameManager::BinToDec(const std::string& bits) { return SaveScrambler::BinToDec(bits); }

std::string IdleGameManager::GetB64FromN(int n) { return SaveScrambler::GetB64FromN(n); }

int IdleGameManager::GetNFromB64(char c) { return SaveScrambler::GetNFromB64(c); }

void IdleGameManager::ObtainHiddenResources() {
  NotBuiltYet::Call("ObtainHiddenResources", "IdleGameManager.ObtainHiddenResources (idle economy)");
}

void IdleGameManager::ResetBulletCount() {
  BulletBolter::bolterCount = 0;
  BulletBolter::exploCount = 0;
  BulletLaser::laserCount = 0;
  WeaponLaser::ResetStatics();
  WeaponFuser::plasmaCount = 0;
  WeaponRocket::missileCount = 0;
  WeaponCluster::clusterCount = 0;
  WeaponFlak::linkerCount = 0;
}
