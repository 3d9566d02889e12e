// Whether and how particles strike 2D colliders: the layers they hit, what a hit does to
// them and whether the objects involved hear of it.
#pragma once

struct ParticleCollisionModule {
  bool enabled = false;
  // One bit per layer.
  int collidesWith = ~0;
  // Trigger colliders are struck too unless this is off.
  bool collidesWithTriggers = true;
  // Calls OnParticleCollision on both objects of each contact (see ParticleSystem).
  bool sendCollisionMessages = true;
  // Share of its start lifetime a particle loses per hit: 1 (the default) kills it, less
  // lets it bounce off and live on.
  float lifetimeLoss = 1;
  // Share of its speed a bouncing particle keeps.
  float bounce = 1;
};
