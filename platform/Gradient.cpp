/*
 * Samples a colour track and an alpha track independently and joins them into one colour. SetKeys
 * runs both lists through Prepare, which caps and sorts them, and the forward scan in Sample
 * depends on that order. The mode is read at each evaluation, so changing it needs no new SetKeys
 * call.
 */
#include "platform/Gradient.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Mathf.h"

namespace {

template <class Key>
void Prepare(std::vector<Key>& keys, const char* what) {
  if (keys.size() > Gradient::kMaxKeys) {
    Log::Warn("Gradient: ", keys.size(), " ", what, " keys given, only the first ", Gradient::kMaxKeys, " are kept");
    // Cut before sorting, so the survivors are the first eight as given, not the eight earliest in
    // time.
    keys.resize(Gradient::kMaxKeys);
  }
  std::stable_sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) { return x.time < y.time; });
}

// Value of sorted keys at t, with `get` reading a key's value and `blend` mixing two of them.
template <class Key, class Value, class Get, class Blend>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Get get, Blend blend) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& next = keys[i];
    if (t > next.time) continue;
    if (mode == GradientMode::Fixed) return get(next);
    const Key& prev = keys[i - 1];
    float span = next.time - prev.time;
    // With keys at 0.2 and 0.6, t = 0.3 gives f = 0.1 / 0.4 = 0.25.
    float f = span > 0.0f ? (t - prev.time) / span : 1.0f;
    return blend(get(prev), get(next), f);
  }
  return get(keys.back());
}

}  // namespace

Gradient::Gradient() {
  colorKeys_ = {{Color::white(), 0.0f}, {Color::white(), 1.0f}};
  alphaKeys_ = {{1.0f, 0.0f}, {1.0f, 1.0f}};
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  Prepare(colorKeys, "colour");
  Prepare(alphaKeys, "alpha");
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float t) const {
  // Clamp01 would let NaN through, since both of its comparisons are false for it.
  t = std::isnan(t) ? 0.0f : Mathf::Clamp01(t);
  Color c = Sample(
      colorKeys_, t, mode, Color::white(), [](const GradientColorKey& k) { return k.color; },
      [](const Color& x, const Color& y, float f) { return Color::LerpUnclamped(x, y, f); });
  // Replaces whatever alpha the colour keys carried.
  c.a = Sample(
      alphaKeys_, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
      [](float x, float y, float f) { return Mathf::LerpUnclamped(x, y, f); });
  return c;
}
