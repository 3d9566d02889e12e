// Runs the tasks of all components: starts them, resumes them when their wait is over,
// and ends them when stopped, when their owner goes inactive, or when they fault.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Task.h"

class Component;

class TaskScheduler {
public:
  static TaskHandle Start(Component& owner, const std::string* name, Task task);
  static void StopByName(const Component& owner, const std::string& name);
  static void Stop(TaskHandle handle);
  static void StopAll(const Component& owner);
  static bool IsRunning(uint64_t id);

  // Frame phase: every task whose frame, time, condition or task wait is over.
  static void ResumeFrameWaits();
  // After each physics step: the tasks waiting for one.
  static void ResumePhysicsWaits();

  static size_t RunningCount();
  static void Clear();

  // The record of the task whose body is executing now (for sub-tasks).
  static uint64_t CurrentTaskId();
  static TaskHandle StartSubTask(Task::Handle parent, Task task, bool& finishedAtOnce);
};
