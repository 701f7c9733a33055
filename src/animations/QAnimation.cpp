/*
 * Runs the life of a tween whose shape the derived kinds supply through CreateTween. Play and
 * Restart start PlayRoutine, which runs the hooks, waits the start delay, builds the tween through
 * InitAnimation if needed, and then plays it or hands over to LoopRoutine. Drawn durations are
 * cached so that the tween and the waits around it agree. _plays and the tween handle together
 * decide what counts as a first play.
 */
#include "animations/QAnimation.h"

#include "animations/TargetRemoval.h"
#include "animations/TweenSettings.h"

#include "utilities/QMath.h"
#include "utilities/WindrakeSugar.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"

#include <algorithm>
#include <stdexcept>

namespace Quarn::Animations {

using Utilities::QMath;

std::span<const Engine::EnumEntry> EnumEntries(AnimationPlayMode) {
  static constexpr Engine::EnumEntry entries[] = {{0, "PlayOnEnable"}, {1, "PlayByScript"}};
  return entries;
}

namespace {
// Subscribers of Tick and Completed run inside tween updates, where nothing would catch a throw.
void RaiseGuarded(Engine::Event<>& event, const char* name, const std::string& owner) {
  try {
    event.Invoke();
  } catch (const std::exception& error) {
    Engine::Log::Error(owner + "." + name + ": " + error.what());
  }
}
} // namespace

void QAnimation::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_to", _to);
  v.Field("to", to);
  v.Field("_duration", _duration);
  v.Field("duration", duration);
  v.Field("_durationData", _durationData);
  v.Field("_startDelay", _startDelay);
  v.Field("startDelay", startDelay);
  v.Field("_delayBetweenYoyo", _delayBetweenYoyo);
  v.Field("delayBetweenYoyo", delayBetweenYoyo);
  v.Field("_delayBetweenCycles", _delayBetweenCycles);
  v.Field("delayBetweenCycles", delayBetweenCycles);
  v.Field("_loops", _loops);
  v.Field("_isRelative", _isRelative);
  v.Field("_destroyOnFinish", _destroyOnFinish);
  v.Field("_ease", _ease);
  v.Field("_playMode", _playMode);
  v.Field("_onComplete", _onComplete);
  v.Field("curve", curve);
  v.Field("_isFrom", _isFrom);
  v.Field("_isLocal", _isLocal);
  v.Field("isRandomnessSupported", isRandomnessSupported);
  v.Field("isDurationDataMode", isDurationDataMode);
  v.Field("isIncremental", isIncremental);
}

// Chained animations are taken off PlayOnEnable so that they wait for RaiseCompleted to restart
// them instead of also starting when enabled.
void QAnimation::OnValidate() {
  _plays = 0;
  for (const auto& chained : _onComplete)
    if (QAnimation* animation = chained.Get()) animation->_playMode = AnimationPlayMode::PlayByScript;
}

void QAnimation::Awake() { OnValidate(); }

void QAnimation::OnEnable() {
  if (_playMode != AnimationPlayMode::PlayOnEnable) return;
  if (_currentTween) {
    // Rewinding comes before the kill in ReInit so that the new tween is built with the target
    // back at its start state. ReInit also zeroes _plays, so the start delay applies again.
    _currentTween.Rewind(false);
    ReInit(true);
    _calculatedDuration = -1;
    _calculatedTo = -1;
  }
  Play();
}

// ---- Drawn values and properties.

glm::vec2 QAnimation::Duration() const {
  // Duration data mode wins over both the random range and the single value.
  if (isDurationDataMode) {
    const DurationData* data = _durationData.Get();
    if (!data) throw std::logic_error("No duration data provided!");
    return data->Value();
  }
  return Active(_duration, duration);
}

// Keeps the draw, so a 0.6 drawn from (0.4, 0.8) serves the build and the later waits alike.
// InitAnimation clears it unless SetDuration fixed it.
float QAnimation::CalculatedDuration() {
  if (_calculatedDuration < 0) _calculatedDuration = QMath::RandomFloat(Duration());
  return _calculatedDuration;
}

float QAnimation::CalculatedTo() {
  if (_calculatedTo < 0) _calculatedTo = QMath::RandomFloat(To());
  return _calculatedTo;
}

