#pragma once
// Ref<T>: a weak handle to a scene object, a component or any other LifelineHolder.
// It reads as absent (Get() == nullptr) once the target is destroyed; there is no operator->,
// so every use goes through the check:  if (auto* health = target.Get()) { ... }
// Never keep the raw pointer beyond the scope that checked it. Copy handles on the frame-loop
// thread only (their count is not atomic).

#include "engine/core/Lifeline.h"

#include <memory>
#include <type_traits>

namespace Engine {

template <typename T> class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : _lifeline(target ? target->GetLifeline() : nullptr) {}
  Ref(T& target) : _lifeline(target.GetLifeline()) {}

  template <typename U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
      : _lifeline(other.GetLifeline()) {}

  // The target, or nullptr once it has been destroyed (or if the handle is empty).
  T* Get() const {
    if (!_lifeline || !_lifeline->alive) return nullptr;
    return static_cast<T*>(_lifeline->target);
  }
  bool IsAlive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsAlive(); }
  // True for a handle that once pointed at something (alive or not).
  bool WasSet() const { return _lifeline != nullptr; }
  void Reset() { _lifeline.reset(); }

  const LifelinePtr& GetLifeline() const { return _lifeline; }

  friend bool operator==(const Ref& a, const Ref& b) { return a._lifeline == b._lifeline; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
  LifelinePtr _lifeline;
};

// Downcast of a handle; an empty handle when the target is not a U.
template <typename U, typename T> Ref<U> RefCast(const Ref<T>& ref) {
  if (auto* target = dynamic_cast<U*>(ref.Get())) return Ref<U>(target);
  return {};
}

} // namespace Engine
