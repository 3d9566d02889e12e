// Holds the mesh an object shows. Meshes are shared between filters (and copies of the
// object) until one asks for its own copy through mesh().
#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/render/Mesh.h"

class MeshFilter : public Component {
  GAME_COMPONENT(MeshFilter)
public:
  MeshFilter() = default;
  // A copy of the object shares the mesh and makes its own copy when it asks for one.
  MeshFilter(const MeshFilter& other) : Component(other), mesh_(other.mesh_) {}

  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  // This filter's own mesh: the shared one is copied the first time, so changes stay here.
  // Null when there is no mesh.
  Mesh* mesh();
  // Gives the filter a mesh of its own (as palette recolouring does with its copy).
  void SetMesh(std::shared_ptr<Mesh> mesh);

private:
  std::shared_ptr<Mesh> mesh_;
  bool ownsMesh_ = false;
};
