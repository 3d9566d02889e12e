// Resumable tasks: C++20 coroutines owned by a component and stepped by the engine.
// A task waits with `co_await` on one of the waits below.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

class Component;

// What a suspended task is waiting for.
struct TaskWait {
  enum class Kind { None, NextFrame, Frames, ScaledSeconds, RealSeconds, PhysicsStep, Condition, OtherTask };
  Kind kind = Kind::None;
  long long frameRegistered = 0;  // the frame in which the wait began
  long long framesLeft = 0;
  double until = 0;  // scaled or real time at which the wait ends
  std::function<bool()> condition;
  uint64_t otherTask = 0;
};

class Task {
public:
  struct promise_type {
    TaskWait wait;
    std::exception_ptr error;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle handle) : handle_(handle) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Destroy(); }

  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

  // `co_await SubTask()` starts the sub-task under the same owner and waits for it.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle waiting);
  void await_resume() const noexcept {}

private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Identifies a started task; reads as not running once the task has ended.
struct TaskHandle {
  uint64_t id = 0;
  bool Running() const;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(TaskHandle a, TaskHandle b) { return a.id == b.id; }

  // `co_await handle` waits for another running task to end.
  bool await_ready() const noexcept { return !Running(); }
  void await_suspend(Task::Handle waiting) const;
  void await_resume() const noexcept {}
};

// The waits. Each is used as `co_await Wait...(...)`.
struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
struct NextFrame : WaitBase {
  void await_suspend(Task::Handle h) const;
};
struct WaitFrames : WaitBase {
  explicit WaitFrames(int count) : count(count) {}
  int count;
  void await_suspend(Task::Handle h) const;
};
// Scaled game time: frozen while the time scale is 0; 0 or less still yields one frame.
struct WaitSeconds : WaitBase {
  explicit WaitSeconds(float seconds) : seconds(seconds) {}
  float seconds;
  void await_suspend(Task::Handle h) const;
};
// Real time: runs at any time scale.
struct WaitRealSeconds : WaitBase {
  explicit WaitRealSeconds(float seconds) : seconds(seconds) {}
  float seconds;
  void await_suspend(Task::Handle h) const;
};
// Resumes right after the next physics step.
struct WaitPhysicsStep : WaitBase {
  void await_suspend(Task::Handle h) const;
};
// Resumes in the first later frame in which the condition holds.
struct WaitUntil : WaitBase {
  explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}
  std::function<bool()> condition;
  void await_suspend(Task::Handle h) const;
};
struct WaitWhile : WaitBase {
  explicit WaitWhile(std::function<bool()> condition) : condition(std::move(condition)) {}
  std::function<bool()> condition;
  void await_suspend(Task::Handle h) const;
};
