/*
 * Forwards calls to a weakly held tween along two routes. Settings and control calls go through
 * With, which holds a strong reference while the tween runs the call; queries go through Get,
 * which hands back a plain pointer for immediate use. Both routes look at the killed flag and not
 * at the liveness check, so a tween whose check would now fail still reads as active until its
 * next update or control call. The forwarding functions are const because they change the tween,
 * not the handle.
 */
#include "engine/tween/TweenHandle.h"

namespace Engine {

// The temporary strong reference is gone when this returns, so the pointer is good only while the
// manager or someone else still owns the tween.
Tween* TweenHandle::Get() const {
  // The manager holds the only owning reference, so the object outlives a killed tween only
  // until the manager's next update; the killed flag makes the handle read absent at once.
  if (Tween* tween = _tween.lock().get(); tween && tween->IsActive()) return tween;
  return nullptr;
}

// Compares ownership instead of locked pointers, so a handle still equals its copies after the
// tween is destroyed, while handles to two different dead tweens stay unequal. Two default handles
// are equal.
bool TweenHandle::operator==(const TweenHandle& other) const {
  return !_tween.owner_before(other._tween) && !other._tween.owner_before(_tween);
}

template <class F> const TweenHandle& TweenHandle::With(F&& f) const {
  // Holding a strong reference for the call keeps the tween alive even if one of its callbacks
  // clears the manager.
  if (std::shared_ptr<Tween> tween = _tween.lock(); tween && tween->IsActive()) f(*tween);
  // The result refers to this handle, so a chain begun on a temporary must be copied within the
  // same expression to be kept.
  return *this;
}

const TweenHandle& TweenHandle::SetDelay(float s) const {
  return With([&](Tween& t) { t.SetDelay(s); });
}
const TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) const {
  return With([&](Tween& t) { t.SetLoops(loops, type); });
}
const TweenHandle& TweenHandle::SetEase(Ease ease, float overshoot, float period) const {
  return With([&](Tween& t) { t.SetEase(ease, overshoot, period); });
}
const TweenHandle& TweenHandle::SetEase(const Curve& curve) const {
  return With([&](Tween& t) { t.SetEase(curve); });
}
// The function is moved only if the tween is present; otherwise it is destroyed with the
// parameter.
const TweenHandle& TweenHandle::SetEase(std::function<float(float)> ease) const {
  return With([&](Tween& t) { t.SetEase(std::move(ease)); });
}
const TweenHandle& TweenHandle::SetRelative(bool r) const {
  return With([&](Tween& t) { t.SetRelative(r); });
}
const TweenHandle& TweenHandle::SetAutoKill(bool k) const {
  return With([&](Tween& t) { t.SetAutoKill(k); });
}
const TweenHandle& TweenHandle::SetUpdate(TweenUpdateType type, bool realTime) const {
  return With([&](Tween& t) { t.SetUpdate(type, realTime); });
}
const TweenHandle& TweenHandle::SetRealTime(bool r) const {
  return With([&](Tween& t) { t.SetRealTime(r); });
}
const TweenHandle& TweenHandle::SetTimeScale(float s) const {
  return With([&](Tween& t) { t.SetTimeScale(s); });
}
const TweenHandle& TweenHandle::SetTarget(TweenTarget target) const {
  return With([&](Tween& t) { t.SetTarget(target); });
}
const TweenHandle& TweenHandle::SetId(std::string id) const {
  return With([&](Tween& t) { t.SetId(std::move(id)); });
}
const TweenHandle& TweenHandle::SetAlive(std::function<bool()> alive) const {
  return With([&](Tween& t) { t.SetAlive(std::move(alive)); });
}
const TweenHandle& TweenHandle::SetLink(std::weak_ptr<void> token) const {
  return With([&](Tween& t) { t.SetLink(std::move(token)); });
}

const TweenHandle& TweenHandle::OnStart(std::function<void()> fn) const {
  return With([&](Tween& t) { t.OnStart(std::move(fn)); });
}
const TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) const {
  return With([&](Tween& t) { t.OnUpdate(std::move(fn)); });
}
const TweenHandle& TweenHandle::OnStepComplete(std::function<void()> fn) const {
  return With([&](Tween& t) { t.OnStepComplete(std::move(fn)); });
}
// Replaces what was set before, functions chained by AddOnComplete included. On a handle from
// TweenManager::DelayedCall that is the delayed function itself; use AddOnComplete to keep it.
const TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) const {
  return With([&](Tween& t) { t.OnComplete(std::move(fn)); });
}
const TweenHandle& TweenHandle::AddOnComplete(std::function<void()> fn) const {
  return With([&](Tween& t) { t.AddOnComplete(std::move(fn)); });
}
const TweenHandle& TweenHandle::OnRewind(std::function<void()> fn) const {
  return With([&](Tween& t) { t.OnRewind(std::move(fn)); });
}
const TweenHandle& TweenHandle::OnKill(std::function<void()> fn) const {
  return With([&](Tween& t) { t.OnKill(std::move(fn)); });
}

void TweenHandle::Play() const {
  With([](Tween& t) { t.Play(); });
}
void TweenHandle::Pause() const {
  With([](Tween& t) { t.Pause(); });
}
void TweenHandle::PlayForward() const {
  With([](Tween& t) { t.PlayForward(); });
}
void TweenHandle::PlayBackwards() const {
  With([](Tween& t) { t.PlayBackwards(); });
}
void TweenHandle::Restart(bool includeDelay) const {
  With([&](Tween& t) { t.Restart(includeDelay); });
}
void TweenHandle::Rewind(bool includeDelay) const {
  With([&](Tween& t) { t.Rewind(includeDelay); });
}
void TweenHandle::Goto(float position, bool andPlay) const {
  With([&](Tween& t) { t.Goto(position, andPlay); });
}
void TweenHandle::Complete() const {
  With([](Tween& t) { t.Complete(); });
}
void TweenHandle::Kill(bool complete) const {
  With([&](Tween& t) { t.Kill(complete); });
}

bool TweenHandle::IsPlaying() const {
  const Tween* t = Get();
  return t && t->IsPlaying();
}
// With auto-kill on this is true only while OnComplete runs, because the kill that follows makes
// the handle absent.
bool TweenHandle::IsComplete() const {
  const Tween* t = Get();
  return t && t->IsComplete();
}
bool TweenHandle::IsBackwards() const {
  const Tween* t = Get();
  return t && t->IsBackwards();
}
// A result of 0 can mean absent, still in the delay or at the start; IsActive tells the first case
// apart.
float TweenHandle::Elapsed() const {
  const Tween* t = Get();
  return t ? t->Elapsed() : 0;
}
float TweenHandle::Duration(bool includeLoops) const {
  const Tween* t = Get();
  return t ? t->Duration(includeLoops) : 0;
}
int TweenHandle::Loops() const {
  const Tween* t = Get();
  return t ? t->Loops() : 0;
}
int TweenHandle::CompletedLoops() const {
  const Tween* t = Get();
  return t ? t->CompletedLoops() : 0;
}

} // namespace Engine
