// Loads and unloads scenes by name. A single load takes effect at the end of the frame
// and tears down every scene but the objects kept across loads; additive loads are polled.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Scene.h"

enum class LoadSceneMode { Single, Additive };

// Polled by the caller until isDone.
struct AsyncOperation {
  struct State {
    bool isDone = false;
    float progress = 0;
  };
  std::shared_ptr<State> state = std::make_shared<State>();
  bool isDone() const { return state->isDone; }
  float progress() const { return state->progress; }
};

class SceneManager {
public:
  using Builder = std::function<void(Scene&)>;
  static void RegisterBuilder(const std::string& name, Builder builder);
  static bool HasBuilder(const std::string& name);

  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperation LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive);
  static AsyncOperation UnloadSceneAsync(const std::string& name);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(const std::string& name);
  static std::vector<Scene*> LoadedScenes();
  static int sceneCount();
  static Scene* KeptAcrossLoadsScene();
  // Where new root objects go: the scene being built, else the active scene.
  static Scene* SceneForNewRoots();
  static Scene* TemplateStore();

  // Builds a scene at once (tests and the first scene of the game).
  static Scene* LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // End of frame: pending loads and unloads.
  static void ProcessPending();
  static void TearDownAll();

private:
  friend class Templates;
  static void PushBuildTarget(Scene* scene);
  static void PopBuildTarget();
};

// Registers a scene builder from a static initialiser.
struct SceneBuilderRegistration {
  SceneBuilderRegistration(const std::string& name, SceneManager::Builder builder) {
    SceneManager::RegisterBuilder(name, std::move(builder));
  }
};
