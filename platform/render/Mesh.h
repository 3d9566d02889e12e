// Geometry shared by mesh filters: vertices, triangles and the first texture-coordinate
// channel, which palette recolouring rewrites on a copy.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Vector2.h"
#include "platform/Vector3.h"

class Mesh {
public:
  Mesh() = default;
  explicit Mesh(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }

  const std::vector<Vector3>& vertices() const { return vertices_; }
  // Replacing the vertices with a different count drops texture coordinates that no longer fit.
  void SetVertices(const std::vector<Vector3>& vertices);
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  const std::vector<int>& triangles() const { return triangles_; }
  void SetTriangles(const std::vector<int>& triangles) { triangles_ = triangles; }

  // The first texture-coordinate channel, one per vertex (or empty).
  const std::vector<Vector2>& uv() const { return uv_; }
  void GetUVs(int channel, std::vector<Vector2>& out) const;
  // Only channel 0 is kept. A list whose length is not the vertex count is refused with a
  // diagnostic, as is any other channel.
  bool SetUVs(int channel, const std::vector<Vector2>& uvs);

  // A separate copy with the same data (the name is kept).
  std::shared_ptr<Mesh> Copy() const { return std::make_shared<Mesh>(*this); }

private:
  std::string name_;
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  std::vector<Vector2> uv_;
};
