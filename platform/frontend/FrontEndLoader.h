// Loads the front end (window, drawing, pictures, text, sound output) from its shared module
// when a session first opens a window or an off-screen picture, so a headless session never
// maps SDL's libraries. The game's executable answers FrontEnd's calls through it.
#pragma once
#include <string>
#include <vector>

struct FrontEndFunctions;

class FrontEndLoader {
public:
  FrontEndLoader() = delete;

  static constexpr const char* kFileName = "spacegame-frontend.so";

  // Where the module is looked for beside an executable in `executableFolder`, in order:
  // beside it (the build tree), then the installed layout ("../lib/spacegame" for a
  // `cmake --install` prefix and the Debian package).
  static std::vector<std::string> CandidatesBeside(const std::string& executableFolder);
  // The module's functions, loaded at the first call and kept for the process. Null, with
  // one diagnostic, when the module is not found, does not load, lacks its entry or comes
  // from another build of the game; a failed load is not tried again.
  static const FrontEndFunctions* Load();
  // Whether the module is loaded, and whether loading it failed.
  static bool loaded();
  static bool failed();
};
