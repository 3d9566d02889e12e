// The hub controller's and the web client's calls into the hub interface, in one place: each
// goes to the interface controller when there is one; without one a diagnostic says so.
#pragma once
#include <string>

namespace IdleInterfaceCalls {
void PresentNotification(bool on);
void WelcomeBack(int amountPaid);
void DailyMissionAvailable(bool available);
void LeaderBoard(const std::string& reply);
void CallHelp(int entry);
// The build's version text (the interface's, or the build constant without an interface).
std::string BuildVersion();
}  // namespace IdleInterfaceCalls
