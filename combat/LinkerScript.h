// The link line: one line through the linked enemies and one from the ship to the first of
// them, and the markers placed on the members.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class Animator;
class LineRenderer;

class LinkerScript : public Component {
  GAME_COMPONENT(LinkerScript)
public:
  static constexpr const char kLinkTask[] = "LinkEnemies";

  // The marker template.
  Ref<GameObject> linkerMarker;
  Ref<LineRenderer> lineRendererLinker;
  Ref<LineRenderer> lineRendererToPlayer;
  // The markers placed since the list was last emptied.
  static inline std::vector<Ref<GameObject>> linkerMarkerList;

  // Finds both lines, the to-ship line with 2 points, both drawn in "Sprite" order 1.
  void Awake() override;

  // A marker on link set member `index`.
  void PlaceMarker(int index);
  // Restarts the line task.
  void CallLinkEnemies();
  void CallAnimPlayerLine();
  void CallAnimEnemyLine();
  // Bound to the end of the shot's clip: the link line emptied, the line from the ship off.
  void CleanLink();
  void CallScreenShake();

  // Despawns every marker still in play and forgets them all.
  static void DespawnMarkers();

private:
  Task LinkEnemies();
};
