// Plays the game without a window: boots the first scene and steps the engine clock at
// 60 frames per second until the session's game time is up or the player interrupts.
#pragma once
#include "app/CommandLine.h"

class HeadlessSession {
public:
  explicit HeadlessSession(const CommandLine& options) : options_(options) {}
  // Returns the process exit code.
  int Run();
  // Safe to call from a signal handler: the session quits at the end of the frame.
  static void Interrupt();

private:
  CommandLine options_;
};
