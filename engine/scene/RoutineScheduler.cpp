/*
 * Drives coroutines across frames: a wait is recorded in the promise, and Resume polls it once a
 * frame and continues the routines whose wait is over. Each started routine has one entry; the
 * routines it awaits form a chain of children, and only the end of that chain is polled. Stopping
 * merely marks an entry. Reap frees the marked frames, and _resumeDepth holds it back while a
 * coroutine runs, so none is destroyed under itself.
 */
#include "engine/scene/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Time.h"

#include <algorithm>

namespace Engine {

namespace Detail {

std::suspend_always RoutinePromise::await_transform(WaitSeconds wait) {
  waitKind = WaitKind::Seconds;
  // Stored as an absolute time, so later polls only compare: 0.5 s awaited when Now() is 2.0 ends
  // in the first later frame where Now() is at least 2.5.
  waitUntilTime = Time::Now() + wait.seconds;
  waitFrame = Time::FrameCount();
  return {};
}

std::suspend_always RoutinePromise::await_transform(WaitRealSeconds wait) {
  waitKind = WaitKind::RealSeconds;
  waitUntilTime = Time::RealTimeSinceStartup() + wait.seconds;
  waitFrame = Time::FrameCount();
  return {};
}

std::suspend_always RoutinePromise::await_transform(NextFrame) {
  waitKind = WaitKind::NextFrame;
  waitFrame = Time::FrameCount();
  return {};
}

std::suspend_always RoutinePromise::await_transform(WaitUntil& wait) {
  waitKind = WaitKind::Until;
  condition = wait.condition;
  waitFrame = Time::FrameCount();
  return {};
}

void RoutinePromise::unhandled_exception() {
  // Makes final_suspend leave the parent suspended instead of resuming it; the scheduler then
  // finds a finished leaf and stops the whole entry.
  failed = true;
  // A child is named after the routine that was started.
  const RoutinePromise* root = this;
  while (root->parent) root = &root->parent.promise();
  const std::string who = root->describe ? root->describe() : std::string("Routine");
  try {
    throw;
  } catch (const std::exception& error) {
    Log::Error(who + ": " + error.what());
  } catch (...) {
    Log::Error(who + ": unknown exception");
  }
}

} // namespace Detail

namespace {

// Only the innermost awaited routine can be resumed; its ancestors stay suspended until it
// finishes and final_suspend clears their child.
Routine::Handle Leaf(Routine::Handle root) {
  Routine::Handle h = root;
  while (h.promise().child) h = h.promise().child;
  return h;
}

} // namespace

RoutineScheduler::~RoutineScheduler() { StopAll(); }

std::string RoutineScheduler::Describe(const Entry& entry, const char* phase) {
  if (!entry.owned) return phase ? "Runtime.Task" : "Runtime";
  const Component* owner = entry.owner.Get();
  const std::string name = owner ? owner->ClassName() : std::string("destroyed component");
  return phase ? name + "." + phase : name;
}

bool RoutineScheduler::Ready(const Detail::RoutinePromise& promise) {
  using Detail::WaitKind;
  // A wait never ends in the frame it began.
  if (promise.waitKind != WaitKind::None && Time::FrameCount() <= promise.waitFrame) return false;
  switch (promise.waitKind) {
  case WaitKind::None:
  case WaitKind::NextFrame:
    return true;
  case WaitKind::Seconds:
    return Time::Now() >= promise.waitUntilTime;
  case WaitKind::RealSeconds:
    return Time::RealTimeSinceStartup() >= promise.waitUntilTime;
  case WaitKind::Until:
    return !promise.condition || promise.condition();
  }
  return true;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.Valid()) return {};
  Routine::Handle root = routine.Release();
  const std::uint64_t id = ++_nextId;
  _entries.push_back(Entry{id, root, Ref<Component>(owner), owner != nullptr});
  // The callback holds its own copy of the entry, because the vector's element may move while the
  // coroutine lives.
  root.promise().describe = [entry = _entries.back()] { return Describe(entry, "Routine"); };
  // Raised while the coroutine runs, so a Stop or a nested Start inside it only marks entries and
  // frees no frame.
  ++_resumeDepth;
  root.resume();
  --_resumeDepth;
  // The entry may have moved while the routine ran (others started from inside it).
  auto found = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.id == id; });
  // Covers a routine that ended without waiting, and one whose awaited child failed: there the
  // root is unfinished but its leaf is finished.
  if (found != _entries.end() && !found->stopped && Leaf(root).promise().finished) found->stopped = true;
  if (_resumeDepth == 0) Reap();
  return RoutineHandle{id};
}

// A routine may stop itself: it runs on to its next wait, and its frame is freed once the depth is
// back to 0.
void RoutineScheduler::Stop(RoutineHandle handle) {
  for (Entry& entry : _entries)
    if (entry.id == handle.id) entry.stopped = true;
  if (_resumeDepth == 0) Reap();
}

void RoutineScheduler::StopOwner(const Component& owner) {
  // Comparing lifelines rather than Get() keeps the match independent of whether the owner still
  // reads as alive.
  const auto& lifeline = owner.GetLifeline();
  bool any = false;
  for (Entry& entry : _entries)
    if (entry.owned && entry.owner.GetLifeline() == lifeline && !entry.stopped) entry.stopped = any = true;
  if (any && _resumeDepth == 0) Reap();
}

void RoutineScheduler::StopAll() {
  for (Entry& entry : _entries) entry.stopped = true;
  if (_resumeDepth == 0) Reap();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (const Entry& entry : _entries)
    if (entry.id == handle.id) return !entry.stopped && !entry.root.promise().finished;
  return false;
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::Resume() {
  ++_resumeDepth;
  // Routines started during this pass have already run to their first wait, so they are left for
  // the next frame. Indices hold because the raised depth puts off Reap.
  const std::size_t count = _entries.size();
  for (std::size_t i = 0; i < count && i < _entries.size(); ++i) {
    if (_entries[i].stopped) continue;
    if (_entries[i].owned && !_entries[i].owner.IsAlive()) {
      _entries[i].stopped = true;
      continue;
    }
    Routine::Handle root = _entries[i].root;
    Routine::Handle leaf = Leaf(root);
    if (leaf.promise().finished) { // a child that failed
      _entries[i].stopped = true;
      continue;
    }
    // A WaitUntil condition is game code: one that throws ends the routine.
    bool ready = false, threw = true;
    Guarded(
        "WaitUntil", [&] { return Describe(_entries[i], nullptr); },
        [&] {
          ready = Ready(leaf.promise());
          threw = false;
        });
    if (threw) _entries[i].stopped = true;
    if (!ready || threw) continue;
    leaf.promise().waitKind = Detail::WaitKind::None;
    leaf.resume();
    // Vector may have grown during resume; index i still names the same entry.
    if (Leaf(root).promise().finished) _entries[i].stopped = true;
  }
  --_resumeDepth;
  Reap();
}

void RoutineScheduler::Reap() {
  // Destroying a frame can run destructors that start or stop routines: take the dead ones out first.
  std::vector<Routine::Handle> dead;
  // A partition, unlike remove_if, leaves the stopped entries intact behind keep, so their handles
  // can still be read.
  auto keep = std::stable_partition(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped; });
  for (auto it = keep; it != _entries.end(); ++it) dead.push_back(it->root);
  _entries.erase(keep, _entries.end());
  for (Routine::Handle handle : dead) handle.destroy();
}

} // namespace Engine
