/*
 * Moves one tween along its timeline and turns the position into a value for the driver. Tick
 * picks the clock, Advance uses up the delay and runs Startup once, and MoveTo works out loop and
 * fraction, applies the value and fires callbacks; Goto and Complete end in the same MoveTo.
 * Drivers and callbacks may kill the tween while they run, so _killed is read again before work
 * goes on. A kill only sets flags here; the manager drops the object later.
 */
#include "engine/tween/Tween.h"

#include "engine/scene/Guard.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace Engine {

Tween::Tween(std::unique_ptr<TweenDriver> driver, float duration)
    : _driver(std::move(driver)), _duration(std::max(0.0f, duration)) {
  assert(std::isfinite(duration) && "Tween duration must be a finite number of seconds");
}

Tween::~Tween() = default;

void Tween::SetDelay(float seconds) { _delay = std::max(0.0f, seconds); }

void Tween::SetLoops(int loops, LoopType type) {
  assert(loops >= -1 && "Tween loops: use -1 for endless, otherwise a count of 1 or more");
  // Any negative count behaves as endless, since the rest of the code tests _loops < 0.
  _loops = loops == 0 ? 1 : loops;
  _loopType = type;
}

void Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  _ease = ease;
  _overshoot = overshootOrAmplitude;
  _period = period;
  if (ease != Ease::Custom) _customEase = nullptr;
}

void Tween::SetEase(const Curve& curve) {
  _ease = Ease::Custom;
  _customEase = [curve](float t) { return curve.Evaluate(t); };
}

void Tween::SetEase(std::function<float(float)> ease) {
  _ease = Ease::Custom;
  _customEase = std::move(ease);
}

void Tween::SetRelative(bool relative) { _relative = relative; }
void Tween::SetAutoKill(bool autoKill) { _autoKill = autoKill; }

void Tween::SetUpdate(TweenUpdateType type, bool realTime) {
  _updateType = type;
  _realTime = realTime;
}

void Tween::SetRealTime(bool realTime) { _realTime = realTime; }
void Tween::SetTimeScale(float scale) { _timeScale = std::max(0.0f, scale); }
void Tween::SetTarget(TweenTarget target) {
  if (target == _target) return;
  const TweenTarget previous = _target;
  _target = target;
  if (_manager) _manager->Reindex(*this, previous);
}
void Tween::SetId(std::string id) { _id = std::move(id); }
void Tween::SetAlive(std::function<bool()> alive) { _alive = std::move(alive); }

// Shares _alive with SetAlive, so the later call wins. A token that is already expired kills the
// tween at its next check.
void Tween::SetLink(std::weak_ptr<void> token) {
  _alive = [token = std::move(token)] { return !token.expired(); };
}

void Tween::OnStart(std::function<void()> fn) { _onStart.Set(std::move(fn)); }
void Tween::OnUpdate(std::function<void()> fn) { _onUpdate.Set(std::move(fn)); }
void Tween::OnStepComplete(std::function<void()> fn) { _onStepComplete.Set(std::move(fn)); }
void Tween::OnComplete(std::function<void()> fn) { _onComplete.Set(std::move(fn)); }
void Tween::OnRewind(std::function<void()> fn) { _onRewind.Set(std::move(fn)); }
void Tween::OnKill(std::function<void()> fn) { _onKill.Set(std::move(fn)); }

void Tween::AddOnComplete(std::function<void()> fn) {
  if (!fn) return;
  if (!_onComplete.fn) {
    _onComplete.Set(std::move(fn));
    return;
  }
  _onComplete.Set([first = std::move(_onComplete.fn), second = std::move(fn)] {
    first();
    second();
  });
}

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return _duration;
  if (_loops < 0) return std::numeric_limits<float>::infinity();
  return _duration * static_cast<float>(_loops);
}

std::string Tween::Describe() const {
  std::string name = _driver ? "Tween" : "DelayedCall";
  if (!_id.empty()) name += " '" + _id + "'";
  return name;
}

// While the callback runs its slot is empty, so a nested Invoke of it returns at once: an OnUpdate
// that calls Goto does not recurse. The version tells whether Set ran meanwhile; if so the new
// function stays, even an empty one.
void Tween::Invoke(Callback& callback, const char* phase) {
  if (!callback.fn) return;
  // Run a moved-out copy so that a callback replacing itself does not destroy the running code.
  std::function<void()> local = std::move(callback.fn);
  callback.fn = nullptr;
  const unsigned version = callback.version;
  Guarded(
      phase, [this] { return Describe(); }, [&] { local(); });
  if (callback.version == version) callback.fn = std::move(local);
}

bool Tween::CheckAlive() {
  if (_killed) return false;
  if (_alive && !_alive()) {
    KillSilently();
    return false;
  }
  return true;
}

void Tween::KillSilently() {
  _killed = true;
  _playing = false;
}

// The time scale also applies to the delay: at scale 2 a delay of 1 s passes in 0.5 s.
void Tween::Tick(float scaledDelta, float realDelta) {
  if (!CheckAlive() || !_playing) return;
  Advance((_realTime ? realDelta : scaledDelta) * _timeScale);
}

void Tween::Advance(float delta) {
  if (_killed || !_playing) return;
  if (!_backwards && _delayElapsed < _delay) {
    _delayElapsed += delta;
    if (_delayElapsed < _delay) return;
    // Time left over from the delay goes into the motion: delay 0.5, elapsed 0.375 and delta 0.25
    // leave 0.125.
    delta = _delayElapsed - _delay;
    _delayElapsed = _delay;
  }
  if (!_started) {
    Startup();
    if (_killed) return;
  }
  MoveTo(_position + (_backwards ? -delta : delta));
}

