/*
 * Keeps the texture coordinates either empty or one per vertex, so vertices must be set before the
 * coordinates that go with them.
 */
#include "platform/render/Mesh.h"

#include "platform/Log.h"

void Mesh::SetVertices(const std::vector<Vector3>& vertices) {
  vertices_ = vertices;
  if (!uv_.empty() && uv_.size() != vertices_.size()) uv_.clear();
}

void Mesh::GetUVs(int channel, std::vector<Vector2>& out) const {
  // Cleared first, so another channel yields an empty list, not stale data.
  out.clear();
  if (channel == 0) out = uv_;
}

bool Mesh::SetUVs(int channel, const std::vector<Vector2>& uvs) {
  if (channel != 0) {
    Log::Error("Mesh '", name_, "': texture-coordinate channel ", channel, " is not kept");
    return false;
  }
  if (uvs.size() != vertices_.size()) {
    Log::Error("Mesh '", name_, "': ", uvs.size(), " texture coordinates for ", vertices_.size(), " vertices");
    return false;
  }
  uv_ = uvs;
  return true;
}
