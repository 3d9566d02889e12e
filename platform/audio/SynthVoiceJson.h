// Reads a written voice from a sound table's JSON, every number checked against its bounds:
// a voice the synthesiser could not render as meant is refused with what is wrong.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/SynthVoice.h"

namespace SynthVoiceJson {

// The voice, or nothing with each fault added to `faults` ("layer 1: ...").
std::optional<SynthVoice> Read(const nlohmann::json& value, bool loop, std::vector<std::string>& faults);

}  // namespace SynthVoiceJson
