// One line of the challenge board: the progress fill and count of the first unclaimed tier,
// the line's glow, and per tier a claim button, its glow, its check mark and its images.
#pragma once
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Button;
class Image;
class Text;

class ChallengeLineScript : public Component {
  GAME_COMPONENT(ChallengeLineScript)
public:
  Ref<Image> challImageFill;
  Ref<Text> challTextCount;
  Ref<GameObject> challGlowImage;
  std::vector<Ref<Button>> challButtonList;
  std::vector<Ref<GameObject>> buttonGlows;
  std::vector<Ref<GameObject>> buttonChecks;
  std::vector<Ref<Image>> buttonImages01;
  std::vector<Ref<Image>> buttonImages02;
  std::vector<Ref<Image>> buttonImages03;
  // Per tier its images: tier 0 one, tier 1 two, tier 2 three.
  std::array<std::vector<Ref<Image>>, 3> imageCascade;

  // The line starts with nothing to claim: glows and checks hidden, buttons off.
  void Awake() override;
};
