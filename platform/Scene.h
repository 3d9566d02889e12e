// A loaded scene: its root objects, in order. Scenes are made by builders registered
// by name; the engine also keeps one scene for objects kept across loads.
#pragma once
#include <memory>
#include <string>
#include <vector>

class GameObject;

class Scene {
public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  size_t rootCount() const { return roots_.size(); }
  // False while the builder is still running.
  bool hooksLive() const { return hooksLive_; }

private:
  friend class GameObject;
  friend class SceneManager;
  friend class ObjectLifecycle;
  friend class Templates;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  bool loaded_ = false;
  // Objects of a scene still being built get their hooks only once the builder is done.
  bool hooksLive_ = false;
  bool keptAcrossLoads_ = false;
  bool isTemplateStore_ = false;
};
