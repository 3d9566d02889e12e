// The 32 physics layers: their names and the matrix of which layers meet which.
// Every layer meets every other until told otherwise; the matrix is symmetric.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

class PhysicsLayers {
public:
  static constexpr int kCount = 32;

  static void SetName(int layer, const std::string& name);
  static const std::string& Name(int layer);  // "" for an unnamed or invalid layer
  static int FromName(const std::string& name);  // -1 when no layer has that name

  static void SetIgnore(int a, int b, bool ignore);
  static bool Ignored(int a, int b) { return !Meets(a, b); }
  static bool Meets(int a, int b) { return (masks_[Clamp(a)] >> Clamp(b)) & 1u; }
  static uint32_t Mask(int layer) { return masks_[Clamp(layer)]; }
  static void SetMask(int layer, uint32_t mask);

  // A layer outside 0..31 is treated as layer 0.
  static int Clamp(int layer) { return layer >= 0 && layer < kCount ? layer : 0; }
  static bool Valid(int layer) { return layer >= 0 && layer < kCount; }
  static uint32_t Bit(int layer) { return 1u << Clamp(layer); }

  // The game's own layer set-up: run now and again after every reset.
  static void AddSetup(std::function<void()> setup);
  // Back to the built-in names and a full matrix, then the set-ups.
  static void Reset();

private:
  static uint32_t masks_[kCount];
};
