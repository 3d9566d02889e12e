/*
 * Recolours a mesh by moving each of its texture coordinates to the centre of one of two palette
 * cells. AssignNewMesh does this on a copy, so other filters sharing the mesh keep their colours.
 */
#include "core/MeshManager.h"

#include <charconv>

#include "platform/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

namespace {
constexpr float kCellSize = 0.125f;
constexpr float kHalfCell = 0.0625f;

// The shortest text that reads back as the same float ("5", "0.5").
std::string ShortFloat(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
}  // namespace

Vector2 MeshManager::CellCentre(const Vector2& cell) {
  const float u = (cell.x - 1.0f) * kCellSize + kHalfCell;
  // Rows count down from the top while v grows upward, hence the subtraction: cell (3, 2) gives u
  // 0.3125 and v 0.8125.
  const float v = 1.0f - (cell.y - 1.0f) * kCellSize - kHalfCell;
  return {u, v};
}

std::vector<Vector2>& MeshManager::AdaptMeshUV(std::vector<Vector2>& uvs, const std::vector<Vector2>& colorCoord) {
  if (colorCoord.size() < 2) {
    Log::Error("palette recolouring needs two cells, got ", colorCoord.size(), "; coordinates left as they are");
    return uvs;
  }
  const Vector2 left = CellCentre(colorCoord[0]);
  const Vector2 right = CellCentre(colorCoord[1]);
  // The side is read from the current u, so a second pass may not find the two halves again: cells
  // in columns 1 and 2 both end up below 0.5.
  for (Vector2& uv : uvs) uv = uv.x < 0.5f ? left : right;
  return uvs;
}

void MeshManager::AssignNewMesh(MeshFilter* baseFilter, const std::vector<Vector2>& colorCoord) {
  if (!baseFilter || !baseFilter->sharedMesh()) {
    Log::Error("palette recolouring without a mesh to recolour");
    return;
  }
  // Checked before copying, so that a bad cell list does not replace the mesh with an unchanged
  // copy.
  if (colorCoord.size() < 2) {
    Log::Error("palette recolouring of '", baseFilter->name(), "' needs two cells, got ", colorCoord.size());
    return;
  }
  std::shared_ptr<Mesh> copy = baseFilter->sharedMesh()->Copy();
  std::vector<Vector2> uvs;
  copy->GetUVs(0, uvs);
  AdaptMeshUV(uvs, colorCoord);
  copy->SetUVs(0, uvs);
  baseFilter->SetMesh(std::move(copy));
}

std::string MeshManager::ProvideEntryName(const Mesh& mesh, const std::vector<Vector2>& colorCoord) {
  std::string name = mesh.name();
  // Numbers are joined without separators: "Cube" with cells (3, 2) and (5, 1) becomes "Cube3251".
  for (const Vector2& cell : colorCoord) name += ShortFloat(cell.x) + ShortFloat(cell.y);
  return name;
}