bool QAnimation::HasStartDelay() const {
  const glm::vec2 delay = StartDelay();
  // Compares the squared length with a tiny threshold instead of testing for exact zero: (0, 0) is
  // no delay, while (0, 0.5) gives 0.25 and counts.
  return delay.x * delay.x + delay.y * delay.y >= 1e-10f;
}

// Falls back to the component's own object, and remembers it, when no target was set or the old
// one is gone.
Engine::Transform& QAnimation::Target() {
  if (Engine::GameObject* target = _target.Get()) return target->GetTransform();
  _target = Engine::Ref<Engine::GameObject>(GetGameObject());
  return GetTransform();
}

float QAnimation::ChainDuration() {
  std::vector<const QAnimation*> visited;
  return ChainDuration(visited);
}

// visited holds only the current path, since each call removes itself at the end. An animation
// shared by two branches therefore counts in both, while a cycle is cut. With A 1 s chaining to B
// 0.5 s and C 2 s, and C chaining to B, the result is 1 + 2 + 0.5 = 3.5 s.
float QAnimation::ChainDuration(std::vector<const QAnimation*>& visited) {
  visited.push_back(this);
  float longest = 0;
  for (const auto& chained : _onComplete) {
    QAnimation* next = chained.Get();
    if (!next || std::find(visited.begin(), visited.end(), next) != visited.end()) continue;
    longest = std::max(longest, next->ChainDuration(visited));
  }
  visited.pop_back();
  return CalculatedDuration() + longest;
}

bool QAnimation::IsLoopRoutineRunning() const {
  Engine::Runtime* runtime = Engine::Runtime::Current();
  return runtime && _loopRoutine && runtime->Routines().IsRunning(_loopRoutine);
}

// ---- Operations.

QAnimation& QAnimation::SetTarget(Engine::Transform* newTarget) {
  // Null clears the target, and Target() then falls back to the own object. An existing tween is
  // not rebuilt here.
  _target = newTarget ? Engine::Ref<Engine::GameObject>(newTarget->GetGameObject()) : Engine::Ref<Engine::GameObject>();
  OnSetTarget();
  return *this;
}

// Takes effect at the next build. Pass 0 or more, because a negative value means "not drawn yet".
QAnimation& QAnimation::SetDuration(float d) {
  _isCustomDuration = true;
  _calculatedDuration = d;
  return *this;
}

QAnimation& QAnimation::SetUpdateType(Engine::TweenUpdateType type) {
  Engine::Tween* tween = _currentTween.Get();
  if (!tween) throw std::logic_error("Cant set update type for tween if CurrentTween = null");
  tween->SetUpdate(type, tween->IsRealTime());
  return *this;
}

// Ignored by default; kinds with an end point override it.
QAnimation& QAnimation::SetEndPoint(glm::vec3) { return *this; }

QAnimation& QAnimation::Play() {
  StartPlay(false);
  return *this;
}

QAnimation& QAnimation::Restart() {
  StartPlay(true);
  return *this;
}

QAnimation& QAnimation::Play(glm::vec3 endPoint, std::function<void()> onComplete) {
  SetEndPoint(endPoint);
  // Zero plays make PlayRoutine treat the coming play as a first one.
  _plays = 0;
  OnReset();
  InitAnimation();
  Play();
  if (onComplete) Completed.Subscribe(std::move(onComplete));
  return *this;
}

QAnimation* QAnimation::Stop() {
  if (!_currentTween) return nullptr;
  if (QMath::RandomFloat(DelayBetweenCycles()) > 0) {
    StopRoutine(_loopRoutine);
  } else {
    _currentTween.Pause();
  }
  return this;
}

void QAnimation::Kill() {
  _currentTween.Kill(false);
  // The emptied handle makes the next play build a new tween.
  _currentTween.Reset();
}

void QAnimation::KillTo0() { _currentTween = Utilities::WindrakeSugar::KillTo0(_currentTween); }

void QAnimation::ReInit(bool killPrevious) {
  _plays = 0;
  OnReset();
  if (killPrevious) _currentTween.Kill(false);
  InitAnimation();
}

