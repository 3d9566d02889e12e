/*
 * Checks an address, records it and, if allowed, starts a separate process to open it. OpenURL
 * returns true once the address is accepted, even if the opener is disabled or fails to start. The
 * record and the switch are shared under one mutex.
 */
#include "platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/Log.h"

extern char** environ;

namespace {

constexpr size_t kKeptUrls = 32;

std::mutex g_mutex;
// Empty until someone sets it or first asks for it.
std::optional<bool> g_openerEnabled;
std::deque<std::string> g_opened;

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  size_t n = std::strlen(prefix);
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool HasControlCharacter(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

void StartOpener(const std::string& url) {
  std::string program = "xdg-open";
  // Local copies, because argv needs writable characters.
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int err = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (err != 0) {
    Log::Warn("cannot start xdg-open: ", std::strerror(err));
    return;
  }
  // Reap the opener when it ends, without holding up the game.
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait, so it is tried again; an ended child that is not waited for
    // would stay as a zombie.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace

bool Application::OpenURL(const std::string& url) {
  Log::Info("opening url: ", url);
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
    Log::Warn("refused to open a url that is not http or https: ", url);
    return false;
  }
  if (HasControlCharacter(url)) {
    Log::Warn("refused to open a url with control characters");
    return false;
  }
  // Asked before the lock is taken: ExternalOpenerEnabled locks the same mutex, which a thread
  // cannot lock twice.
  bool enabled = ExternalOpenerEnabled();
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_opened.push_back(url);
    while (g_opened.size() > kKeptUrls) g_opened.pop_front();
  }
  if (enabled) StartOpener(url);
  return true;
}

void Application::SetExternalOpenerEnabled(bool enabled) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_openerEnabled = enabled;
}

bool Application::ExternalOpenerEnabled() {
  std::lock_guard<std::mutex> lock(g_mutex);
  // The environment is read once and the answer kept, so later changes to it have no effect.
  if (!g_openerEnabled) g_openerEnabled = EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
  return *g_openerEnabled;
}

std::vector<std::string> Application::OpenedUrls() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return {g_opened.begin(), g_opened.end()};
}

void Application::ResetForTests() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_opened.clear();
  // Set to false rather than emptied, or the next question would read the environment again.
  g_openerEnabled = false;
}
