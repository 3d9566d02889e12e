// The drone panel's slot gauge: one slot per drone the fleet may hold, centred on the
// gauge, repair drones filling it from the left, attack drones from the right, free slots
// between them.
#pragma once
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class Image;

class CorvPanelScript : public Component {
  GAME_COMPONENT(CorvPanelScript)
public:
  // The image the gauge is centred on.
  static constexpr int kCentreSlot = 6;

  // The slot images (at least 12).
  std::vector<Ref<Image>> bigCorvGaugeImages;
  // Sprites of a slot holding an attack drone, a repair drone, or none.
  std::string atkDrone;
  std::string defDrone;
  std::string noneDrone;
  // Not used by the gauge.
  Color atkColor = Color::white();
  Color shiColor = Color::white();
  Color unSeColor = Color::white();

  // Redraws the gauge from the fleet's capacity and the drones of each kind.
  void AdaptCorvPanel();
  // The same for a capacity and counts given (the counts held to what the capacity takes).
  void DrawSlots(int capacity, int repairDrones, int attackDrones);
};
