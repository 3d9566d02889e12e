// Base of everything drawn in the world: its enabled flag (the component's own) and its
// place in the draw order, a sorting layer by name and an order within that layer.
#pragma once
#include <string>

#include "platform/Component.h"

class Renderer : public Component {
public:
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(const std::string& name) { sortingLayerName_ = name; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Drawn this frame: enabled on an active object.
  bool isVisible() const;

private:
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
};
