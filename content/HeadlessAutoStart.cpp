/*
 * Start launches a task that waits for the title, then presses the start button once.
 */
#include "content/HeadlessAutoStart.h"

#include "platform/Log.h"

void HeadlessAutoStart::Start() { StartTask("PressStartWhenTitleShows", PressStartWhenTitleShows()); }

Task HeadlessAutoStart::PressStartWhenTitleShows() {
  // While titleObject is null the wait simply goes on.
  co_await WaitUntil([this] { return titleObject && titleObject->activeInHierarchy(); });
  Log::Info("HeadlessAutoStart: pressing the start button");
  if (!startButton || !startButton->Press()) Log::Warn("HeadlessAutoStart: the start button can't be pressed");
}
