#include "platform/TaskScheduler.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <queue>
#include <set>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TimeState.h"

namespace {

// Where a suspended task waits to be looked at: nowhere (it ended, runs, or waits for nothing
// a pass resumes), in a wake-up queue (frames, scaled or real seconds), among the tasks every
// frame asks (a condition, another task), or among those resumed after a physics step.
enum class Filed : unsigned char { None, Queued, Asked, Physics };

struct TaskRecord {
  uint64_t id = 0;
  uint64_t parentId = 0;
  Ref<Component> owner;
  const Component* ownerAddress = nullptr;
  std::string name;
  bool named = false;
  Task::Handle coroutine;
  bool running = false;
  bool stopRequested = false;
  bool done = false;
  Filed filed = Filed::None;
};

// A wake-up: the frame or time at which a task's wait may be over.
struct WakeUp {
  double at;
  uint64_t id;
  friend bool operator>(const WakeUp& a, const WakeUp& b) { return a.at > b.at; }
};
using WakeUpQueue = std::priority_queue<WakeUp, std::vector<WakeUp>, std::greater<WakeUp>>;

struct SchedulerState {
  std::vector<std::unique_ptr<TaskRecord>> records;  // in start order (ids rising)
  std::vector<std::unique_ptr<TaskRecord>> spare;    // ended records, reused by new tasks
  size_t live = 0;                                   // records not ended
  std::vector<TaskRecord*> runningStack;
  uint64_t nextId = 1;
  int passDepth = 0;
  size_t ended = 0;  // records ended since the last compaction
  size_t subTasks = 0;  // records not ended of tasks awaited by a parent
  // The frame pass visits only the tasks whose wait may be over: those due in a queue and
  // those asked every frame, in start order, as a walk of every record would.
  WakeUpQueue byFrame, byScaledTime, byRealTime;
  std::set<uint64_t> asked;
  std::set<uint64_t> physics;
  std::vector<uint64_t> due;  // the frame pass's, kept to spare its allocation
};

[[gnu::always_inline]] inline SchedulerState& State() {
  static SchedulerState state;
  return state;
}

// The record of a task not ended yet, found by its id (the records are in id order).
TaskRecord* Live(uint64_t id) {
  auto& records = State().records;
  const auto at = std::lower_bound(records.begin(), records.end(), id,
                                   [](const std::unique_ptr<TaskRecord>& r, uint64_t want) { return r->id < want; });
  return at != records.end() && (*at)->id == id && !(*at)->done ? at->get() : nullptr;
}

void Unfile(TaskRecord& r) {
  SchedulerState& s = State();
  if (r.filed == Filed::Asked) s.asked.erase(r.id);
  if (r.filed == Filed::Physics) s.physics.erase(r.id);
  r.filed = Filed::None;
}

// Files a suspended task by what it waits for.
void File(TaskRecord& r) {
  SchedulerState& s = State();
  const TaskWait& w = r.coroutine.promise().wait;
  Filed where = Filed::None;
  switch (w.kind) {
    case TaskWait::Kind::NextFrame:
    case TaskWait::Kind::Frames:
    case TaskWait::Kind::ScaledSeconds:
    case TaskWait::Kind::RealSeconds: where = Filed::Queued; break;
    case TaskWait::Kind::Condition:
    case TaskWait::Kind::OtherTask: where = Filed::Asked; break;
    case TaskWait::Kind::PhysicsStep: where = Filed::Physics; break;
    case TaskWait::Kind::None: break;
  }
  // A task that keeps waiting the same way stays where it is.
  if (where == r.filed && where != Filed::Queued) return;
  Unfile(r);
  r.filed = where;
  switch (w.kind) {
    case TaskWait::Kind::NextFrame:
      s.byFrame.push({static_cast<double>(w.frameRegistered + 1), r.id});
      break;
    case TaskWait::Kind::Frames:
      s.byFrame.push({static_cast<double>(w.frameRegistered + w.framesLeft), r.id});
      break;
    case TaskWait::Kind::ScaledSeconds: s.byScaledTime.push({w.until, r.id}); break;
    case TaskWait::Kind::RealSeconds: s.byRealTime.push({w.until, r.id}); break;
    case TaskWait::Kind::Condition:
    case TaskWait::Kind::OtherTask: s.asked.insert(r.id); break;
    case TaskWait::Kind::PhysicsStep: s.physics.insert(r.id); break;
    case TaskWait::Kind::None: break;
  }
}

std::string Describe(const TaskRecord& r) {
  std::string owner = "?";
  if (Component* c = r.owner.get()) owner = std::string(c->TypeName()) + " on '" + c->name() + "'";
  return "task '" + (r.named ? r.name : std::string("<unnamed>")) + "' of " + owner;
}

void Finish(TaskRecord& r) {
  if (r.done) return;
  r.done = true;
  Unfile(r);
  ++State().ended;
  if (r.parentId != 0) --State().subTasks;
  if (r.coroutine) r.coroutine.destroy();
  r.coroutine = {};
  --State().live;
}

void RequestStop(TaskRecord& r) {
  if (r.done) return;
  // Children started with `co_await` end with their parent (when any task has a parent).
  auto& records = State().records;
  for (size_t i = 0; i < records.size() && State().subTasks > 0; ++i)
    if (TaskRecord& other = *records[i]; !other.done && other.parentId == r.id) RequestStop(other);
  if (r.running) {
    r.stopRequested = true;  // ends when its body next suspends
  } else {
    Finish(r);
  }
}

void Resume(TaskRecord& r);

// A task waiting for another resumes in the same frame the other one ends.
void ResumeWaitersOf(uint64_t id) {
  SchedulerState& s = State();
  // Those waiting for another task are all among the asked ones; resuming one may change
  // the set, so the walk goes on from the last id it saw.
  for (auto at = s.asked.begin(); at != s.asked.end();) {
    const uint64_t waiterId = *at;
    TaskRecord& w = *Live(waiterId);
    if (!w.running && w.owner && w.coroutine) {
      const TaskWait& wait = w.coroutine.promise().wait;
      if (wait.kind == TaskWait::Kind::OtherTask && wait.otherTask == id) Resume(w);
    }
    at = s.asked.upper_bound(waiterId);
  }
}

void Resume(TaskRecord& r) {
  SchedulerState& s = State();
  r.running = true;
  s.runningStack.push_back(&r);
  r.coroutine.resume();
  s.runningStack.pop_back();
  r.running = false;
  if (r.stopRequested) {
    Finish(r);
    return;
  }
  if (r.coroutine.promise().error) {
    std::string what = "unknown error";
    try {
      std::rethrow_exception(r.coroutine.promise().error);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    Log::Error(Describe(r), " failed and was ended: ", what);
    Finish(r);
    return;
  }
  if (r.coroutine.done()) {
    Finish(r);
    ResumeWaitersOf(r.id);
    return;
  }
  File(r);
}

void Compact() {
  SchedulerState& s = State();
  // Ended records stay in place (passed over by every walk) until they are a good share of
  // all, so that the walk that moves them is not made at every pass that ended one.
  if (s.passDepth > 0 || s.ended == 0 || s.ended * 4 < s.records.size()) return;
  s.ended = 0;
  // Ended records go to the spares, cleared (their owner's handle let go), in place.
  size_t kept = 0;
  for (std::unique_ptr<TaskRecord>& r : s.records) {
    if (r->done) {
      *r = TaskRecord{};
      s.spare.push_back(std::move(r));
    } else {
      s.records[kept++] = std::move(r);
    }
  }
  s.records.resize(kept);
}

bool Ready(TaskRecord& r, const TimeState& t) {
  const TaskWait& w = r.coroutine.promise().wait;
  switch (w.kind) {
    case TaskWait::Kind::NextFrame: return t.frame > w.frameRegistered;
    case TaskWait::Kind::Frames: return t.frame >= w.frameRegistered + w.framesLeft;
    case TaskWait::Kind::ScaledSeconds: return t.frame > w.frameRegistered && t.time >= w.until;
    case TaskWait::Kind::RealSeconds: return t.frame > w.frameRegistered && t.realTime >= w.until;
    case TaskWait::Kind::Condition: return t.frame > w.frameRegistered && w.condition && w.condition();
    case TaskWait::Kind::OtherTask: return !TaskScheduler::IsRunning(w.otherTask);
    case TaskWait::Kind::PhysicsStep:
    case TaskWait::Kind::None: return false;
  }
  return false;
}

TaskRecord& NewRecord(Component& owner, Task task) {
  SchedulerState& s = State();
  std::unique_ptr<TaskRecord> record;
  if (s.spare.empty()) {
    record = std::make_unique<TaskRecord>();
  } else {
    record = std::move(s.spare.back());
    s.spare.pop_back();
  }
  record->id = s.nextId++;
  record->owner = &owner;
  record->ownerAddress = &owner;
  record->coroutine = task.Release();
  TaskRecord& r = *record;
  ++s.live;
  s.records.push_back(std::move(record));
  return r;
}

}  // namespace

TaskHandle TaskScheduler::Start(Component& owner, const std::string* name, Task task) {
  if (!task.Valid()) return {};
  GameObject* go = owner.gameObject();
  if (!go || !go->activeInHierarchy()) {
    Log::Warn("task '", name ? *name : std::string("<unnamed>"), "' couldn't be started because the game object '",
              go ? go->name() : std::string("?"), "' is inactive");
    return {};
  }
  TaskRecord& r = NewRecord(owner, std::move(task));
  owner.ownsTasks_ = true;
  if (name) {
    r.name = *name;
    r.named = true;
  }
  if (!State().runningStack.empty()) r.parentId = 0;  // started, not awaited: independent
  const uint64_t id = r.id;
  ++State().passDepth;
  Resume(r);
  --State().passDepth;
  return TaskHandle{IsRunning(id) ? id : id};
}

TaskHandle TaskScheduler::StartSubTask(Task::Handle parent, Task task, bool& finishedAtOnce) {
  SchedulerState& s = State();
  finishedAtOnce = true;
  TaskRecord* parentRecord = nullptr;
  for (TaskRecord* r : s.runningStack)
    if (r->coroutine == parent) parentRecord = r;
  Component* owner = parentRecord ? parentRecord->owner.get() : nullptr;
  if (!owner) return {};
  TaskRecord& child = NewRecord(*owner, std::move(task));
  child.parentId = parentRecord->id;
  ++s.subTasks;
  const uint64_t id = child.id;
  ++s.passDepth;
  Resume(child);
  --s.passDepth;
  finishedAtOnce = !IsRunning(id);
  return TaskHandle{id};
}

namespace {
// Ending a task destroys its frame, whose locals may start or stop tasks: walk by index and
// keep the records in place until the walk is over.
template <class Match>
void StopMatching(Match match) {
  SchedulerState& s = State();
  ++s.passDepth;
  for (size_t i = 0; i < s.records.size(); ++i)
    if (TaskRecord& r = *s.records[i]; !r.done && match(r)) RequestStop(r);
  --s.passDepth;
  Compact();
}
}  // namespace

void TaskScheduler::StopByName(const Component& owner, const std::string& name) {
  if (!owner.ownsTasks_) return;
  StopMatching([&](const TaskRecord& r) {
    return r.ownerAddress == &owner && r.owner.get() == &owner && r.named && r.name == name;
  });
}

void TaskScheduler::Stop(TaskHandle handle) {
  TaskRecord* r = Live(handle.id);
  if (!r) return;
  ++State().passDepth;
  RequestStop(*r);
  --State().passDepth;
  Compact();
}

void TaskScheduler::StopAll(const Component& owner) {
  if (!owner.ownsTasks_) return;  // no task was ever started for it (a sub-task's is its parent's)
  // The address a task was started with is compared first: it settles most records without
  // looking the owner up, and the owner can be no other.
  StopMatching([&](const TaskRecord& r) { return r.ownerAddress == &owner && r.owner.get() == &owner; });
}

bool TaskScheduler::IsRunning(uint64_t id) {
  const TaskRecord* r = Live(id);
  return r && !r->stopRequested;
}

namespace {
// Moves the queue's entries due by `now` to the frame's list (a task is queued once at a time;
// one that ended since is dropped).
void TakeDue(WakeUpQueue& queue, double now, std::vector<uint64_t>& due) {
  while (!queue.empty() && queue.top().at <= now) {
    const WakeUp w = queue.top();
    queue.pop();
    if (TaskRecord* r = Live(w.id)) {
      due.push_back(w.id);
      // Taken out of its queue: filed again below unless it resumes.
      r->filed = Filed::None;
    }
  }
}
}  // namespace

void TaskScheduler::ResumeFrameWaits() {
  SchedulerState& s = State();
  const TimeState& t = TimeState::Get();
  ++s.passDepth;
  // Tasks started during the pass wait for the next one, as do waits begun in this frame
  // (all but a wait for another task, which the asked set holds as soon as it begins).
  const uint64_t firstNew = s.nextId;
  std::vector<uint64_t>& due = s.due;
  due.clear();
  TakeDue(s.byFrame, static_cast<double>(t.frame), due);
  TakeDue(s.byScaledTime, t.time, due);
  TakeDue(s.byRealTime, t.realTime, due);
  std::sort(due.begin(), due.end());
  size_t nextDue = 0;
  uint64_t last = 0;
  for (;;) {
    // The next task in start order among the due and the asked ones.
    const auto asked = s.asked.upper_bound(last);
    uint64_t id = asked == s.asked.end() ? firstNew : *asked;
    const bool fromQueue = nextDue < due.size() && due[nextDue] <= id;
    if (fromQueue) id = due[nextDue++];
    if (id >= firstNew) break;
    last = id;
    TaskRecord* found = Live(id);
    if (!found) continue;  // ended since
    TaskRecord& r = *found;
    if (r.running) continue;
    if (!r.owner) {
      Finish(r);
      continue;
    }
    if (Ready(r, t)) {
      Resume(r);
    } else if (fromQueue && r.filed == Filed::None) {
      File(r);  // its time came in the frame its wait began: the next frame
    }
  }
  --s.passDepth;
  Compact();
}

void TaskScheduler::ResumePhysicsWaits() {
  SchedulerState& s = State();
  ++s.passDepth;
  const uint64_t firstNew = s.nextId;
  for (auto at = s.physics.begin(); at != s.physics.end() && *at < firstNew;) {
    const uint64_t id = *at;
    TaskRecord& r = *Live(id);
    if (!r.running && r.owner && r.coroutine.promise().wait.kind == TaskWait::Kind::PhysicsStep) Resume(r);
    at = s.physics.upper_bound(id);
  }
  --s.passDepth;
  Compact();
}

size_t TaskScheduler::RunningCount() { return State().live; }

void TaskScheduler::Clear() {
  SchedulerState& s = State();
  ++s.passDepth;
  for (size_t i = 0; i < s.records.size(); ++i) Finish(*s.records[i]);
  --s.passDepth;
  s.records.clear();
  s.live = 0;
  s.byFrame = {};
  s.byScaledTime = {};
  s.byRealTime = {};
  s.asked.clear();
  s.physics.clear();
  s.ended = 0;
  s.subTasks = 0;
}

uint64_t TaskScheduler::CurrentTaskId() {
  const SchedulerState& s = State();
  return s.runningStack.empty() ? 0 : s.runningStack.back()->id;
}

// --- waits -----------------------------------------------------------------

namespace {
TaskWait& Begin(Task::Handle h, TaskWait::Kind kind) {
  TaskWait& w = h.promise().wait;
  w = TaskWait();
  w.kind = kind;
  w.frameRegistered = TimeState::Get().frame;
  return w;
}
}  // namespace

bool TaskHandle::Running() const { return TaskScheduler::IsRunning(id); }
void TaskHandle::await_suspend(Task::Handle h) const { Begin(h, TaskWait::Kind::OtherTask).otherTask = id; }

bool Task::await_suspend(Handle waiting) {
  bool finishedAtOnce = true;
  TaskHandle child = TaskScheduler::StartSubTask(waiting, std::move(*this), finishedAtOnce);
  if (finishedAtOnce) return false;
  Begin(waiting, TaskWait::Kind::OtherTask).otherTask = child.id;
  return true;
}

void NextFrame::await_suspend(Task::Handle h) const { Begin(h, TaskWait::Kind::NextFrame); }
void WaitFrames::await_suspend(Task::Handle h) const {
  Begin(h, TaskWait::Kind::Frames).framesLeft = count < 1 ? 1 : count;
}
void WaitSeconds::await_suspend(Task::Handle h) const {
  Begin(h, TaskWait::Kind::ScaledSeconds).until = TimeState::Get().time + static_cast<double>(seconds);
}
void WaitRealSeconds::await_suspend(Task::Handle h) const {
  Begin(h, TaskWait::Kind::RealSeconds).until = TimeState::Get().realTime + static_cast<double>(seconds);
}
void WaitPhysicsStep::await_suspend(Task::Handle h) const { Begin(h, TaskWait::Kind::PhysicsStep); }
void WaitUntil::await_suspend(Task::Handle h) const { Begin(h, TaskWait::Kind::Condition).condition = condition; }
void WaitWhile::await_suspend(Task::Handle h) const {
  auto inner = condition;
  Begin(h, TaskWait::Kind::Condition).condition = [inner] { return !inner(); };
}
