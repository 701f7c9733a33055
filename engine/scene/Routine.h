#pragma once
// Routines: C++20 coroutines that wait across frames on the frame-loop thread.
//
//   Engine::Routine Blink(Light& light) {
//     for (;;) { light.Toggle(); co_await Engine::WaitSeconds{0.5f}; }
//   }
//   component.StartRoutine(Blink(light));
//
// A routine runs at once up to its first wait. Waits: WaitSeconds (scaled time; stalls while the
// time scale is 0), WaitRealSeconds (real time), NextFrame, WaitUntil (checked once a frame),
// and another Routine (the caller resumes when it ends). Routines are resumed once a frame,
// after Update and before LateUpdate. One owned by a component ends when that component is
// destroyed or its object deactivated; an unowned one (Runtime::StartTask) runs until it ends.
// An exception thrown inside a routine (or by a WaitUntil condition) is logged as an error naming
// the owner's class ("Mover.Routine: ...", "Runtime.Task: ..." for a task) and ends it, together
// with every routine that awaits it.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace Engine {

struct WaitSeconds {
  float seconds;
};
struct WaitRealSeconds {
  float seconds;
};
struct NextFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};

class Routine;

namespace Detail {

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, Until };

struct RoutinePromise {
  WaitKind waitKind = WaitKind::None;
  double waitUntilTime = 0;
  std::uint64_t waitFrame = 0;
  std::function<bool()> condition;
  std::coroutine_handle<RoutinePromise> child;  // the routine this one awaits
  std::coroutine_handle<RoutinePromise> parent; // the routine awaiting this one
  bool finished = false;
  bool failed = false;                   // ended by an exception: the routines awaiting it end too
  std::function<std::string()> describe; // set on a started routine: who it is, for messages

  Routine get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  auto final_suspend() noexcept {
    struct Resumer {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept {
        RoutinePromise& promise = self.promise();
        promise.finished = true;
        // A failed child does not hand back to its parent: the scheduler ends the whole chain.
        if (promise.parent && !promise.failed) {
          promise.parent.promise().child = {};
          return promise.parent;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    return Resumer{};
  }
  void return_void() {}
  void unhandled_exception();

  std::suspend_always await_transform(WaitSeconds wait);
  std::suspend_always await_transform(WaitRealSeconds wait);
  std::suspend_always await_transform(NextFrame);
  // A WaitUntil is awaited by name only:
  //   Engine::WaitUntil ready{[p] { return p->done; }};
  //   co_await ready;
  // GCC 12 destroys the temporaries of a co_await expression twice when they have destructors
  // (a lambda capturing a shared_ptr or a handle), so `co_await WaitUntil{...}` does not compile.
  std::suspend_always await_transform(WaitUntil& wait);
  std::suspend_always await_transform(WaitUntil&& wait) = delete;
  auto await_transform(Routine&& routine);
  auto await_transform(Routine& routine);
};

} // namespace Detail

class Routine {
public:
  using promise_type = Detail::RoutinePromise;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : _handle(handle) {}
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(_handle); }
  bool Done() const { return !_handle || _handle.promise().finished; }
  Handle Release() { return std::exchange(_handle, {}); }
  Handle Peek() const { return _handle; }

private:
  void Destroy() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

// Identifies a started routine for StopRoutine. Empty when starting failed.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace Detail {

inline Routine RoutinePromise::get_return_object() {
  return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

struct ChildAwaiter {
  Routine::Handle child;
  bool await_ready() const noexcept { return !child || child.promise().finished; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept {
    self.promise().child = child;
    self.promise().waitKind = WaitKind::None;
    child.promise().parent = self;
    return child; // run the child at once, up to its first wait
  }
  void await_resume() const noexcept {}
};

inline auto RoutinePromise::await_transform(Routine&& routine) {
  // The routine object stays alive in the awaiting frame as a temporary, so it owns the child.
  return ChildAwaiter{routine.Peek()};
}
inline auto RoutinePromise::await_transform(Routine& routine) { return ChildAwaiter{routine.Peek()}; }

} // namespace Detail

} // namespace Engine
