// Checks of everything a client sends the web service: identifiers, zones, save strings,
// names and the score message. Each returns false (with a short reason) for input to refuse.
#pragma once
#include <string>

#include "service/ServiceStorage.h"

namespace ServiceChecks {
// Size limits.
inline constexpr size_t kMaxSaveString = 65536;
inline constexpr size_t kMaxPseudoBytes = 128;
inline constexpr size_t kMaxScoreMessage = 4096;
inline constexpr int kMaxNameUnits = 64;
inline constexpr int kZoneCount = 5;  // zones 0 to 2 (Run), 3 (Infinity), 4 (daily mission)

// 32 lowercase hexadecimal digits, the form the game's device identifiers take.
bool DeviceId(const std::string& text, std::string& why);
// A leaderboard zone, "0" to "4".
bool Zone(const std::string& text, int& zone, std::string& why);
// A scrambled save string: 2 to kMaxSaveString characters of the scrambler's alphabet.
bool SaveString(const std::string& text, std::string& why);
// A player's name: valid UTF-8, no control characters, at most kMaxPseudoBytes bytes; "" is a name.
bool Pseudo(const std::string& text, std::string& why);
// The scrambled score message's characters and length.
bool ScrambledMessage(const std::string& text, std::string& why);
// The plain score message: ten fields joined by "|" (score, name codes, distance, six weapon
// numbers 0 to 8, ship model), each numeric and in range.
bool ScoreMessage(const std::string& plain, ScoreUpload& upload, std::string& why);

// `text` made safe for a log line: printable ASCII kept, anything else as \xNN, cut at 64.
std::string Printable(const std::string& text);
}  // namespace ServiceChecks
