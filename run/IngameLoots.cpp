#include "run/IngameLoots.h"

#include "core/NotBuiltYet.h"

void IngameLoots::CallLoot() { NotBuiltYet::Call("CallLoot", "IngameLoots.CallLoot (pickups)"); }

GameObject* IngameLoots::RandomChest() {
  NotBuiltYet::Call("RandomChest", "IngameLoots.RandomChest (pickups)");
  return nullptr;
}
