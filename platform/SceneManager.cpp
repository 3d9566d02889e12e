/*
 * Queues scene loads and unloads and carries them out in ProcessPending. LoadSceneNow does the
 * real work: it adds the scene to the loaded list, makes it the build target while its builder
 * runs, then lets the objects' hooks run. One SceneState owns the scenes, and callers get raw
 * pointers that are good only until the teardown. Hooks and builders may call back in here, so
 * teardowns and the pending walk first move their work out of the shared lists.
 */
#include "platform/SceneManager.h"

#include <algorithm>
#include <map>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectLifecycle.h"
#include "platform/TimeState.h"

namespace {
struct PendingOp {
  enum class Kind { LoadSingle, LoadAdditive, Unload } kind;
  std::string name;
  // Shares its State with the copy handed to the caller, so progress written here is seen by the
  // poller.
  AsyncOperation operation;
  long long requestedFrame = 0;
};

struct SceneState {
  // A static made on first use, since a SceneBuilderRegistration may call in from another file's
  // static initialiser.
  std::map<std::string, SceneManager::Builder>& Builders() {
    static std::map<std::string, SceneManager::Builder> builders;
    return builders;
  }
  std::vector<std::unique_ptr<Scene>> scenes;  // loaded, in load order
  std::unique_ptr<Scene> kept;
  std::unique_ptr<Scene> templates;
  Scene* active = nullptr;
  // A stack, so a builder that loads another scene gets its own target back afterwards.
  std::vector<Scene*> buildTargets;
  std::vector<PendingOp> pending;
};

SceneState& State() {
  static SceneState state;
  return state;
}

// Roots first in scene order; each object's hooks run once the whole scene is built.
void GoLive(Scene& scene, bool& hooksLive) {
  hooksLive = true;
  for (GameObject* root : scene.GetRootGameObjects()) ObjectLifecycle::Refresh(*root);
}

void TearDown(Scene& scene);

// Tears down every loaded scene but the kept one; a teardown hook may make objects, and with
// them an untitled scene, which goes too.
void TearDownLoaded(SceneState& s) {
  // Bounded, as hooks that make new objects each time would otherwise keep this going forever.
  for (int pass = 0; pass < 4 && !s.scenes.empty(); ++pass) {
    // Taken out first: a root made by a hook then finds no active scene and, with no build target
    // set, opens a fresh untitled one instead of joining a scene about to go.
    std::vector<std::unique_ptr<Scene>> old = std::move(s.scenes);
    s.scenes.clear();
    s.active = nullptr;
    for (auto& scene : old) TearDown(*scene);
  }
}

void TearDown(Scene& scene) {
  // Handles: a root's hooks may move another root under it (it then goes with that root) or out
  // of the scene (kept across loads), and may make new roots here, torn down in a next pass.
  std::vector<Ref<GameObject>> roots;
  for (int pass = 0; pass < 4 && scene.rootCount() > 0; ++pass) {
    roots.clear();
    for (GameObject* root : scene.GetRootGameObjects()) roots.emplace_back(root);
    for (Ref<GameObject>& ref : roots) {
      GameObject* root = ref.get();
      if (root && !root->parent() && root->scene() == &scene) ObjectLifecycle::DestroyNow(*root);
    }
  }
}
}  // namespace


void SceneManager::RegisterBuilder(const std::string& name, Builder builder) {
  auto& builders = State().Builders();
  if (builders.count(name)) Log::Warn("scene builder '", name, "' registered twice; the first is kept");
  builders.emplace(name, std::move(builder));
}

bool SceneManager::HasBuilder(const std::string& name) { return State().Builders().count(name) > 0; }

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  PendingOp op{mode == LoadSceneMode::Single ? PendingOp::Kind::LoadSingle : PendingOp::Kind::LoadAdditive, name,
               {}, TimeState::Get().frame};
  State().pending.push_back(std::move(op));
}

AsyncOperation SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  PendingOp op{mode == LoadSceneMode::Single ? PendingOp::Kind::LoadSingle : PendingOp::Kind::LoadAdditive, name,
               {}, TimeState::Get().frame};
  AsyncOperation result = op.operation;
  State().pending.push_back(std::move(op));
  return result;
}

// The name is looked up only when the unload falls due, so a scene still queued for loading can be
// named.
AsyncOperation SceneManager::UnloadSceneAsync(const std::string& name) {
  PendingOp op{PendingOp::Kind::Unload, name, {}, TimeState::Get().frame};
  AsyncOperation result = op.operation;
  State().pending.push_back(std::move(op));
  return result;
}

Scene* SceneManager::GetActiveScene() { return State().active; }

bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene || !scene->isLoaded()) return false;
  State().active = scene;
  return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (auto& s : State().scenes)
    if (s->name() == name) return s.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
  std::vector<Scene*> out;
  for (auto& s : State().scenes) out.push_back(s.get());
  if (State().kept) out.push_back(State().kept.get());
  return out;
}

