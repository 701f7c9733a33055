#pragma once
// One tween: animates a value through a TweenDriver over a duration, with a start delay, an
// ease, loops and callbacks. Tweens are created by TweenManager (or the builders in
// engine/tween/Tweens.h), owned by it, and reached through TweenHandle; a tween starts playing
// as soon as it is built.
//
// Time. A tween's position runs from 0 to Duration(true) = duration x loops (endless with
// loops = -1), not counting the delay. The delay runs once, before the first start, and again
// after Restart/Rewind with includeDelay. Start values are read when the delay is over (or at
// the first Goto/Complete), so a delayed tween starts from wherever the value is by then.
// Loops: Restart jumps back to the start each loop; Yoyo plays every second loop backwards
// (same ease, mirrored in time); Incremental moves on by (end - start) every loop.
//
// Liveness. SetAlive (or SetLink with a weak_ptr) gives the tween a check that it reads before
// every update and every control call. Once it reads false the tween is killed silently: its
// driver (setter) and every callback, OnKill included, are never called again.
//
// Callbacks run on the frame-loop thread inside TweenManager::Update or inside the control call
// that caused them. They may create, kill or control any tween, this one included; a callback
// replaced while it runs stays replaced. A callback that throws is logged with the tween and the
// callback's name, and the tween goes on as if it had returned.
//
// Completion. A finite tween completes when it reaches its end playing forward: OnStepComplete,
// then OnComplete, then (auto-kill on, the default) it is killed and OnKill runs. With auto-kill
// off it stays, paused at its end, and can be restarted, rewound or played backwards.
// A tween playing backwards that reaches position 0 pauses and calls OnRewind.

#include "engine/core/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenDriver.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

class TweenManager;

enum class LoopType { Restart, Yoyo, Incremental };

// In which of the manager's updates a tween advances. Manual tweens advance only through
// TweenManager::ManualUpdate (or an Update call made with TweenUpdateType::Manual).
enum class TweenUpdateType { Normal, Late, Fixed, Manual };

// An opaque key grouping tweens, usually the address of the thing they animate. Never read.
using TweenTarget = const void*;

class Tween {
public:
  // Use TweenManager::Create; a tween not owned by a manager never updates.
  // A null driver makes a tween that only keeps time (delayed calls).
  Tween(std::unique_ptr<TweenDriver> driver, float duration);
  ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Settings. Safe at any time; most matter before the tween starts.
  void SetDelay(float seconds);
  void SetLoops(int loops, LoopType type = LoopType::Restart); // -1 = endless, 0 counts as 1
  void SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = kDefaultPeriod);
  void SetEase(const Curve& curve); // the curve maps normalised time 0..1 to progress
  void SetEase(std::function<float(float)> ease);
  void SetRelative(bool relative = true); // read at start-up: end values become offsets
  void SetAutoKill(bool autoKill = true);
  void SetUpdate(TweenUpdateType type, bool realTime = false);
  void SetRealTime(bool realTime = true); // advance by the real (unscaled) frame time
  void SetTimeScale(float scale);         // this tween's own speed factor
  void SetTarget(TweenTarget target);
  void SetId(std::string id);
  void SetAlive(std::function<bool()> alive);
  void SetLink(std::weak_ptr<void> token); // alive while the token is

  void OnStart(std::function<void()> fn);
  void OnUpdate(std::function<void()> fn);
  void OnStepComplete(std::function<void()> fn);
  void OnComplete(std::function<void()> fn);
  void AddOnComplete(std::function<void()> fn); // runs after the callbacks already set
  void OnRewind(std::function<void()> fn);
  void OnKill(std::function<void()> fn);

  // Control. Each call first reads the liveness check.
  void Play(); // resume in the current direction; a completed tween stays completed
  void Pause();
  void PlayForward();
  void PlayBackwards(); // from where it is back to position 0
  void Restart(bool includeDelay = true);
  void Rewind(bool includeDelay = true);           // back to position 0 (start values applied), paused
  void Goto(float position, bool andPlay = false); // the delay counts as passed
  void Complete();                                 // no effect on endless loops
  void Kill(bool complete = false);

  // State.
  bool IsActive() const { return !_killed; }
  bool IsPlaying() const { return !_killed && _playing; }
  bool IsComplete() const { return _complete; }
  bool IsBackwards() const { return _backwards; }
  bool HasStarted() const { return _started; }
  bool IsRealTime() const { return _realTime; }
  float Elapsed() const { return _position; } // position, loops included, delay not
  float Duration(bool includeLoops = false) const;
  float Delay() const { return _delay; }
  int Loops() const { return _loops; }
  int CompletedLoops() const { return _completedLoops; }
  TweenUpdateType UpdateType() const { return _updateType; }
  TweenTarget Target() const { return _target; }
  const std::string& Id() const { return _id; }

private:
  friend class TweenManager;

  struct Callback {
    std::function<void()> fn;
    unsigned version = 0;
    void Set(std::function<void()> f) {
      fn = std::move(f);
      ++version;
    }
  };

  // Called by the manager once per update of this tween's type.
  void Tick(float scaledDelta, float realDelta);
  void Advance(float delta);
  bool CheckAlive();
  void KillSilently();
  void Startup();
  void MoveTo(float position);
  float EasedProgress(float fraction) const;
  // Runs a callback under a guard: one that throws is logged ("Tween 'id'.OnComplete: ...").
  void Invoke(Callback& callback, const char* phase);
  std::string Describe() const;

  std::unique_ptr<TweenDriver> _driver;
  std::function<float(float)> _customEase;
  std::function<bool()> _alive;
  Callback _onStart, _onUpdate, _onStepComplete, _onComplete, _onRewind, _onKill;
  std::string _id;
  TweenTarget _target = nullptr;
  TweenManager* _manager = nullptr; // the owner, which indexes tweens by target
  std::weak_ptr<Tween> _self;

  float _duration;
  float _delay = 0;
  float _delayElapsed = 0;
  float _position = 0;
  float _timeScale = 1;
  float _overshoot = kDefaultOvershoot;
  float _period = kDefaultPeriod;
  int _loops = 1;
  int _completedLoops = 0;
  LoopType _loopType = LoopType::Restart;
  Ease _ease = Ease::OutQuad;
  TweenUpdateType _updateType = TweenUpdateType::Normal;
  bool _realTime = false;
  bool _relative = false;
  bool _autoKill = true;
  bool _playing = true;
  bool _backwards = false;
  bool _started = false;
  bool _complete = false;
  bool _killed = false;
};

} // namespace Engine
