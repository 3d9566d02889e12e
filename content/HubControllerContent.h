// The hub controller's template, which the hub's loading instantiates at its step 8.
#pragma once

namespace HubControllerContent {
inline constexpr const char* kTemplate = "IdleGameManager";
}