int SceneManager::sceneCount() { return static_cast<int>(State().scenes.size()); }

Scene* SceneManager::KeptAcrossLoadsScene() {
  SceneState& s = State();
  if (!s.kept) {
    s.kept = std::make_unique<Scene>("DontDestroyOnLoad");
    s.kept->loaded_ = true;
    s.kept->hooksLive_ = true;
    s.kept->keptAcrossLoads_ = true;
  }
  return s.kept.get();
}

Scene* SceneManager::TemplateStore() {
  SceneState& s = State();
  if (!s.templates) {
    s.templates = std::make_unique<Scene>("Templates");
    s.templates->loaded_ = true;
    s.templates->isTemplateStore_ = true;
  }
  return s.templates.get();
}

Scene* SceneManager::SceneForNewRoots() {
  SceneState& s = State();
  if (!s.buildTargets.empty()) return s.buildTargets.back();
  if (!s.active) {
    // Objects made before any scene is loaded live in an untitled scene.
    auto scene = std::make_unique<Scene>("Untitled");
    scene->loaded_ = true;
    scene->hooksLive_ = true;
    s.active = scene.get();
    s.scenes.push_back(std::move(scene));
  }
  return s.active;
}

void SceneManager::PushBuildTarget(Scene* scene) { State().buildTargets.push_back(scene); }
// Must pair with a push: pop_back on an empty vector is undefined.
void SceneManager::PopBuildTarget() { State().buildTargets.pop_back(); }

Scene* SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
  SceneState& s = State();
  auto it = s.Builders().find(name);
  if (it == s.Builders().end()) {
    Log::Error("scene '", name, "' couldn't be loaded: no builder is registered under that name");
    return nullptr;
  }
  // Done only once the name is found, so an unknown one leaves the loaded scenes as they were.
  if (mode == LoadSceneMode::Single) TearDownLoaded(s);
  auto scene = std::make_unique<Scene>(name);
  Scene* raw = scene.get();
  raw->loaded_ = true;
  s.scenes.push_back(std::move(scene));
  if (mode == LoadSceneMode::Single || !s.active) s.active = raw;
  PushBuildTarget(raw);
  it->second(*raw);
  PopBuildTarget();
  // The target is popped by now, so outside any other build a root made by a hook goes to the
  // active scene: loading B additively while A is active puts it in A.
  GoLive(*raw, raw->hooksLive_);
  // Objects the builder kept across loads go live with it.
  for (GameObject* root : KeptAcrossLoadsScene()->GetRootGameObjects()) ObjectLifecycle::Refresh(*root);
  return raw;
}

void SceneManager::ProcessPending() {
  SceneState& s = State();
  const long long frame = TimeState::Get().frame;
  std::vector<PendingOp> ready;
  for (auto it = s.pending.begin(); it != s.pending.end();) {
    // A single load takes effect at the end of the frame it was asked in; additive loads
    // and unloads complete one frame later, so callers poll them.
    const bool due = it->kind == PendingOp::Kind::LoadSingle || frame > it->requestedFrame;
    if (due) {
      ready.push_back(std::move(*it));
      it = s.pending.erase(it);
    } else {
      it->operation.state->progress = 0.5f;
      ++it;
    }
  }
  // Walks its own list, because builders and hooks may queue more, which would upset a walk of
  // `pending`; those wait for the next call.
  for (PendingOp& op : ready) {
    switch (op.kind) {
      case PendingOp::Kind::LoadSingle:
      case PendingOp::Kind::LoadAdditive:
        LoadSceneNow(op.name, op.kind == PendingOp::Kind::LoadSingle ? LoadSceneMode::Single : LoadSceneMode::Additive);
        break;
      case PendingOp::Kind::Unload: {
        auto found = std::find_if(s.scenes.begin(), s.scenes.end(), [&](auto& sc) { return sc->name() == op.name; });
        if (found == s.scenes.end()) {
          Log::Warn("scene '", op.name, "' can't be unloaded: it is not loaded");
          break;
        }
        // Taken off the list and replaced as active before its hooks run, so they can't find it by
        // name. The earliest loaded scene left becomes active.
        std::unique_ptr<Scene> scene = std::move(*found);
        s.scenes.erase(found);
        if (s.active == scene.get()) s.active = s.scenes.empty() ? nullptr : s.scenes.front().get();
        TearDown(*scene);
        break;
      }
    }
    // Also reached when the name was unknown or not loaded, so isDone means dealt with, not
    // succeeded.
    op.operation.state->progress = 1;
    op.operation.state->isDone = true;
  }
}

void SceneManager::TearDownAll() {
  SceneState& s = State();
  TearDownLoaded(s);
  // Follows the teardown, so requests queued by its hooks go too; a dropped operation isn't marked
  // done.
  s.pending.clear();
  // Torn down before the reset, so hooks that ask for the kept scene get this one, not a new one.
  if (s.kept) TearDown(*s.kept);
  s.kept.reset();
  if (s.templates) TearDown(*s.templates);
  s.templates.reset();
}
