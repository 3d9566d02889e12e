// Helpers of the web service's tests: a temporary folder, a PostgreSQL server of its own
// (started as an unprivileged user on a socket in a temporary folder), and request builders.
#pragma once
#include <memory>
#include <string>

#include "service/ServiceCommands.h"
#include "service/ServiceStorage.h"

namespace ServiceTestSupport {
// A new folder under the system's temporary folder; removed by RemoveFolder.
std::string MakeFolder(const std::string& prefix);
void RemoveFolder(const std::string& folder);

// The connection string of a PostgreSQL server private to this test program, started on
// first use and stopped when the program ends; empty (with the reason in `why`) when the
// machine has no PostgreSQL to start.
std::string PostgresConnection(std::string& why);
// A fresh, empty database on that server for one test.
std::string FreshPostgresDatabase(std::string& why);
// Stops that server (dropping every connection to it) and starts it again; false (with the
// reason) when it did not come back.
bool RestartPostgres(std::string& why);
// True when the run says PostgreSQL must be there (GAME_TESTS_NEED_POSTGRES=1, set by the
// project's test command, whose set-up installs it): a server that cannot start then fails
// the test instead of skipping it.
bool PostgresRequired();

ServiceRequest Get(const std::string& path, const std::string& command,
                   std::vector<std::pair<std::string, std::string>> query = {});
ServiceRequest Post(const std::string& command, std::vector<std::pair<std::string, std::string>> form);

// Device identifiers of the form the game makes.
std::string Device(int n);
}  // namespace ServiceTestSupport

// Skips the test where the machine has no PostgreSQL, fails it where the run requires one.
#define SKIP_OR_FAIL_WITHOUT_POSTGRES(why)                                                 \
  do {                                                                                    \
    if (ServiceTestSupport::PostgresRequired()) FAIL() << "PostgreSQL did not start: " << (why); \
    GTEST_SKIP() << "PostgreSQL not available: " << (why);                                \
  } while (0)
