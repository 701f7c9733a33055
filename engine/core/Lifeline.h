#pragma once
// The shared liveness record behind weak handles. An object that others may hold on to owns one
// lifeline; handles keep the lifeline (never the object) and read the object as absent once
// `alive` is false. The owner clears it when it is destroyed.
//
// Lifelines are counted without atomics: handles are copied on the frame-loop thread only.
// Handles are copied a lot (every sensor hit, every event subscription), and atomic counting
// cost several times more than the rest of such a copy.

#include <cstdint>
#include <utility>

namespace Engine {

class LifelineHolder;

struct Lifeline {
  bool alive = true;
  LifelineHolder* target = nullptr; // the owning object, valid while alive
  std::uint32_t holders = 0;        // the owner while it lives, plus every LifelinePtr
};

// A counted pointer to a Lifeline (frame-loop thread only). Null by default.
class LifelinePtr {
public:
  LifelinePtr() = default;
  LifelinePtr(std::nullptr_t) {}
  explicit LifelinePtr(Lifeline* lifeline) : _lifeline(lifeline) { Retain(); }
  LifelinePtr(const LifelinePtr& other) : _lifeline(other._lifeline) { Retain(); }
  LifelinePtr(LifelinePtr&& other) noexcept : _lifeline(std::exchange(other._lifeline, nullptr)) {}
  LifelinePtr& operator=(const LifelinePtr& other) {
    if (_lifeline != other._lifeline) {
      Release();
      _lifeline = other._lifeline;
      Retain();
    }
    return *this;
  }
  LifelinePtr& operator=(LifelinePtr&& other) noexcept {
    if (this != &other) {
      Release();
      _lifeline = std::exchange(other._lifeline, nullptr);
    }
    return *this;
  }
  ~LifelinePtr() { Release(); }

  Lifeline* get() const { return _lifeline; }
  Lifeline* operator->() const { return _lifeline; }
  explicit operator bool() const { return _lifeline != nullptr; }
  void reset() {
    Release();
    _lifeline = nullptr;
  }
  friend bool operator==(const LifelinePtr& a, const LifelinePtr& b) { return a._lifeline == b._lifeline; }
  friend bool operator==(const LifelinePtr& a, std::nullptr_t) { return a._lifeline == nullptr; }

private:
  void Retain() {
    if (_lifeline) ++_lifeline->holders;
  }
  void Release() {
    if (_lifeline && --_lifeline->holders == 0) delete _lifeline;
  }
  Lifeline* _lifeline = nullptr;
};

class LifelineHolder {
public:
  LifelineHolder() : _lifeline(new Lifeline) { _lifeline->target = this; }
  virtual ~LifelineHolder() { MarkDead(); }
  LifelineHolder(const LifelineHolder&) = delete;
  LifelineHolder& operator=(const LifelineHolder&) = delete;

  const LifelinePtr& GetLifeline() const { return _lifeline; }
  bool IsAlive() const { return _lifeline->alive; }

protected:
  void MarkDead() {
    _lifeline->alive = false;
    _lifeline->target = nullptr;
  }

private:
  LifelinePtr _lifeline;
};

} // namespace Engine
