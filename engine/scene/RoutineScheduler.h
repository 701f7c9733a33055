#pragma once
// Runs the routines of one Runtime: started by components (owned) or as tasks (unowned),
// resumed once a frame after Update. Stopping a routine destroys its frame (and the frames of
// the routines it awaits) without running any more of it.

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <string>
#include <vector>

namespace Engine {

class Component;

class RoutineScheduler {
public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait; owner may be null for a task.
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopOwner(const Component& owner);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count() const;

  // Resumes every routine whose wait is over. Called by the Runtime once a frame.
  void Resume();

private:
  struct Entry {
    std::uint64_t id;
    Routine::Handle root;
    Ref<Component> owner;
    bool owned;
    bool stopped = false;
  };
  static bool Ready(const Detail::RoutinePromise& promise);
  // "Mover" or "Mover.<phase>" for an owned routine, "Runtime" or "Runtime.Task" for a task.
  static std::string Describe(const Entry& entry, const char* phase);
  void Reap();

  std::vector<Entry> _entries;
  std::uint64_t _nextId = 0;
  int _resumeDepth = 0;
};

} // namespace Engine
