/*
 * Drives the PostgreSQL command-line programs to run one private server for the test process, and
 * supplies temporary folders, requests and device identifiers. The server starts on first use and
 * is shared by later callers; each test gets its own numbered database on it. A failed start
 * leaves the connection string empty and the reason in why, which the public functions pass on.
 * Data, log and socket share one temporary folder, removed after the server stops at program exit.
 */
#include "ServiceTestSupport.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace ServiceTestSupport {
namespace {
// Returns the command's output with its error output mixed in. A non-zero exit is marked by a
// leading "FAILED: ", which callers test for.
std::string Run(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return out;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
  const int rc = pclose(pipe);
  return rc == 0 ? out : "FAILED: " + out;
}

// A non-empty connection means that the server started; the destructor and the functions below
// rely on it.
struct PostgresServer {
  std::string folder;
  std::string bin;
  std::string connection;
  std::string why;
  int databases = 0;
  bool asNobody = false;

  std::string As(const std::string& command) const {
    return asNobody ? "runuser -u nobody -- " + command : command;
  }
  void Start() {
    bin = Run("pg_config --bindir");
    while (!bin.empty() && (bin.back() == '\n' || bin.back() == ' ')) bin.pop_back();
    if (bin.empty() || bin.rfind("FAILED", 0) == 0 || !std::filesystem::exists(bin + "/initdb")) {
      why = "no PostgreSQL server programs (pg_config --bindir)";
      return;
    }
    folder = MakeFolder("service-pg");
    // Must be set before the first use of As, which reads it.
    asNobody = geteuid() == 0;  // the server refuses to run as root
    if (asNobody && Run("chown nobody " + folder).rfind("FAILED", 0) == 0) {
      why = "can't hand the folder to nobody";
      return;
    }
    std::string out = Run(As(bin + "/initdb -D " + folder + "/data -A trust -U postgres --no-sync"));
    if (out.rfind("FAILED", 0) == 0) {
      why = "initdb failed: " + out;
      return;
    }
    // The empty listen_addresses turns TCP off and -k puts the socket in this folder, so servers
    // of parallel runs can't collide on a port. -w waits until connections are accepted.
    out = Run(As(bin + "/pg_ctl -D " + folder + "/data -l " + folder + "/log -w -o \"-c listen_addresses='' -k " +
                 folder + " -c fsync=off\" start"));
    if (out.rfind("FAILED", 0) == 0) {
      why = "the server did not start: " + out;
      return;
    }
    connection = "host=" + folder + " user=postgres";
  }
  // The server's own options are kept from its start.
  bool Restart(std::string& reason) const {
    // The fast mode disconnects clients instead of waiting for them to leave.
    const std::string out = Run(As(bin + "/pg_ctl -D " + folder + "/data -l " + folder + "/log -w -m fast restart"));
    if (out.rfind("FAILED", 0) == 0) reason = "the server did not restart: " + out;
    return out.rfind("FAILED", 0) != 0;
  }
  ~PostgresServer() {
    // An immediate stop skips the orderly shutdown, as the data is deleted next.
    if (!connection.empty()) Run(As(bin + "/pg_ctl -D " + folder + "/data -m immediate -w stop"));
    if (!folder.empty()) RemoveFolder(folder);
  }
};

PostgresServer& Server() {
  static PostgresServer server;
  static std::once_flag started;
  // Start runs once even when it fails, so later callers get the same reason without another try.
  std::call_once(started, [] { server.Start(); });
  return server;
}
}  // namespace

std::string MakeFolder(const std::string& prefix) {
  // mkdtemp writes over the six X's in place, so it needs a modifiable string.
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return "";
  std::filesystem::permissions(pattern, std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                            std::filesystem::perms::others_exec);
  return pattern;
}

void RemoveFolder(const std::string& folder) {
  // With an error code remove_all reports failure without throwing, which matters in destructors.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

bool PostgresRequired() {
  const char* need = std::getenv("GAME_TESTS_NEED_POSTGRES");
  return need && std::string(need) == "1";
}

std::string PostgresConnection(std::string& why) {
  PostgresServer& s = Server();
  why = s.why;
  return s.connection;
}

std::string FreshPostgresDatabase(std::string& why) {
  PostgresServer& s = Server();
  why = s.why;
  if (s.connection.empty()) return "";
  // Names run test1, test2 and so on; a failed createdb still uses up its number.
  const std::string name = "test" + std::to_string(++s.databases);
  const std::string out = Run(s.bin + "/createdb -h " + s.folder + " -U postgres " + name);
  if (out.rfind("FAILED", 0) == 0) {
    why = "createdb failed: " + out;
    return "";
  }
  return s.connection + " dbname=" + name;
}

bool RestartPostgres(std::string& why) {
  PostgresServer& s = Server();
  why = s.why;
  // A server that never started isn't restarted, and why keeps the reason for that.
  return !s.connection.empty() && s.Restart(why);
}

ServiceRequest Get(const std::string& path, const std::string& command,
                   std::vector<std::pair<std::string, std::string>> query) {
  ServiceRequest r;
  r.method = "GET";
  r.path = path;
  r.query.emplace_back("rquest", command);
  for (auto& q : query) r.query.push_back(std::move(q));
  return r;
}

ServiceRequest Post(const std::string& command, std::vector<std::pair<std::string, std::string>> form) {
  ServiceRequest r;
  r.method = "POST";
  r.path = ServiceCommands::kGamePath;
  r.query.emplace_back("rquest", command);
  r.form = std::move(form);
  return r;
}

std::string Device(int n) {
  // 32 hexadecimal digits padded with zeros, plus the terminator, fit in 40: Device(10) is thirty
  // zeros and "0a".
  char text[40];
  std::snprintf(text, sizeof text, "%032x", n);
  return text;
}
}  // namespace ServiceTestSupport
