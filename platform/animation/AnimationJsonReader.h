// Turns the JSON text of an animation data file into clips and controllers, skipping
// (with a diagnostic) every entry it cannot read. The format is in docs/architecture.md.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"

struct AnimationFileContents {
  std::vector<std::shared_ptr<AnimationClip>> clips;
  std::vector<std::shared_ptr<AnimatorController>> controllers;
};

class AnimationJsonReader {
public:
  // False when the text is not a JSON object; `out` then holds nothing.
  static bool Read(const std::string& text, const std::string& source, AnimationFileContents& out);
};
