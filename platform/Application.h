// Services of the running application: opening an external page in the desktop's
// browser, safely and without a shell.
#pragma once
#include <string>
#include <vector>

class Application {
public:
  // Logs "opening url: <url>". Only "http://" and "https://" addresses without control
  // characters are accepted; anything else is refused with a log line and false.
  // An accepted address is recorded and, when the external opener is enabled, handed to
  // `xdg-open` as one argument (posix_spawnp, no shell); the game does not wait for it.
  static bool OpenURL(const std::string& url);

  // Default: enabled when DISPLAY or WAYLAND_DISPLAY is set.
  static void SetExternalOpenerEnabled(bool enabled);
  static bool ExternalOpenerEnabled();

  // The accepted addresses, oldest first (the last 32).
  static std::vector<std::string> OpenedUrls();
  // Forgets the addresses and disables the opener, so that tests never start a browser.
  static void ResetForTests();
};
