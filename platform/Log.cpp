/*
 * Sends each line to one place: the innermost open capture, or stderr when none is open and echo
 * is on. Captures form a stack that BeginCapture pushes and EndCapture pops, so the calls must
 * pair up. A mutex serialises writing, pushing and popping.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace {
std::mutex g_mutex;
std::vector<std::vector<LogLine>> g_captures;
bool g_echo = true;
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}
}  // namespace

void Log::Write(LogLevel level, const std::string& text) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_captures.empty()) {
    g_captures.back().push_back({level, text});
    return;
  }
  if (g_echo) std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());
}

void Log::BeginCapture() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_captures.emplace_back();
}

// The lines go to the caller only and are not passed on to an enclosing capture.
std::vector<LogLine> Log::EndCapture() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_captures.empty()) return {};
  std::vector<LogLine> lines = std::move(g_captures.back());
  g_captures.pop_back();
  return lines;
}

// BeginCapture may move the captures and EndCapture removes the last, so don't hold the reference
// across either.
const std::vector<LogLine>& Log::Captured() {
  static const std::vector<LogLine> empty;
  return g_captures.empty() ? empty : g_captures.back();
}

bool Log::Contains(const std::string& fragment) {
  for (const LogLine& line : Captured())
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

void Log::SetEcho(bool echoToStderr) { g_echo = echoToStderr; }

// Counts lines, so a fragment found twice in one line adds one.
size_t LogCapture::Count(const std::string& fragment) const {
  size_t n = 0;
  for (const LogLine& line : Lines())
    if (line.text.find(fragment) != std::string::npos) ++n;
  return n;
}
