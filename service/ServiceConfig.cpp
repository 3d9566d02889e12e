/*
 * Fills the settings from arguments and file text; both end in Apply, which checks one value and
 * stores it. Settings take effect in reading order, so a later one replaces an earlier one whether
 * it came from an option or from the file. ApplyPassword belongs after the parsing, since it reads
 * the password file's path and extends the PostgreSQL connection chosen there.
 */
#include "service/ServiceConfig.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/UrlEncoding.h"

namespace {
// Takes what strtoll takes, including a sign and leading spaces, but refuses anything left after
// the digits, such as "80x". A number too large is clamped to the type's limit and still returns
// true; the port's range check then refuses it.
bool WholeNumber(const std::string& text, long long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtoll(text.c_str(), &end, 10);
  return end == text.c_str() + text.size();
}

std::string Trim(const std::string& text) {
  // "\r" is in the set so that lines ending in "\r\n" parse the same, as getline removes only the
  // "\n".
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool ReadWholeFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  out << in.rdbuf();
  text = out.str();
  // An empty file counts as read: inserting nothing marks `out` as failed, not `in`.
  return !in.bad();
}

// One setting, from a file's line or an option's value. False when the value is refused.
bool Apply(ServiceConfig& config, const std::string& key, const std::string& value) {
  long long number = 0;
  if (key == "address") {
    if (value.empty()) return false;
    config.options.address = value;
  } else if (key == "port") {
    if (!WholeNumber(value, number) || number < 0 || number > 65535) return false;
    config.options.port = static_cast<int>(number);
  } else if (key == "sqlite") {
    if (value.empty()) return false;
    config.options.sqlitePath = value;
  } else if (key == "postgres") {
    // Empty is allowed here, unlike the other text settings: it means no PostgreSQL, so a later
    // option can undo the file's connection and return to SQLite.
    config.options.postgres = value;
  } else if (key == "postgres-password-file") {
    if (value.empty()) return false;
    config.passwordFile = value;
  } else if (key == "version") {
    if (value.empty()) return false;
    config.options.version = value;
  } else if (key == "fixed-time") {
    if (!WholeNumber(value, number) || number <= 0) return false;
    config.fixedTime = number;
  } else if (key == "offset") {
    if (!WholeNumber(value, number)) return false;
    config.offset = number;
  } else {
    return false;
  }
  return true;
}
}  // namespace

bool ServiceConfig::ParseArguments(const std::vector<std::string>& args, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a bad argument further along still makes the call fail.
      help = true;
      continue;
    }
    // An option in last place has no value to take and ends at the error below.
    const bool hasValue = i + 1 < args.size();
    if (arg == "--config" && hasValue) {
      configFile = args[++i];
      std::string text;
      if (!ReadWholeFile(configFile, text)) {
        error = "can't read the configuration file '" + configFile + "'";
        return false;
      }
      if (!ParseFile(text, configFile, error)) return false;
      continue;
    }
    // Options are the file's keys with "--" before them; the file's one key that names a
    // file of a secret is also an option.
    if (arg.rfind("--", 0) == 0 && hasValue && arg != "--config" && Apply(*this, arg.substr(2), args[i + 1])) {
      ++i;
      continue;
    }
    error = "can't use the argument '" + arg + "'";
    return false;
  }
  return true;
}

bool ServiceConfig::ParseFile(const std::string& text, const std::string& fileName, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const std::string content = Trim(line);
    // '#' starts a comment only as a line's first visible character; later in a line it belongs to
    // the value.
    if (content.empty() || content[0] == '#') continue;
    // Splitting at the first '=' lets a value contain more of them: "postgres = host=db user=x"
    // gives the value "host=db user=x".
    const size_t equals = content.find('=');
    const std::string where = fileName + ", line " + std::to_string(number);
    if (equals == std::string::npos) {
      error = where + ": expected \"key = value\"";
      return false;
    }
    const std::string key = Trim(content.substr(0, equals));
    const std::string value = Trim(content.substr(equals + 1));
    // The file can't fix the clock: that is for tests, from the command line only.
    if (key == "fixed-time" || key == "offset" || !Apply(*this, key, value)) {
      error = where + ": can't use the setting '" + key + "'";
      return false;
    }
  }
  return true;
}

// A password file that was set wins over the credential. Call this once: each call adds another
// password to the connection.
bool ServiceConfig::ApplyPassword(const std::string& credentialsDirectory, std::string& error) {
  std::string path = passwordFile;
  if (path.empty() && !credentialsDirectory.empty()) {
    const std::string credential = credentialsDirectory + "/postgres-password";
    // A missing credential is no error, so the path is taken only if the file opens.
    if (std::ifstream(credential)) path = credential;
  }
  if (path.empty()) return true;
  std::string password;
  // Read even when SQLite is in use, so a wrong path is reported either way.
  if (!ReadWholeFile(path, password)) {
    error = "can't read the PostgreSQL password file '" + path + "'";
    return false;
  }
  while (!password.empty() && (password.back() == '\n' || password.back() == '\r')) password.pop_back();
  if (options.postgres.empty()) return true;  // SQLite: nothing to give it to
  options.postgres = WithPassword(options.postgres, password);
  return true;
}

std::string ServiceConfig::WithPassword(const std::string& connection, const std::string& password) {
  if (connection.rfind("postgresql://", 0) == 0 || connection.rfind("postgres://", 0) == 0) {
    const char separator = connection.find('?') == std::string::npos ? '?' : '&';
    return connection + separator + "password=" + UrlEncoding::Percent(password);
  }
  std::string quoted = "'";
  for (char c : password) {
    // Inside libpq's quotes a backslash must precede a quote or backslash, or the value would end
    // early: a'b becomes 'a\'b'.
    if (c == '\'' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += "'";
  return connection + (connection.empty() ? "" : " ") + "password=" + quoted;
}
