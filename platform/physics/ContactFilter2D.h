// Which colliders a physics query keeps: by layer mask and by trigger flag.
// A default filter keeps everything; set the mask to select layers.
#pragma once

struct ContactFilter2D {
  bool useLayerMask = false;
  int layerMask = ~0;      // one bit per layer, used when useLayerMask is set
  bool useTriggers = true;  // false drops trigger colliders

  void SetLayerMask(int mask) {
    layerMask = mask;
    useLayerMask = true;
  }
  void ClearLayerMask() { useLayerMask = false; }
  // True when a collider on `layer` with this trigger flag passes the filter.
  bool Accepts(int layer, bool isTrigger) const {
    if (isTrigger && !useTriggers) return false;
    if (!useLayerMask) return true;
    if (layer < 0 || layer > 31) return false;
    return (static_cast<unsigned>(layerMask) >> layer) & 1u;
  }

  static ContactFilter2D NoFilter() { return {}; }
};
