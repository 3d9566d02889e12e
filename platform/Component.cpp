#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/LiveComponents.h"
#include "platform/ObjectLifecycle.h"
#include "platform/TaskScheduler.h"
#include "platform/Transform.h"

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() {
  // Normally the deactivation walk has taken it off already (a component is on a hook list only
  // while it is on the list of every live one); never leave the frame a dangling entry.
  if (liveIndex_ >= 0) LiveComponents::Remove(*this);
}

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const {
  static const std::string none = "<detached>";
  return gameObject_ ? gameObject_->name() : none;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled)
    ObjectLifecycle::EnableComponent(*this);
  else
    ObjectLifecycle::DisableComponent(*this);
}


TaskHandle Component::StartTask(Task task) { return TaskScheduler::Start(*this, nullptr, std::move(task)); }
TaskHandle Component::StartTask(const std::string& name, Task task) {
  return TaskScheduler::Start(*this, &name, std::move(task));
}
void Component::StopTask(const std::string& name) { TaskScheduler::StopByName(*this, name); }
void Component::StopTask(TaskHandle handle) { TaskScheduler::Stop(handle); }
void Component::StopAllTasks() { TaskScheduler::StopAll(*this); }
