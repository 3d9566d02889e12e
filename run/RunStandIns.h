// Calls from the level generator into parts of the run that are not written yet: the run
// display's banners and buttons. Each is a recorded call of NotBuiltYet (tests read the list;
// the part it belongs to is named in the log the first time).
#pragma once
#include <string>
#include <vector>

namespace RunStandIns {

void Record(const std::string& call, const char* part);
// How many recorded calls begin with `prefix`.
int Count(const std::string& prefix);

// The run display: a recorded call such as "DisplayIndic(true)".
void Display(const std::string& call);

}  // namespace RunStandIns
