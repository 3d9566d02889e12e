#include "content/HeadlessAutoStart.h"

#include "platform/Log.h"

void HeadlessAutoStart::Start() { StartTask("PressStartWhenTitleShows", PressStartWhenTitleShows()); }

Task HeadlessAutoStart::PressStartWhenTitleShows() {
  co_await WaitUntil([this] { return titleObject && titleObject->activeInHierarchy(); });
  if (!startButton) {
    Log::Warn("HeadlessAutoStart: the start scene has no start button");
    co_return;
  }
  Log::Info("HeadlessAutoStart: pressing the start button");
  startButton->ToSceneIdle();
}
