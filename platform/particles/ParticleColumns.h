// The live particles of one system, kept a column per moving quantity (position, velocity and
// lifetime by axis) so that a step moves several particles with each instruction; what a move
// never changes lies beside them, one record a particle.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/Color.h"
#include "platform/particles/Particle.h"

class ParticleColumns {
public:
  // The columns run on at least to a whole number of blocks of kBlock; what lies past the
  // last particle is left over from earlier ones (or 0) and means nothing.
  static constexpr size_t kBlock = 4;
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  void clear() { count_ = 0; }
  void push_back(const Particle& p) {
    const size_t i = count_;
    if (i == life.size()) Grow();
    ++count_;
    SetMotion(i, p);
    look[i] = {p.startLifetime, p.size, p.rotation, p.color};
  }
  Particle Get(size_t i) const {
    Particle p;
    p.position = {px[i], py[i], pz[i]};
    p.velocity = {vx[i], vy[i], vz[i]};
    p.remainingLifetime = life[i];
    const Look& l = look[i];
    p.startLifetime = l.startLifetime;
    p.size = l.size;
    p.rotation = l.rotation;
    p.color = l.color;
    return p;
  }
  // Where it is, where it goes and how long it has left: all a move changes.
  void SetMotion(size_t i, const Particle& p) {
    px[i] = p.position.x;
    py[i] = p.position.y;
    pz[i] = p.position.z;
    vx[i] = p.velocity.x;
    vy[i] = p.velocity.y;
    vz[i] = p.velocity.z;
    life[i] = p.remainingLifetime;
  }
  // Keeps the first `count`.
  void Truncate(size_t count) {
    if (count < count_) count_ = count;
  }
  // Drops those from `first` on whose lifetime is spent (not above 0), keeping the order.
  void DropSpentFrom(size_t first);
  void Assign(const Particle* first, size_t count);
  void CopyTo(std::vector<Particle>& out) const;

  std::vector<float> px, py, pz, vx, vy, vz, life;
  struct Look {
    float startLifetime;
    float size;
    float rotation;
    Color color;
  };
  std::vector<Look> look;

private:
  // Moves `count` particles from `from` down to `to`.
  void MoveDown(size_t to, size_t from, size_t count);
  // One more block at the end.
  void Grow();
  size_t count_ = 0;
};
