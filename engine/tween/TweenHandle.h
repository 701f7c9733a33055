#pragma once
// A weak handle to a tween owned by the TweenManager. It reads as absent (false, IsActive()
// false) once the tween is killed, completed with auto-kill, cleared, or its liveness check
// failed. Every call on an absent handle is a no-op and every query gives its empty answer
// (false or 0), so code may rewind or kill an old tween without checking first.
// Setters return the handle so that calls chain:
//   TweenHandle h = Tweens::Move(get, set, to, 0.5f).SetEase(Ease::OutQuad).SetDelay(0.2f);
// Frame-loop thread only. Get() gives the tween for the current scope; do not keep the pointer.

#include "engine/tween/Tween.h"

#include <memory>

namespace Engine {

class TweenHandle {
public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<Tween> tween) : _tween(std::move(tween)) {}

  Tween* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  bool IsActive() const { return Get() != nullptr; }
  void Reset() { _tween.reset(); }
  bool operator==(const TweenHandle& other) const;

  // Settings (see Tween.h).
  const TweenHandle& SetDelay(float seconds) const;
  const TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart) const;
  const TweenHandle& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot,
                             float period = kDefaultPeriod) const;
  const TweenHandle& SetEase(const Curve& curve) const;
  const TweenHandle& SetEase(std::function<float(float)> ease) const;
  const TweenHandle& SetRelative(bool relative = true) const;
  const TweenHandle& SetAutoKill(bool autoKill = true) const;
  const TweenHandle& SetUpdate(TweenUpdateType type, bool realTime = false) const;
  const TweenHandle& SetRealTime(bool realTime = true) const;
  const TweenHandle& SetTimeScale(float scale) const;
  const TweenHandle& SetTarget(TweenTarget target) const;
  const TweenHandle& SetId(std::string id) const;
  const TweenHandle& SetAlive(std::function<bool()> alive) const;
  const TweenHandle& SetLink(std::weak_ptr<void> token) const;

  const TweenHandle& OnStart(std::function<void()> fn) const;
  const TweenHandle& OnUpdate(std::function<void()> fn) const;
  const TweenHandle& OnStepComplete(std::function<void()> fn) const;
  const TweenHandle& OnComplete(std::function<void()> fn) const;
  const TweenHandle& AddOnComplete(std::function<void()> fn) const;
  const TweenHandle& OnRewind(std::function<void()> fn) const;
  const TweenHandle& OnKill(std::function<void()> fn) const;

  // Control.
  void Play() const;
  void Pause() const;
  void PlayForward() const;
  void PlayBackwards() const;
  void Restart(bool includeDelay = true) const;
  void Rewind(bool includeDelay = true) const;
  void Goto(float position, bool andPlay = false) const;
  void Complete() const;
  void Kill(bool complete = false) const;

  // State.
  bool IsPlaying() const;
  bool IsComplete() const;
  bool IsBackwards() const;
  float Elapsed() const;
  float Duration(bool includeLoops = false) const;
  int Loops() const;
  int CompletedLoops() const;

private:
  template <class F> const TweenHandle& With(F&& f) const;

  std::weak_ptr<Tween> _tween;
};

} // namespace Engine
