/*
 * Marks its object to survive scene loads as soon as it wakes, and makes named copies of templates
 * on request.
 */
#include "content/KeepAcrossScenes.h"

#include "platform/GameObject.h"
#include "platform/Templates.h"

void KeepAcrossScenes::Awake() { DontDestroyOnLoad(gameObject()); }

GameObject* KeepAcrossScenes::AddFromTemplate(const char* templateName) {
  GameObject* original = Templates::Get(templateName);
  GameObject* made = original ? Instantiate(original) : nullptr;
  if (made) made->SetName(templateName);
  return made;
}
