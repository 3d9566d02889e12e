// The game's animation clips and controllers by name. They are read from every "*.json"
// file of <data folder>/animation at first use; code may add its own.
#pragma once
#include <memory>
#include <string>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"

class AnimationLibrary {
public:
  // The data folder; its "animation" subfolder is read. The game's data folder
  // (GameData::Folder()) unless set here. Changing it forgets everything, so that the next
  // use reads the new folder; empty goes back to the game's data folder.
  static void SetDataFolder(const std::string& folder);
  static std::string DataFolder();

  // Null with a diagnostic when there is no such clip or controller.
  static std::shared_ptr<const AnimationClip> GetClip(const std::string& name);
  static std::shared_ptr<const AnimatorController> GetController(const std::string& name);
  // Null without a diagnostic.
  static std::shared_ptr<const AnimationClip> FindClip(const std::string& name);
  static std::shared_ptr<const AnimatorController> FindController(const std::string& name);

  // Adds (or replaces) by name. A controller's states are resolved to clips when it is added.
  static void AddClip(std::shared_ptr<AnimationClip> clip);
  static void AddController(std::shared_ptr<AnimatorController> controller);
  // Reads one JSON text in the format of the data files; `source` names it in diagnostics.
  // Returns false when the text is not usable JSON; bad entries are skipped with a diagnostic.
  static bool LoadText(const std::string& json, const std::string& source);

  // Forgets everything; the data folder is read again at the next use.
  static void Clear();

private:
  static void EnsureLoaded();
};
