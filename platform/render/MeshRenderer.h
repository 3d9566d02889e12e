// Draws the mesh of the object's MeshFilter with a material named by its texture (the
// palette), in the renderer's sorting layer and order.
#pragma once
#include <string>

#include "platform/render/Renderer.h"

class MeshRenderer : public Renderer {
  GAME_COMPONENT(MeshRenderer)
public:
  const std::string& materialName() const { return materialName_; }
  void SetMaterialName(const std::string& name) { materialName_ = name; }

private:
  std::string materialName_;
};
