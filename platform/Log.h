// The one sink every diagnostic of the game goes through.
// Lines go to stderr unless a test has installed a capture.
#pragma once
#include <sstream>
#include <string>
#include <vector>

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
public:
  static void Write(LogLevel level, const std::string& text);

  template <class... A> static void Info(const A&... parts) { Write(LogLevel::Info, Concat(parts...)); }
  template <class... A> static void Warn(const A&... parts) { Write(LogLevel::Warning, Concat(parts...)); }
  template <class... A> static void Error(const A&... parts) { Write(LogLevel::Error, Concat(parts...)); }

  template <class... A> static std::string Concat(const A&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
  }

  // Tests capture lines instead of printing them. Captures nest.
  static void BeginCapture();
  static std::vector<LogLine> EndCapture();
  static const std::vector<LogLine>& Captured();
  static bool Contains(const std::string& fragment);
  static void SetEcho(bool echoToStderr);
};

// Installs a capture for the lifetime of the object.
class LogCapture {
public:
  LogCapture() { Log::BeginCapture(); }
  ~LogCapture() { Log::EndCapture(); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<LogLine>& Lines() const { return Log::Captured(); }
  bool Contains(const std::string& fragment) const { return Log::Contains(fragment); }
  size_t Count(const std::string& fragment) const;
};
