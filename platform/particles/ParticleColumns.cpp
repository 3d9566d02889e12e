#include "platform/particles/ParticleColumns.h"

#include <cstring>

namespace {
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
