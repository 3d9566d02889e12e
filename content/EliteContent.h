// The elites' authored parts and the area bursts: the shield elite's generators and shield,
// the drone elite's escort, the healer's clips, the skull marker, the bomb of the elite bomb
// bonus and the five bursts.
#pragma once
#include "combat/Enemy_Stat.h"

class GameObject;

namespace EliteContent {
inline constexpr const char kEscort[] = "EliteDrone_Add";
inline constexpr const char kSkull[] = "EliteSkull";
inline constexpr const char kBomb[] = "EliteBomb";
inline constexpr const char kIEMBurst[] = "IEMBurst";
inline constexpr const char kEliteBombBurst[] = "EliteBombBurst";
inline constexpr const char kChainBurst[] = "EliteChainBurst";
inline constexpr const char kCritBurst[] = "EnemyCritBurst";
// The damage-measuring elite's dial and the radioactive enemy's halo (children of the ship).
inline constexpr const char kDPSMeterDial[] = "DPSMeterDial";
inline constexpr const char kRadioactiveGlow[] = "RadioactiveGlow";
// The radioactive burst keeps the run objects' name (RunObjectContent::kRadioactiveBurst).

// Gives the enemy on `carrier`'s child 0 what its kind needs: a shield elite its four
// generators (aux_Objects 1 to 4), its inner collider (5) and its shield (6); a healer the
// clips that start its regeneration; the damage-measuring elite its dial; a radioactive enemy
// its halo. Other kinds are left as they are.
void Equip(GameObject* carrier, Enemy_Stat::EnemyTypeList kind);
}  // namespace EliteContent
