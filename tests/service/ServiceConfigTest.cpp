// The service's settings: options and configuration files read alike, bad lines refused with
// their place, and the PostgreSQL password taken from its file into the connection without
// ever reaching the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ServiceTestSupport.h"
#include "platform/Log.h"
#include "service/PostgresStorage.h"
#include "service/ServiceConfig.h"

namespace {
using namespace ServiceTestSupport;

// Binary mode keeps the "\r\n" of a password file exactly as given. The temporary stream closes at
// the end of the statement, so the text is on disk before the caller parses it. An existing file
// is replaced.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(ServiceConfigTest, FileAndOptionsSetTheSameSettingsAndLaterOptionsWin) {
  const std::string folder = MakeFolder("service-config");
  ASSERT_FALSE(folder.empty());
  // The lines vary the spacing on purpose: blanks around the '=', none at all, an empty line, and
  // blanks at both ends of the sqlite line. The expected values below carry none of these blanks.
  WriteFile(folder + "/service.conf",
            "# where the service listens\n"
            "address = 0.0.0.0\n"
            "port=9000\n"
            "\n"
            "  sqlite =  /var/lib/spacegame-service/spacegame-service.sqlite  \n"
            "version = 7\n");
  ServiceConfig config;
  std::string error;
  // "--port" stands after "--config", so its 0 replaces the 9000 from the file, while the settings
  // not repeated keep the file's values. Port 0 is accepted, unlike 65536 or -1 in the next test.
  ASSERT_TRUE(config.ParseArguments({"--config", folder + "/service.conf", "--port", "0"}, error)) << error;
  EXPECT_EQ(config.options.address, "0.0.0.0");
  EXPECT_EQ(config.options.port, 0);
  EXPECT_EQ(config.options.sqlitePath, "/var/lib/spacegame-service/spacegame-service.sqlite");
  EXPECT_EQ(config.options.version, "7");
  EXPECT_TRUE(config.options.postgres.empty());
  RemoveFolder(folder);
}

TEST(ServiceConfigTest, RefusedSettingsNameTheirPlace) {
  struct Case {
    std::vector<std::string> args;
    std::string file;  // written to the configuration file when not empty
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--port", "65536"}, "", "can't use the argument '--port'"},
      {{"--port", "80x"}, "", "can't use the argument '--port'"},
      {{"--sqlite"}, "", "can't use the argument '--sqlite'"},
      {{"--config"}, "", "can't use the argument '--config'"},
      {{"--color", "red"}, "", "can't use the argument '--color'"},
      {{"--config", "/nonexistent/service.conf"}, "", "can't read the configuration file '/nonexistent/service.conf'"},
      {{}, "port = 1\nlisten here\n", ", line 2: expected \"key = value\""},
      {{}, "colour = red\n", ", line 1: can't use the setting 'colour'"},
      {{}, "port = -1\n", ", line 1: can't use the setting 'port'"},
      {{}, "sqlite =\n", ", line 1: can't use the setting 'sqlite'"},
      // The clock is fixed for tests from the command line, never by an installed file.
      {{}, "fixed-time = 100\n", ", line 1: can't use the setting 'fixed-time'"},
  };
  const std::string folder = MakeFolder("service-config-bad");
  ASSERT_FALSE(folder.empty());
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    if (!c.file.empty()) {
      WriteFile(folder + "/bad.conf", c.file);
      // A case with file text ignores its args and parses only that file.
      args = {"--config", folder + "/bad.conf"};
    }
    // A new config for each case, so that nothing accepted before a refusal, such as "port = 1",
    // reaches the next one.
    ServiceConfig config;
    std::string error;
    EXPECT_FALSE(config.ParseArguments(args, error)) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
  }
  RemoveFolder(folder);
}

TEST(ServiceConfigTest, PasswordIsAddedToBothFormsOfConnection) {
  struct Case {
    std::string connection, password, expected;
  };
  // In the key=value form the password is quoted, with a backslash before each quote and
  // backslash: it's\here becomes 'it\'s\\here'. An empty connection yields the password alone,
  // without a leading space. In the URL form it is percent-encoded, since a bare '&' would begin
  // another parameter, and it is joined with '?' or, when the URL already has a query, with '&'.
  const std::vector<Case> cases = {
      {"host=/run/postgresql dbname=game", "s3cret", "host=/run/postgresql dbname=game password='s3cret'"},
      {"host=db", "it's\\here", "host=db password='it\\'s\\\\here'"},
      {"", "x", "password='x'"},
      {"postgresql://game@db/game", "a b&c", "postgresql://game@db/game?password=a%20b%26c"},
      {"postgres://db/game?sslmode=require", "p", "postgres://db/game?sslmode=require&password=p"},
  };
  for (const Case& c : cases) EXPECT_EQ(ServiceConfig::WithPassword(c.connection, c.password), c.expected);
}

TEST(ServiceConfigTest, PasswordComesFromItsFileOrTheCredentialAndIsNeverLogged) {
  const std::string folder = MakeFolder("service-config-secret");
  ASSERT_FALSE(folder.empty());
  // The two files end in "\n" and "\r\n", and the passwords expected below contain neither ending.
  WriteFile(folder + "/postgres-password", "Cr3dential-Only\n");
  WriteFile(folder + "/other-password", "From-The-File\r\n");

  // The systemd credential, when no file is named.
  ServiceConfig fromCredential;
  std::string error;
  // A host that begins with a slash is a socket folder to PostgreSQL. This one doesn't exist, so
  // the attempt to open it at the end of the test fails without any network.
  ASSERT_TRUE(fromCredential.ParseArguments({"--postgres", "host=" + folder + "/no-server dbname=game"}, error));
  ASSERT_TRUE(fromCredential.ApplyPassword(folder, error)) << error;
  EXPECT_NE(fromCredential.options.postgres.find("password='Cr3dential-Only'"), std::string::npos);

  // A named file wins over the credential.
  ServiceConfig fromFile;
  ASSERT_TRUE(fromFile.ParseArguments(
      {"--postgres", "host=db", "--postgres-password-file", folder + "/other-password"}, error));
  // The same folder is passed again, so both passwords can be found and the result shows which one
  // is taken.
  ASSERT_TRUE(fromFile.ApplyPassword(folder, error)) << error;
  EXPECT_EQ(fromFile.options.postgres, "host=db password='From-The-File'");

  // A named file that can't be read stops the start; no credential folder adds nothing.
  ServiceConfig missing;
  // Parsing succeeds although the file is absent; only ApplyPassword reads it.
  ASSERT_TRUE(missing.ParseArguments({"--postgres", "host=db", "--postgres-password-file", folder + "/gone"}, error));
  EXPECT_FALSE(missing.ApplyPassword("", error));
  EXPECT_NE(error.find("gone"), std::string::npos);
  ServiceConfig none;
  ASSERT_TRUE(none.ParseArguments({"--postgres", "host=db"}, error));
  ASSERT_TRUE(none.ApplyPassword("", error));
  EXPECT_EQ(none.options.postgres, "host=db");

  // A server that isn't there: the failure is logged, the password is not.
  LogCapture capture;
  // This connection string already contains the password, so a log line that repeats the string
  // would be caught below.
  PostgresStorage storage(fromCredential.options.postgres);
  EXPECT_FALSE(storage.Open());
  // With no lines captured, the loop below would check nothing and still pass.
  EXPECT_FALSE(capture.Lines().empty());
  for (const LogLine& line : capture.Lines()) EXPECT_EQ(line.text.find("Cr3dential-Only"), std::string::npos) << line.text;
  RemoveFolder(folder);
}
}  // namespace
