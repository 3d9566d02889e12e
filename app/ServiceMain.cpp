// The web service on its own: `spacegame-service [--address A] [--port P] [--sqlite FILE |
// --postgres CONNECTION] [--version TEXT] [--fixed-time S] [--offset S]`. Runs until stopped.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/Log.h"
#include "service/GameService.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

const char* kUsage =
    "usage: spacegame-service [options]\n"
    "  --address A       address to listen on (default 127.0.0.1)\n"
    "  --port P          port to listen on (default 8765; 0 picks a free one)\n"
    "  --sqlite FILE     SQLite storage file (default spacegame-service.sqlite)\n"
    "  --postgres CONN   PostgreSQL connection string instead of SQLite\n"
    "  --version TEXT    the version the service answers (default: the game's)\n"
    "  --fixed-time S    the clock always reads S seconds\n"
    "  --offset S        seconds added to the clock\n";

bool WholeNumber(const char* text, long long& value) {
  char* end = nullptr;
  value = std::strtoll(text, &end, 10);
  return end != text && *end == '\0';
}
}  // namespace

int main(int argc, char** argv) {
  GameServiceOptions options;
  options.port = 8765;
  options.sqlitePath = "spacegame-service.sqlite";
  long long fixedTime = -1, offset = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    long long number = 0;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--address" && hasValue) {
      options.address = argv[++i];
    } else if (arg == "--port" && hasValue && WholeNumber(argv[i + 1], number) && number >= 0 && number < 65536) {
      options.port = static_cast<int>(number);
      ++i;
    } else if (arg == "--sqlite" && hasValue) {
      options.sqlitePath = argv[++i];
    } else if (arg == "--postgres" && hasValue) {
      options.postgres = argv[++i];
    } else if (arg == "--version" && hasValue) {
      options.version = argv[++i];
    } else if (arg == "--fixed-time" && hasValue && WholeNumber(argv[i + 1], number) && number > 0) {
      fixedTime = number;
      ++i;
    } else if (arg == "--offset" && hasValue && WholeNumber(argv[i + 1], number)) {
      offset = number;
      ++i;
    } else {
      std::fprintf(stderr, "spacegame-service: can't use the argument '%s'\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }
  GameService service;
  if (fixedTime > 0) service.clock().SetFixed(fixedTime);
  service.clock().SetOffset(offset);
  if (!service.Start(options)) return 1;
  std::printf("spacegame-service listening on %s\n", service.BaseUrl().c_str());
  std::fflush(stdout);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  service.Stop();
  Log::Info("spacegame-service stopped");
  return 0;
}
