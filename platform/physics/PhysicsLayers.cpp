/*
 * Keeps the layer names and the collision matrix, one 32-bit row per layer in which bit n says
 * whether it meets layer n. Setters that change the matrix write both rows of a pair, so it stays
 * symmetric. Set-up callbacks are remembered, and Reset replays them over the built-in state.
 */
#include "platform/physics/PhysicsLayers.h"

#include <vector>

#include "platform/Log.h"

namespace {
const char* const kBuiltInNames[6] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};

// Function-local, so that names set from any static initialiser find the table ready.
std::string* Names() {
  static std::string names[PhysicsLayers::kCount] = {kBuiltInNames[0], kBuiltInNames[1], kBuiltInNames[2],
                                                     kBuiltInNames[3], kBuiltInNames[4], kBuiltInNames[5]};
  return names;
}

// Function-local for the same reason as the names: a static initialiser may add a set-up before
// this file's own statics are built.
std::vector<std::function<void()>>& Setups() {
  static std::vector<std::function<void()>> setups;
  return setups;
}

bool CheckLayer(int layer, const char* what) {
  if (PhysicsLayers::Valid(layer)) return true;
  Log::Error("Physics2D.", what, ": layer ", layer, " is outside 0..31");
  return false;
}
}  // namespace

// Constant values, so the matrix is ready before any static initialiser runs; at the start all
// layers meet.
uint32_t PhysicsLayers::masks_[kCount] = {
    ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
    ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};

void PhysicsLayers::SetName(int layer, const std::string& name) {
  if (!CheckLayer(layer, "SetLayerName")) return;
  Names()[layer] = name;
}

const std::string& PhysicsLayers::Name(int layer) {
  static const std::string none;
  return Valid(layer) ? Names()[layer] : none;
}

int PhysicsLayers::FromName(const std::string& name) {
  // Entries past the built-in six start empty, so an empty name would match an unnamed layer.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (Names()[i] == name) return i;
  return -1;
}

void PhysicsLayers::SetIgnore(int a, int b, bool ignore) {
  // Both layers are checked before either row changes, so a bad one leaves the matrix as it was.
  if (!CheckLayer(a, "IgnoreLayerCollision") || !CheckLayer(b, "IgnoreLayerCollision")) return;
  if (ignore) {
    masks_[a] &= ~(1u << b);
    masks_[b] &= ~(1u << a);
  } else {
    masks_[a] |= 1u << b;
    masks_[b] |= 1u << a;
  }
}

// Rewrites the layer's row and its bit in the others: a mask of 0 for layer 2 also clears bit 2 in
// every row.
void PhysicsLayers::SetMask(int layer, uint32_t mask) {
  if (!CheckLayer(layer, "SetLayerCollisionMask")) return;
  for (int other = 0; other < kCount; ++other) {
    const bool meets = (mask >> other) & 1u;
    if (meets) {
      masks_[layer] |= 1u << other;
      masks_[other] |= 1u << layer;
    } else {
      masks_[layer] &= ~(1u << other);
      masks_[other] &= ~(1u << layer);
    }
  }
}

void PhysicsLayers::Reset() {
  for (auto& m : masks_) m = ~0u;
  std::string* names = Names();
  for (int i = 0; i < kCount; ++i) names[i] = i < 6 ? kBuiltInNames[i] : "";
  // Runs last, in the order added, or the defaults would overwrite what the set-ups declare.
  for (const auto& setup : Setups()) setup();
}

void PhysicsLayers::AddSetup(std::function<void()> setup) {
  if (!setup) return;
  setup();
  Setups().push_back(std::move(setup));
}
