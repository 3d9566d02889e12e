/*
 * Keeps no list of its own; recording and counting both go to NotBuiltYet.
 */
#include "run/RunStandIns.h"

#include "core/NotBuiltYet.h"

void RunStandIns::Record(const std::string& call, const char* part) { NotBuiltYet::Call(call, part); }
int RunStandIns::Count(const std::string& prefix) { return NotBuiltYet::Count(prefix); }

// Goes through Record, so Count covers display calls too.
void RunStandIns::Display(const std::string& call) { Record(call, "ArcadeUIManager (run display)"); }
