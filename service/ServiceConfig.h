// The service's start-up settings: command-line options and a configuration file of
// "key = value" lines, plus the PostgreSQL password read from a file that is never logged.
#pragma once
#include <string>
#include <vector>

#include "service/GameService.h"

struct ServiceConfig {
  GameServiceOptions options;
  long long fixedTime = -1;  // the clock always reads this when above 0
  long long offset = 0;
  std::string configFile;    // --config FILE, read before the options that follow it
  std::string passwordFile;  // the PostgreSQL password, one line (a credential)
  bool help = false;

  // Reads the arguments (argv[1..]). False with `error` naming the argument or line.
  bool ParseArguments(const std::vector<std::string>& args, std::string& error);
  // Reads a configuration file's text: "key = value" lines, '#' comments, blank lines.
  // Keys: address, port, sqlite, postgres, postgres-password-file, version.
  bool ParseFile(const std::string& text, const std::string& fileName, std::string& error);
  // Where no password file is set, systemd's credential "postgres-password" is used when its
  // folder (`credentialsDirectory`, from $CREDENTIALS_DIRECTORY) holds one. The password is
  // added to the PostgreSQL connection; false with `error` when a named file can't be read.
  bool ApplyPassword(const std::string& credentialsDirectory, std::string& error);

  // A libpq connection string with `password` added: a URI gets a percent-encoded query
  // parameter, keyword/value text a quoted `password='...'` pair.
  static std::string WithPassword(const std::string& connection, const std::string& password);
};
