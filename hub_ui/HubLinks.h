// What the hub's interface asks of the hub controller, the catalogue and the web client:
// one place per question, so each answer becomes the real call when its part is written.
#pragma once

namespace HubLinks {

// The player's level (1 to 11) from the hub controller.
int PlayerLevel();
// Seconds until the next daily mission (on the web service's clock).
int DailyCountdown();
// The daily timer starts over from `seconds` on the hub controller.
void RefreshDailyTimer(int seconds);
// The hub's idle pool is paid into currency A.
void PayIdlePool();
// The description panels' list is emptied.
void ClearDescriptions();
// The save string goes to the web service, not awaited.
void StartSaveUpload(const char* saveString);

}  // namespace HubLinks
