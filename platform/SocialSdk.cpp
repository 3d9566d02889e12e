/*
 * Keeps completion callbacks in a list until Pump, which marks the SDK initialised and then calls
 * them in the order queued. One mutex guards the flag, the count and the list.
 */
#include "platform/SocialSdk.h"

#include <mutex>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

std::mutex g_mutex;
bool g_initialized = false;
int g_activations = 0;
std::vector<std::function<void()>> g_pending;

}  // namespace

bool SocialSdk::IsInitialized() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_initialized;
}

void SocialSdk::Init(std::function<void()> onInitComplete) {
  // Completions are delivered at the start of the next frame.
  static const bool pumped = [] {
    Engine::AddStageHook(FrameStage::Input, [] { SocialSdk::Pump(); });
    return true;
  }();
  (void)pumped;
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_initialized)
    Log::Info("SocialSdk: already initialised");
  else if (!g_pending.empty())
    Log::Info("SocialSdk: initialisation already pending");
  g_pending.push_back(std::move(onInitComplete));
}

void SocialSdk::ActivateApp() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_initialized) {
    Log::Warn("SocialSdk: ActivateApp called before initialisation");
    return;
  }
  ++g_activations;
}

int SocialSdk::ActivationCount() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_activations;
}

void SocialSdk::Pump() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_pending.empty()) return;
    due.swap(g_pending);
    g_initialized = true;
  }
  // Called with the lock released: std::mutex isn't recursive, so a callback that used Init or
  // IsInitialized would otherwise block on its own thread's lock.
  for (auto& callback : due)
    if (callback) callback();
}

void SocialSdk::ResetForTests() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_initialized = false;
  g_activations = 0;
  g_pending.clear();
}