void QAnimation::InitAnimation() {
  // Must precede CreateTween, which may ask for the duration.
  if (!_isCustomDuration) _calculatedDuration = -1;
  // Silences the outgoing tween, which may still be running, so that Tick comes from the new one
  // only.
  _currentTween.OnUpdate(nullptr);
  _currentTween = CreateTween();

  Engine::Ref<QAnimation> self(this);
  _currentTween.OnUpdate([self] {
    if (QAnimation* animation = self.Get()) RaiseGuarded(animation->Tick, "Tick", animation->Name());
  });
  _currentTween.SetRelative(_isRelative);
  _currentTween.SetAutoKill(false);
  if (_ease == Engine::Ease::Custom) {
    _currentTween.SetEase(curve);
  } else {
    _currentTween.SetEase(_ease);
  }
  // The countdown starts at the build: a duration of 0.5 and a killDelay of 1 remove the target
  // after 1.5 s. Looped animations start theirs in LoopRoutine.
  if (_destroyOnFinish && _loops == 1)
    TargetRemoval::KillSelf(Target().GetGameObject(), CalculatedDuration() + TweenSettings::OrDefaults().killDelay,
                            false);
  if (isIncremental) _currentTween.SetLoops(-1, Engine::LoopType::Incremental);
}

void QAnimation::RaiseCompleted() {
  for (const auto& chained : _onComplete)
    if (QAnimation* animation = chained.Get()) animation->Restart();
  RaiseGuarded(Completed, "Completed", Name());
}

// ---- Routines.

void QAnimation::StartPlay(bool restart) {
  // The engine refuses routines on inactive objects; such a play has nothing to show anyway.
  if (!GetGameObject().ActiveInHierarchy()) return;
  // Replaces a play still waiting in its start delay, so two quick calls give one play.
  StopRoutine(_playRoutine);
  _playRoutine = StartRoutine(PlayRoutine(restart));
}

Engine::Routine QAnimation::PlayRoutine(bool restart) {
  // Read before anything is built, because InitAnimation fills the handle that IsJustBorn tests.
  const bool first = IsJustBorn();
  if (first) OnBeforeFirstPlayAndInit();
  OnBeforePlayAndInit();
  if (!Target().GetGameObject().ActiveSelf()) co_return;
  if (first && HasStartDelay()) co_await Engine::WaitSeconds{QMath::RandomFloat(StartDelay())};
  // A relative tween is rebuilt for each play so that its offset applies from where the target now
  // stands.
  if (!_currentTween || _isRelative) InitAnimation();
  if ((_plays == 0 || !_currentTween) && _loops == 1) {
    Engine::Ref<QAnimation> self(this);
    _currentTween.AddOnComplete([self] {
      if (QAnimation* animation = self.Get()) animation->RaiseCompleted();
    });
  }
  ++_plays;
  // The restart flag does not matter here, as LoopRoutine restarts the tween every cycle.
  if (IsLooped()) {
    StopRoutine(_loopRoutine);
    _loopRoutine = StartRoutine(LoopRoutine());
  } else if (restart) {
    _currentTween.Restart();
  } else {
    _currentTween.Play();
  }
}

// Timed by waits, not by the tween's completion. With a duration of 0.5, a yoyo pause of 0.2 and a
// cycle pause of 1, a cycle takes 0.5 + 0.2 + 0.5 + 1 = 2.2 s.
Engine::Routine QAnimation::LoopRoutine() {
  _animationLoops = 0;
  while (_loops == -1 || _animationLoops < _loops) {
    _currentTween.Restart();
    co_await Engine::WaitSeconds{CalculatedDuration()};
    co_await Engine::WaitSeconds{QMath::RandomFloat(DelayBetweenYoyo())};
    OnLoop();
    _currentTween.PlayBackwards();
    co_await Engine::WaitSeconds{CalculatedDuration()};
    _animationLoops += 2;
    // The counter moves in twos, so _loops 4 matches after the second cycle, and the endless -1
    // never matches.
    if (_animationLoops == _loops && _destroyOnFinish) {
      RaiseCompleted();
      TargetRemoval::KillSelf(Target().GetGameObject(), CalculatedDuration() + TweenSettings::OrDefaults().killDelay,
                              false);
    }
    // Also waited after the last cycle, so IsLoopRoutineRunning stays true until this pause ends.
    co_await Engine::WaitSeconds{QMath::RandomFloat(DelayBetweenCycles())};
  }
}

} // namespace Quarn::Animations
