#include <csignal>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/HeadlessSession.h"
#include "app/SessionLifecycle.h"
#include "app/WindowSession.h"
#include "platform/GameData.h"
#include "platform/JsonDocuments.h"
#include "platform/frontend/FrontEndLoader.h"

int main(int argc, char** argv) {
  const CommandLine options = CommandLine::Parse(argc, argv);
  if (options.help) {
    std::fputs(CommandLine::Usage(), stdout);
    return 0;
  }
  if (!options.error.empty()) {
    std::fprintf(stderr, "spacegame: %s\n%s", options.error.c_str(), CommandLine::Usage());
    return 2;
  }
  if (!options.gameDataDir.empty()) GameData::SetFolder(options.gameDataDir);
  // The start-up reads every table more than once (its check, then the readers), and every
  // hub and every run reads them again: each text is parsed once in the session.
  JsonDocuments::KeepParsed();
  if (const std::string problem = GameData::CheckRequired(); !problem.empty()) {
    std::fprintf(stderr, "spacegame: cannot start: %s\n", problem.c_str());
    return 1;
  }
  std::signal(SIGINT, [](int) { SessionLifecycle::Interrupt(); });
  std::signal(SIGTERM, [](int) { SessionLifecycle::Interrupt(); });
  if (!options.headless) {
    WindowSession window(options);
    if (window.Open()) return window.Run();
    // No window without the front end's module (it said why): a window session that went on
    // headless would play unseen until killed.
    if (FrontEndLoader::failed()) return 1;
  }
  return HeadlessSession(options).Run();
}
