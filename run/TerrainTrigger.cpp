#include "run/TerrainTrigger.h"

#include <sstream>

#include "core/NotBuiltYet.h"

void TerrainTrigger::CreateTrigger(const std::string& type, const Vector3& position) {
  std::ostringstream call;
  call << "CreateTrigger(" << type << "," << position.x << ")";
  NotBuiltYet::Call(call.str(), "TerrainTrigger.CreateTrigger (level layout)");
}