void Tween::Startup() {
  // Set first, so that a Goto or Complete made from OnStart does not start the tween again.
  _started = true;
  if (_driver) _driver->Startup(_relative);
  Invoke(_onStart, "OnStart");
}

float Tween::EasedProgress(float fraction) const {
  if (_ease == Ease::Custom) return _customEase ? _customEase(fraction) : fraction;
  return EaseValue(_ease, fraction, _overshoot, _period);
}

void Tween::MoveTo(float position) {
  const bool endless = _loops < 0;
  const float full = _duration <= 0 ? 0 : Duration(true);
  position = std::clamp(position, 0.0f, full);
  _position = position;

  // Which loop the position falls in and how far into it; the very end belongs to the last loop.
  int loop = 0;
  float fraction = 1;
  int completed = 0;
  if (_duration > 0) {
    const float whole = std::floor(position / _duration);
    // With duration 2 and 3 loops, position 5 gives loop 2, fraction 0.5, completed 2. At position
    // 6 the floor would give loop 3 at fraction 0, a start value, so the end is pinned to loop 2,
    // fraction 1, completed 3.
    if (!endless && position >= full) {
      loop = _loops - 1;
      fraction = 1;
      completed = _loops;
    } else {
      loop = static_cast<int>(whole);
      fraction = std::clamp((position - whole * _duration) / _duration, 0.0f, 1.0f);
      completed = loop;
    }
  } else {
    loop = endless ? 0 : _loops - 1;
    completed = endless ? 0 : _loops;
  }
  // Mirrored before easing. With 2 loops the end falls in loop 1, so fraction 1 becomes 0 and the
  // tween finishes on its start value.
  if (_loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1 - fraction;

  if (_driver) {
    const int incremental = _loopType == LoopType::Incremental ? loop : 0;
    _driver->Apply(EasedProgress(fraction), incremental);
    if (_killed) return;
  }

  const int previous = _completedLoops;
  _completedLoops = completed;
  Invoke(_onUpdate, "OnUpdate");
  if (_killed) return;
  // One call for each loop crossed: a step from position 1 to 5 with duration 2 gives two.
  if (!_backwards && completed > previous && _onStepComplete.fn) {
    for (int i = previous; i < completed && !_killed; ++i) Invoke(_onStepComplete, "OnStepComplete");
    if (_killed) return;
  }

  if (!endless && !_backwards && position >= full) {
    _complete = true;
    _playing = false;
    Invoke(_onComplete, "OnComplete");
    // _complete is read again because OnComplete may have called Restart, which clears it; the
    // restarted tween must not be killed.
    if (!_killed && _complete && _autoKill) Kill(false);
  } else if (_backwards && position <= 0) {
    _playing = false;
    Invoke(_onRewind, "OnRewind");
  }
}

void Tween::Play() {
  if (!CheckAlive() || _complete) return;
  _playing = true;
}

void Tween::Pause() {
  if (!CheckAlive()) return;
  _playing = false;
}

void Tween::PlayForward() {
  if (!CheckAlive()) return;
  _backwards = false;
  if (!_complete) _playing = true;
}

void Tween::PlayBackwards() {
  if (!CheckAlive()) return;
  _backwards = true;
  _complete = false;
  // At position 0 there is nothing to play back, so the tween just pauses, without OnRewind.
  _playing = _position > 0;
}

void Tween::Restart(bool includeDelay) {
  if (!CheckAlive()) return;
  _backwards = false;
  _complete = false;
  _delayElapsed = includeDelay ? 0 : _delay;
  _completedLoops = 0;
  _playing = true;
  // Before the start the driver has not read its start values. Afterwards the first ones are
  // reused, as Startup does not run again.
  if (_started) {
    _position = 0;
    if (_driver) _driver->Apply(EasedProgress(0), 0);
  }
}

void Tween::Rewind(bool includeDelay) {
  if (!CheckAlive()) return;
  _playing = false;
  _backwards = false;
  _complete = false;
  _delayElapsed = includeDelay ? 0 : _delay;
  // The loop count covers zero-duration tweens, whose position stays 0 even after they complete.
  if (_started && (_position > 0 || _completedLoops > 0)) {
    _position = 0;
    _completedLoops = 0;
    if (_driver) _driver->Apply(EasedProgress(0), 0);
    if (_killed) return;
    Invoke(_onRewind, "OnRewind");
  }
}

void Tween::Goto(float position, bool andPlay) {
  if (!CheckAlive()) return;
  _delayElapsed = _delay;
  if (!_started) {
    Startup();
    if (_killed) return;
  }
  _complete = false;
  _playing = andPlay;
  const bool wasBackwards = _backwards;
  // Forward for the jump, so that reaching the end completes the tween and landing on 0 does not
  // call OnRewind.
  _backwards = false;
  // A jump backwards must not count as completed loops being replayed.
  if (position < _position) _completedLoops = 0;
  MoveTo(position);
  if (!_killed) {
    _backwards = wasBackwards;
    if (_complete) _playing = false;
  }
}

void Tween::Complete() {
  if (!CheckAlive() || _loops < 0 || _complete) return;
  _delayElapsed = _delay;
  if (!_started) {
    Startup();
    if (_killed) return;
  }
  _backwards = false;
  _playing = true;
  MoveTo(Duration(true));
}

void Tween::Kill(bool complete) {
  if (!CheckAlive()) return;
  if (complete) {
    Complete();
    // With auto-kill on, Complete has already killed the tween and run OnKill. Endless or already
    // completed tweens go on to the plain kill.
    if (_killed) return;
  }
  _killed = true;
  _playing = false;
  Invoke(_onKill, "OnKill");
}

} // namespace Engine
