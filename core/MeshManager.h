// Palette recolouring of meshes: the palette is a texture of 8 x 8 colour cells, a cell
// named (column, row) counted from 1, columns from the left and rows from the top.
#pragma once
#include <string>
#include <vector>

#include "platform/Vector2.h"

class Mesh;
class MeshFilter;

class MeshManager {
public:
  // The texture coordinate of the centre of a palette cell.
  static Vector2 CellCentre(const Vector2& cell);

  // Gives the filter a recoloured copy of its mesh: coordinates on the left half of the
  // texture (u below 0.5) take the centre of colorCoord[0], the others of colorCoord[1].
  static void AssignNewMesh(MeshFilter* baseFilter, const std::vector<Vector2>& colorCoord);
  // Rewrites `uvs` in place the same way, and returns it.
  static std::vector<Vector2>& AdaptMeshUV(std::vector<Vector2>& uvs, const std::vector<Vector2>& colorCoord);
  // The mesh's name followed by each cell's column and row.
  static std::string ProvideEntryName(const Mesh& mesh, const std::vector<Vector2>& colorCoord);
};
