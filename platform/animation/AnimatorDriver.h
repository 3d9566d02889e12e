// Steps every live Animator once per frame at the animation stage, in scaled time (or real
// time for animators that ask for it), in the order they became live.
#pragma once
#include <cstddef>

class Animator;

class AnimatorDriver {
public:
  // Called by Animator when it becomes active and enabled, and when it stops being so.
  static void Add(Animator& animator);
  static void Remove(Animator& animator);
  static size_t Count();
  // One animation step for every live animator (the frame's FrameStage::Animation hook).
  static void StepAll();
};
