#include "app/HeadlessSession.h"

#include "app/SessionLifecycle.h"
#include "content/HeadlessAutoStart.h"
#include "platform/Engine.h"
#include "platform/Time.h"

void HeadlessSession::Interrupt() { SessionLifecycle::Interrupt(); }

int HeadlessSession::Run() {
  if (const int code = SessionLifecycle::Begin(options_)) return code;
  HeadlessAutoStart::enabled = true;  // no one to tap the start button
  SessionLifecycle::LoadFirstScene(options_);
  const float frame = 1.0f / 60.0f;
  // Real seconds and game seconds agree until the game changes the time scale; the session
  // is measured in real (engine) seconds so that a paused game still ends.
  while (Time::realtimePrecise() + 1e-6 < options_.seconds && !SessionLifecycle::Interrupted() &&
         !Engine::QuitRequested() && !SessionLifecycle::RunPlayedToTheHub(options_, false))
    Engine::Tick(frame);
  return SessionLifecycle::End(options_);
}
