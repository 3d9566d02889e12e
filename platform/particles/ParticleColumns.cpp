#include "platform/particles/ParticleColumns.h"

#include <cstring>

namespace {
// Up to this many particles move one by one: a move of each column costs a call.
constexpr size_t kFewToMove = 12;

template <class T>
void MoveDownIn(std::vector<T>& column, size_t to, size_t from, size_t count) {
  std::memmove(column.data() + to, column.data() + from, count * sizeof(T));
}
}  // namespace

void ParticleColumns::Grow() {
  const size_t blocks = life.size() + kBlock;
  for (std::vector<float>* c : {&px, &py, &pz, &vx, &vy, &vz, &life}) c->resize(blocks);
  look.resize(blocks);
}

void ParticleColumns::MoveDown(size_t to, size_t from, size_t count) {
  if (to == from || count == 0) return;
  if (count <= kFewToMove) {
    // One particle at a time, upwards: each goes below where the next one is read.
    for (size_t k = 0; k < count; ++k) {
      const size_t a = to + k, b = from + k;
      px[a] = px[b];
      py[a] = py[b];
      pz[a] = pz[b];
      vx[a] = vx[b];
      vy[a] = vy[b];
      vz[a] = vz[b];
      life[a] = life[b];
      look[a] = look[b];
    }
    return;
  }
  for (std::vector<float>* c : {&px, &py, &pz, &vx, &vy, &vz, &life}) MoveDownIn(*c, to, from, count);
  MoveDownIn(look, to, from, count);
}

void ParticleColumns::DropSpentFrom(size_t first) {
  // A run of survivors at a time, each column with one move.
  const size_t n = size();
  const float* const left = life.data();
  size_t kept = first;
  for (size_t i = first; i < n;) {
    if (!(left[i] > 0)) {
      ++i;
      continue;
    }
    size_t end = i + 1;
    while (end < n && left[end] > 0) ++end;
    MoveDown(kept, i, end - i);
    kept += end - i;
    i = end;
  }
  Truncate(kept);
}

void ParticleColumns::Assign(const Particle* first, size_t count) {
  clear();
  for (size_t i = 0; i < count; ++i) push_back(first[i]);
}

void ParticleColumns::CopyTo(std::vector<Particle>& out) const {
  out.resize(size());
  for (size_t i = 0; i < out.size(); ++i) out[i] = Get(i);
}
