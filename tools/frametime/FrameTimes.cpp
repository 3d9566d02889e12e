// A measuring aid: plays a headless session as the game does (same options, same loop) and
// reports the frames that took the most CPU time, with the scene and the hub loading's step.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SessionLifecycle.h"
#include "content/HeadlessAutoStart.h"
#include "hub/Loader.h"
#include "platform/Engine.h"
#include "platform/GameData.h"
#include "platform/GameObject.h"
#include "platform/JsonDocuments.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace {

// CPU time of the calling thread in milliseconds, so sleeping and other threads' work don't count.
// Only the difference between two reads means anything here.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// What is kept of one tick; loaderStep stays -1 when the active scene isn't the hub or no loader
// is found there.
struct Frame {
  long index = 0;
  double ms = 0;
  std::string scene;
  int loaderStep = -1;
};

}  // namespace

// frame_times [FRAMES-ABOVE-MS] -- <the game's options>
int main(int argc, char** argv) {
  double threshold = 2.0;
  int first = 1;
  // The threshold is optional: in `frame_times 5 -- OPTIONS` the 5 is taken, then the `--` is
  // skipped, while a leading `--` leaves it at 2 ms.
  if (argc > 1 && std::string(argv[1]) != "--") threshold = std::atof(argv[first++]);
  if (first < argc && std::string(argv[first]) == "--") ++first;
  // The program's name stays in front, so the game's parser sees an ordinary argument list.
  std::vector<const char*> args{argv[0]};
  for (int i = first; i < argc; ++i) args.push_back(argv[i]);
  const CommandLine options = CommandLine::Parse(static_cast<int>(args.size()), args.data());
  if (!options.error.empty()) {
    std::fprintf(stderr, "frame_times: %s\n", options.error.c_str());
    return 2;
  }
  if (!options.gameDataDir.empty()) GameData::SetFolder(options.gameDataDir);
  JsonDocuments::KeepParsed();
  if (const int code = SessionLifecycle::Begin(options)) return code;
  HeadlessAutoStart::enabled = true;
  SessionLifecycle::LoadFirstScene(options);
  const float frame = 1.0f / 60.0f;
  std::vector<Frame> slow;
  Frame longest;
  long index = 0;
  int lastStep = -2;
  // The small tolerance keeps rounding in the summed frame times from adding one more frame when
  // the clock stands just below the requested length.
  while (Time::realtimePrecise() + 1e-6 < options.seconds && !SessionLifecycle::Interrupted() &&
         !Engine::QuitRequested() && !SessionLifecycle::RunPlayedToTheHub(options, false)) {
    const double start = ThreadCpuMs();
    Engine::Tick(frame);
    const double ms = ThreadCpuMs() - start;
    ++index;
    // The loader is looked for outside the timed part, and only in the hub.
    Frame f{index, ms, "", -1};
    if (Scene* scene = SceneManager::GetActiveScene()) f.scene = scene->name();
    if (f.scene == "IdleScene")
      if (GameObject* loader = GameObject::Find("Loader"))
        if (auto* l = loader->GetComponent<Loader>()) f.loaderStep = l->loadingStep();
    // The first frame seen in each new loading step is listed even when it was fast, which marks
    // the steps' starts among the slow frames. The finished state isn't listed this way.
    const bool stepChanged = f.loaderStep != lastStep && f.loaderStep >= 0 && f.loaderStep < Loader::kLoadingFinished;
    lastStep = f.loaderStep;
    if (ms > threshold || stepChanged) slow.push_back(f);
    // A strict comparison keeps the earliest of equal frames.
    if (ms > longest.ms) longest = f;
  }
  const int code = SessionLifecycle::End(options);
  for (const Frame& f : slow)
    std::printf("frame %ld: %.3f ms %s%s\n", f.index, f.ms, f.scene.c_str(),
                f.loaderStep >= 0 ? (" (loader step " + std::to_string(f.loaderStep) + ")").c_str() : "");
  std::printf("frames: %ld, longest: frame %ld, %.3f ms %s (loader step %d)\n", index, longest.index,
              longest.ms, longest.scene.c_str(), longest.loaderStep);
  // The exit code is the session's own; slow frames don't change it.
  return code;
}
