/*
 * Copies a shared mesh on the first mesh() call only; SetMesh() takes its mesh as already owned,
 * without copying.
 */
#include "platform/render/MeshFilter.h"

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  ownsMesh_ = false;
}

Mesh* MeshFilter::mesh() {
  if (!mesh_) return nullptr;
  if (!ownsMesh_) {
    mesh_ = mesh_->Copy();
    ownsMesh_ = true;
  }
  return mesh_.get();
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  ownsMesh_ = mesh_ != nullptr;
}
