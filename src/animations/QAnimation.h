#pragma once
// QAnimation: the framework's reusable tween animation on one transform (its Target). Concrete
// kinds (MovementAnimation, RotateAnimation, ScaleAnimation, FadeAnimation, JumpAnimation,
// PunchAnimation) build the tween; the base draws the end value and duration (fixed, from a
// random range, or from a shared DurationData), waits the start delay, loops as yoyo halves with
// pauses, eases (standard or custom curve), plays relative or absolute, plays itself when enabled,
// restarts chained animations when it completes, removes the target when done, and raises Tick
// and Completed.
//
// Play and loop routines run on this component in scaled time and stop when its object is
// deactivated; Play() on an inactive object does nothing. The tween is built with auto-kill off so
// it can be replayed; it lives until Kill, KillTo0, ReInit(true) or a library clear-up (then the
// next play builds a new one). The tween is linked to the target's object: destroying it stops the
// tween without further calls. Tween callbacks hold a weak handle to this component.
//
// Looping: _loops = 1 plays once and completes through the tween's completion (chained
// animations restart, then Completed). _loops > 1 counts halves (forward and backward one each),
// played by the loop routine in whole cycles, so 3 plays two cycles; a looped animation raises
// Completed only when the count is met exactly and _destroyOnFinish is set. -1 is endless.
//
// Errors: "No duration data provided!" (duration data mode without an asset; the play stops and
// the routine logs it), "Cant set update type for tween if CurrentTween = null". Exceptions from
// Completed or Tick subscribers are logged and go no further. Frame-loop thread only.

#include "animations/DurationData.h"

#include "core/SmartScript.h"

#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Quarn::Animations {

enum class AnimationPlayMode : std::int32_t { PlayOnEnable = 0, PlayByScript = 1 };
std::span<const Engine::EnumEntry> EnumEntries(AnimationPlayMode);

class QAnimation : public Core::SmartScript {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;

  // ---- Edited fields (change them before the next build; see the data names in VisitFields).
  glm::vec2 _to{1, 1}; // random end value range
  float to = 1;
  glm::vec2 _duration{0.5f, 0.5f}; // random duration range, seconds
  float duration = 0.5f;
  Engine::AssetRef<DurationData> _durationData;
  glm::vec2 _startDelay{0, 0};
  float startDelay = 0;
  glm::vec2 _delayBetweenYoyo{0, 0};
  float delayBetweenYoyo = 0;
  glm::vec2 _delayBetweenCycles{0, 0};
  float delayBetweenCycles = 0;
  int _loops = 1; // 1 once; >1 halves of yoyo looping; -1 endless yoyo
  bool _isRelative = false;
  bool _destroyOnFinish = false;
  Engine::Ease _ease = Engine::Ease::InOutSine; // Custom follows `curve`
  AnimationPlayMode _playMode = AnimationPlayMode::PlayOnEnable;
  std::vector<Engine::Ref<QAnimation>> _onComplete; // restarted when this one completes
  Engine::Curve curve;
  bool _isFrom = false;
  bool _isLocal = false;
  bool isRandomnessSupported = false;
  bool isDurationDataMode = false;
  bool isIncremental = false;

  // ---- Events, raised on the frame-loop thread from the tween's updates / completion.
  Engine::Event<> Tick;
  Engine::Event<> Completed;

  // ---- Operations (those returning the animation chain).
  QAnimation& Play();
  QAnimation& Restart();
  // SetEndPoint, reset, build a new tween, Play(); onComplete (when given) stays subscribed to Completed.
  QAnimation& Play(glm::vec3 endPoint, std::function<void()> onComplete = nullptr);
  // Null without a tween. A cycle pause drawn above 0 stops the loop routine (the half under way
  // finishes); otherwise the tween is paused.
  QAnimation* Stop();
  void Kill();
  void KillTo0(); // the target snaps back to the start values
  void ReInit(bool killPrevious);
  QAnimation& SetTarget(Engine::Transform* newTarget);
  QAnimation& SetDuration(float d);
  QAnimation& SetUpdateType(Engine::TweenUpdateType type);
  virtual QAnimation& SetEndPoint(glm::vec3 endPoint);

  // The rules of an edit: plays reset, chained animations switched to PlayByScript. Awake applies
  // them, as the edited data would already hold them.
  void OnValidate();

  // ---- Properties.
  Engine::Transform& Target();
  const Engine::TweenHandle& CurrentTween() const { return _currentTween; }
  float CalculatedDuration();
  void SetCalculatedDuration(float value) { _calculatedDuration = value; }
  float CalculatedTo();
  void SetCalculatedTo(float value) { _calculatedTo = value; }
  glm::vec2 Duration() const;
  glm::vec2 To() const { return Active(_to, to); }
  glm::vec2 StartDelay() const { return Active(_startDelay, startDelay); }
  glm::vec2 DelayBetweenYoyo() const { return Active(_delayBetweenYoyo, delayBetweenYoyo); }
  glm::vec2 DelayBetweenCycles() const { return Active(_delayBetweenCycles, delayBetweenCycles); }
  Engine::Ease Ease() const { return _ease; }
  bool IsPlaying() const { return _currentTween.IsPlaying(); }
  bool IsJustBorn() const { return _plays == 0 || !_currentTween; }
  bool IsLooped() const { return _loops > 1 || _loops == -1; }
  bool HasStartDelay() const;
  // CalculatedDuration plus the longest ChainDuration among _onComplete (delays not counted).
  // A chain that leads back to an animation already counted stops there.
  float ChainDuration();
  int Plays() const { return _plays; }
  bool IsLoopRoutineRunning() const;

protected:
  // ---- Virtual operations of the kinds.
  virtual Engine::TweenHandle CreateTween() = 0;
  virtual void OnLoop() {}
  virtual void OnReset() {}
  virtual void OnBeforePlayAndInit() {}
  virtual void OnBeforeFirstPlayAndInit() {}
  virtual void OnSetTarget() {}

  // Builds the tween (drawn duration reset unless custom, tick relay moved, relative, no
  // auto-kill, ease, removal countdown, incremental loops).
  void InitAnimation();

  float _calculatedDuration = -1; // negative: not drawn yet
  bool _isCustomDuration = false;
  float _calculatedTo = -1; // negative: not drawn yet

private:
  glm::vec2 Active(glm::vec2 range, float single) const { return isRandomnessSupported ? range : glm::vec2(single); }
  Engine::Routine PlayRoutine(bool restart);
  Engine::Routine LoopRoutine();
  void StartPlay(bool restart);
  void RaiseCompleted();
  float ChainDuration(std::vector<const QAnimation*>& visited);

  Engine::Ref<Engine::GameObject> _target;
  Engine::TweenHandle _currentTween;
  Engine::RoutineHandle _playRoutine;
  Engine::RoutineHandle _loopRoutine;
  int _animationLoops = 0;
  int _plays = 0;
};

} // namespace Quarn::Animations
