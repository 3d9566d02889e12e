// The web service on its own: `spacegame-service [--config FILE] [--address A] [--port P]
// [--sqlite FILE | --postgres CONNECTION] [--postgres-password-file FILE] [--version TEXT]
// [--fixed-time S] [--offset S]`. Runs until SIGINT or SIGTERM, then finishes the requests
// under way and closes its storage.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "service/GameService.h"
#include "service/ServiceConfig.h"
#include "service/ServiceStorageChoice.h"

namespace {
// The handler only sets this flag, and main's loop does the stopping, because very little may be
// done inside a signal handler.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

const char* kUsage =
    "usage: spacegame-service [options]\n"
    "Answers the game's web requests: its clock, save copies, score keys and leaderboards.\n"
    "  --config FILE     read settings from FILE (\"key = value\" lines; keys are the\n"
    "                    options below without \"--\"); later options override it\n"
    "  --address A       address to listen on (default 127.0.0.1)\n"
    "  --port P          port to listen on (default 8765; 0 picks a free one)\n"
    "  --sqlite FILE     SQLite storage file (default spacegame-service.sqlite)\n"
    "  --postgres CONN   PostgreSQL connection string instead of SQLite\n"
    "  --postgres-password-file FILE\n"
    "                    the PostgreSQL password, read from FILE (default: the systemd\n"
    "                    credential \"postgres-password\" when there is one)\n"
    "  --version TEXT    the version the service answers (default: the game's)\n"
    "  --fixed-time S    the clock always reads S seconds\n"
    "  --offset S        seconds added to the clock\n";
}  // namespace

int main(int argc, char** argv) {
  ServiceConfig config;
  // Set before the arguments are parsed, so that an option can replace them.
  config.options.port = 8765;
  config.options.sqlitePath = "spacegame-service.sqlite";
  std::string error;
  // Bad arguments exit with 2, a password or start failure with 1.
  if (!config.ParseArguments(std::vector<std::string>(argv + 1, argv + argc), error)) {
    std::fprintf(stderr, "spacegame-service: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  // Looked at only after a successful parse, so --help beside an argument that fails to parse
  // still ends with the error.
  if (config.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // systemd sets this variable for a unit with credentials. It is null elsewhere, so empty text is
  // passed instead.
  const char* credentials = std::getenv("CREDENTIALS_DIRECTORY");
  if (!config.ApplyPassword(credentials ? credentials : "", error)) {
    std::fprintf(stderr, "spacegame-service: %s\n", error.c_str());
    return 1;
  }
  GameService service;
  // A fixed time of 0 or less leaves the clock running. Both clock settings are made before Start,
  // so the first request already meets them.
  if (config.fixedTime > 0) service.clock().SetFixed(config.fixedTime);
  service.clock().SetOffset(config.offset);
  if (!service.Start(config.options, StorageFor(config.options))) return 1;
  std::printf("spacegame-service listening on %s\n", service.BaseUrl().c_str());
  // Output to a pipe or file is buffered, so without the flush a program waiting for this line
  // might not see it while the service runs. With port 0 the line is also where the chosen port
  // can be read.
  std::fflush(stdout);
  // The loop below looks at the flag every 100 ms, so a stop begins within about that time.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  service.Stop();
  Log::Info("spacegame-service stopped");
  return 0;
}
