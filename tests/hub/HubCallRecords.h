// Readers for what the hub did in a test: the game-over panels it opened, the score uploads the
// hub controller logged and the calls its stand-ins recorded.
#pragma once
#include <string>
#include <vector>

#include "core/NotBuiltYet.h"
#include "platform/Log.h"

namespace HubCallRecords {

// The game-over panels the interface opened, as it logs them ("GameOverInterface(...)").
inline std::vector<std::string> Panels(const LogCapture& log) {
  std::vector<std::string> found;
  for (const LogLine& line : log.Lines())
    if (size_t at = line.text.find("GameOverInterface("); at != std::string::npos) found.push_back(line.text.substr(at));
  return found;
}

// The score uploads the hub controller started, as "CallFortBoyard(score,distance,zone)".
inline std::vector<std::string> Uploads(const LogCapture& log) {
  std::vector<std::string> found;
  const std::string marker = "score upload: ";
  for (const LogLine& line : log.Lines())
    if (line.text.rfind(marker, 0) == 0) found.push_back(line.text.substr(marker.size()));
  return found;
}

// The recorded stand-in calls that start with `prefix`, in order.
inline std::vector<std::string> Recorded(const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& call : NotBuiltYet::Calls())
    if (call.rfind(prefix, 0) == 0) found.push_back(call);
  return found;
}

}  // namespace HubCallRecords
