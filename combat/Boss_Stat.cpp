#include "combat/Boss_Stat.h"

#include "platform/Log.h"

void Boss_Stat::Awake() {
  Ship_Behaviour::Awake();
  Log::Info("Boss_Stat: the phased boss is not built yet");
}
