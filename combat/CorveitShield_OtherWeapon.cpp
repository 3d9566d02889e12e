#include "combat/CorveitShield_OtherWeapon.h"

#include <sstream>

#include "core/NotBuiltYet.h"

void CorveitShield_OtherWeapon::DroneShieldDamage(float damageTaken) {
  std::ostringstream call;
  call << "DroneShieldDamage(" << damageTaken << ")";
  NotBuiltYet::Call(call.str(), "CorveitShield_OtherWeapon.DroneShieldDamage (repair drones)");
}
