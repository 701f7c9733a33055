/*
 * Sends pooled icons over the screen to the money counter, as a bunch or one by one. A bunch is
 * one routine that starts another for each icon, which spawns it, pops it out, flies it in, gives
 * feedback and hides it again. A single icon gets its tweens here and is handed to its pool
 * member, which times the arrival, punches the counter and may credit money. Both paths first look
 * up missing scene parts and place icons by their screen pivot. When the pool is absent or yields
 * no icon, that flight is skipped.
 */
#include "ui/FlyingUISpawner.h"

#include "animations/PunchAnimation.h"
#include "animations/TweenSugar.h"
#include "device/QHaptic.h"
#include "persistence/GameProgressionDatabase.h"
#include "utilities/GameplaySugar.h"
#include "utilities/QMath.h"

#include "core/CoreSettings.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace Quarn::Core {

namespace {
FacadeSlot<UI::FlyingUISpawner> flyingSpawner;
}

UI::FlyingUISpawner* CommonGameplayFacade::_flyingSpawner() {
  return flyingSpawner.GetOr([] { return SceneSearch<UI::FlyingUISpawner>(); });
}

} // namespace Quarn::Core

namespace Quarn::UI {

namespace {

using Utilities::QMath;

void AddMoney(std::int64_t amount) {
  if (auto* db = Core::CommonGameplayFacade::_db()) db->AddMoney(amount);
}

// The icon's rectangle, with the layout brought up to date so that its screen position is exact
// (a member just taken from the pool has not been laid out while it waited).
Engine::RectTransform* LaidOutRect(Engine::GameObject& icon) {
  auto* rect = icon.GetComponent<Engine::RectTransform>();
  if (!rect) {
    Engine::Log::Error("FlyingUISpawner: flying icon '" + icon.Name() + "' needs a RectTransform");
    return nullptr;
  }
  icon.GetScene().Service<Engine::UiSystem>().UpdateLayout();
  return rect;
}

// Moves the rectangle's pivot to a screen point over `duration`, targeted at and linked to its
// object's transform like the transform tweens, so that the pool's HideEffect stops it.
Engine::TweenHandle MoveOnScreen(Engine::RectTransform& rect, glm::vec2 end, float duration) {
  // The closures hold a reference that is resolved on each call, so a tween outliving its
  // rectangle reads zero and writes nothing.
  Engine::Ref<Engine::RectTransform> ref(&rect);
  Engine::TweenHandle tween = Engine::Tweens::To<glm::vec2>(
      [ref] {
        auto* r = ref.Get();
        return r ? r->ScreenPivot() : glm::vec2(0);
      },
      [ref](const glm::vec2& point) {
        if (auto* r = ref.Get()) r->SetScreenPivot(point);
      },
      end, duration);
  Engine::Ref<Engine::GameObject> owner(rect.GetGameObject());
  tween.SetTarget(&rect.GetTransform()).SetAlive([owner] { return owner.IsAlive(); });
  return tween;
}

} // namespace

// ---- FlyingUIIcon

void FlyingUIIcon::Awake() { _originalScale = GetTransform().LocalScale(); }

void FlyingUIIcon::Punch() {
  // The old punch has to end before the scale is restored, or it could go on writing over it.
  // Restoring the scale before the new punch keeps quick arrivals from building on a half-finished
  // one.
  _punch.Pause();
  _punch.Kill();
  GetTransform().SetLocalScale(_originalScale);
  _punch = Animations::TweenSugar::PunchUI(GetTransform());
  PlayArrivalSound();
}

void FlyingUIIcon::PlayArrivalSound() {
  if (auto* audio = Get<Engine::AudioSource>()) audio->PlayOneShot(audio->Clip());
}

// ---- FlyingUIPoolMember

void FlyingUIPoolMember::OnStartMove(Engine::TweenHandle scale, Engine::TweenHandle move, float duration,
                                     FlyingUIIcon* coinIcon, const FlyingUISpawnSettings& settings) {
  if (_isMoving) {
    Engine::Log::Info("You should increase number of ui coins in pool");
    // The old wait is stopped first, so that it cannot credit the same flight again later. Credit
    // must also come before the fields are overwritten below, because _settings still describes
    // the interrupted flight here.
    StopRoutine(_cycle);
    _scale.Pause();
    _scale.Kill();
    _move.Pause();
    _move.Kill();
    _isMoving = false;
    Credit(_settings);
  }
  _scale = std::move(scale);
  _move = std::move(move);
  _settings = settings;
  _isMoving = true;
  // Wait takes the settings by value, since the routine runs on after this call's reference may
  // have ended.
  _cycle = StartRoutine(Wait(duration, Engine::Ref<FlyingUIIcon>(coinIcon), settings));
}

Engine::Routine FlyingUIPoolMember::Wait(float duration, Engine::Ref<FlyingUIIcon> coinIcon,
                                         FlyingUISpawnSettings settings) {
  co_await Engine::WaitSeconds{duration};
  // Cleared before the credit, so that the next OnStartMove sees a finished flight and does not
  // pay for it again.
  _isMoving = false;
  if (FlyingUIIcon* icon = coinIcon.Get()) icon->Punch();
  Credit(settings);
}

void FlyingUIPoolMember::Credit(const FlyingUISpawnSettings& settings) {
  if (settings.needMoneyChange) AddMoney(settings.moneyAddPerEach);
}

// ---- FlyingUISpawner

void FlyingUISpawner::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_flyingUIPool", _flyingUIPool);
  v.Field("_defaultSpawnSettings", _defaultSpawnSettings);
}

void FlyingUISpawner::FindSceneParts() {
  if (!_camera.Get()) _camera = Engine::Ref<Engine::Camera>(Find<Engine::Camera>());
  // The punch is looked up together with the icon, so a known icon ends the search here, even when
  // its object has no PunchAnimation.
  if (_coinIcon.Get()) return;
  FlyingUIIcon* icon = Find<FlyingUIIcon>();
  _coinIcon = Engine::Ref<FlyingUIIcon>(icon);
  _coinIconPunch = Engine::Ref<Animations::PunchAnimation>(
      icon ? icon->GetGameObject().GetComponent<Animations::PunchAnimation>() : nullptr);
}

void FlyingUISpawner::Start() { FindSceneParts(); }

void FlyingUISpawner::Awake() {
  FindSceneParts();
  // A pool placed in the scene prefills here; one already filled by other code is left alone.
  if (Pool* pool = _flyingUIPool.Get(); pool && pool->WaitingInactiveCount() == 0) pool->Init();
}

// Integer division drops the fraction: 7 icons give 25, not 25.7, and more than 180 icons give 0.
// A count of 0 or less returns 0 before the division.
float FlyingUISpawner::BunchStepAngle(int count) { return count > 0 ? static_cast<float>(180 / count) : 0.0f; }

glm::vec3 FlyingUISpawner::CoinIconPoint() const {
  FlyingUIIcon* icon = _coinIcon.Get();
  // Without an icon or its rectangle the target falls back to the screen origin, so icons still
  // fly and finish.
  if (!icon) return glm::vec3(0);
  auto* rect = icon->GetGameObject().GetComponent<Engine::RectTransform>();
  if (!rect) return glm::vec3(0);
  GetScene().Service<Engine::UiSystem>().UpdateLayout();
  return glm::vec3(rect->ScreenPivot(), 0);
}

void FlyingUISpawner::SpawnBunch(glm::vec3 screenPoint, std::function<void()> onComplete) {
  FindSceneParts();
  const auto& bunch = Core::CoreSettings::OrDefaults().defaultBunchData;
  // Static because the routine keeps a reference to the data across its waits, long after this
  // function has returned.
  static const Core::BunchFlyingUIData none;
  if (!bunch)
    Engine::Log::Error("CoreSettings.json: defaultBunchData: expected a bunch data asset, found \"" + bunch.Path() +
                       "\"; the reward is credited without flying icons");
  StartRoutine(Bunch(screenPoint, bunch ? *bunch.Get() : none, std::move(onComplete)));
}

Engine::Routine FlyingUISpawner::Bunch(glm::vec3 screenPoint, const Core::BunchFlyingUIData& data,
                                       std::function<void()> onComplete) {
  const int count = QMath::RandomInt(data.count);
  Common::QHaptic::Haptic(data.hapticDuration, data.hapticAmplitude);
  const float step = BunchStepAngle(count);
  for (int i = 0; i < count; ++i) StartRoutine(BunchIcon(screenPoint, step * static_cast<float>(i), data));
  // Each range contributes its larger end, whichever component holds it: 0.2 to 0.4 s followed by
  // 0.5 to 0.8 s waits 1.2 s. The icon routines run alongside this one and are not awaited.
  co_await Engine::WaitSeconds{std::max(data.sizeUpDuration.x, data.sizeUpDuration.y) +
                               std::max(data.afterMoveDuration.x, data.afterMoveDuration.y)};
  // An empty callback is allowed; calling an empty std::function would throw.
  if (onComplete) onComplete();
}

Engine::Routine FlyingUISpawner::BunchIcon(glm::vec3 screenPoint, float angle, const Core::BunchFlyingUIData& data) {
  Pool* pool = _flyingUIPool.Get();
  Engine::GameObject* spawned = pool ? pool->Spawn(screenPoint) : nullptr;
  if (!spawned) co_return;
  Engine::RectTransform* rect = LaidOutRect(*spawned);
  auto* member = spawned->GetComponent<PoolMember>();
  if (!rect) co_return;
  rect->SetScreenPivot(screenPoint);
  // The icon, its rectangle, its member and the pool may be destroyed during the waits below, so
  // references are kept and resolved again after each wait instead of using the raw pointers.
  Engine::Ref<Engine::GameObject> icon(*spawned);
  Engine::Ref<Engine::RectTransform> iconRect(rect);
  Engine::Ref<PoolMember> iconMember(member);
  Engine::Ref<Pool> iconPool(pool);

  // A unit vector, so the drawn distance is the full length of the pop-out: the first icon, at
  // angle 0, moves straight along x, and a distance of 80 from (500, 300) ends at (580, 300).
  const glm::vec2 direction(std::cos(angle), std::sin(angle));
  const float distance = QMath::RandomFloat(data.sizeUpAmplitude);
  const float sizeUp = QMath::RandomFloat(data.sizeUpDuration);
  const float sizeUpScale = QMath::RandomFloat(data.sizeUpScale);
  Engine::DoScale(spawned->GetTransform(), sizeUpScale, sizeUp).SetEase(Engine::Ease::InOutSine);
  MoveOnScreen(*rect, glm::vec2(screenPoint) + distance * direction, sizeUp).SetEase(Engine::Ease::InOutSine);
  co_await Engine::WaitSeconds{sizeUp};

  const float afterMove = QMath::RandomFloat(data.afterMoveDuration);
  const float afterMoveScale = QMath::RandomFloat(data.afterMoveScale);
  if (Engine::GameObject* object = icon.Get(); object && iconRect.Get()) {
    Engine::DoScale(object->GetTransform(), afterMoveScale, afterMove).SetEase(Engine::Ease::InOutSine);
    // The counter's position is read when this second leg starts, so a counter that moved during
    // the pop-out is still met; a move after this point is not followed.
    MoveOnScreen(*iconRect.Get(), glm::vec2(CoinIconPoint()), afterMove).SetEase(Engine::Ease::InOutSine);
  }
  co_await Engine::WaitSeconds{afterMove};

  // The feedback does not depend on the flying icon: if that was destroyed on the way, the counter
  // still punches and sounds.
  if (auto* punch = _coinIconPunch.Get()) punch->Restart();
  if (FlyingUIIcon* coin = _coinIcon.Get()) coin->PlayArrivalSound();
  if (Pool* owner = iconPool.Get())
    if (PoolMember* m = iconMember.Get()) owner->HideEffect(*m);
  Common::QHaptic::Haptic(data.hapticDuration, data.hapticAmplitude);
}

void FlyingUISpawner::Spawn(glm::vec3 from, int count, bool isPositionUI, const FlyingUISpawnSettings* settings) {
  for (int i = 0; i < count; ++i) Spawn(from, isPositionUI, settings);
  const float delay = Core::CoreSettings::OrDefaults().flyingUISettings.updateMoneyDbDelay;
  // Credits the full count in one go, whether or not the pool supplied that many icons. The
  // callback captures just the number, so it does not touch the spawner when it runs.
  Utilities::GameplaySugar::AfterCall(delay, [count] { AddMoney(count); });
}

void FlyingUISpawner::Spawn(glm::vec3 from, bool isPositionUI, const FlyingUISpawnSettings* settings) {
  static const FlyingUISpawnSettings fallback;
  // The caller's settings win, then the default asset, then the built-in values, which mean no
  // scatter, no offset, no money and a flight to the counter.
  const FlyingUISpawnSettings& s =
      settings ? *settings : (_defaultSpawnSettings ? *_defaultSpawnSettings.Get() : fallback);
  const auto& timings = Core::CoreSettings::OrDefaults().flyingUISettings;
  FindSceneParts();
  Pool* pool = _flyingUIPool.Get();
  Engine::GameObject* spawned = pool ? pool->Spawn(glm::vec3(0)) : nullptr;
  if (!spawned) return;
  Engine::RectTransform* rect = LaidOutRect(*spawned);
  if (!rect) return;

  if (!isPositionUI) {
    if (auto* camera = _camera.Get()) {
      // Viewport coordinates are fractions of the screen, so 0.5 across a 1920 pixel width becomes
      // 960.
      const glm::vec3 viewport = camera->WorldToViewportPoint(from);
      const glm::vec2 screen(Engine::UiScreen::Size());
      from = glm::vec3(viewport.x * screen.x, viewport.y * screen.y, viewport.z);
    }
  }
  // Size and sign are drawn separately for x and y, so an icon can land on either side of the
  // point. From x 500 with an offset of 5, a draw of 20 and sign -1 start it at 485.
  const float r1 = QMath::RandomFloat(s.amplitude);
  const int g1 = QMath::RandomSign();
  const float r2 = QMath::RandomFloat(s.amplitude);
  const int g2 = QMath::RandomSign();
  const glm::vec3 start(from.x + s.swift.x + r1 * static_cast<float>(g1),
                        from.y + s.swift.y + r2 * static_cast<float>(g2), from.z + s.swift.z);
  rect->SetScreenPivot(glm::vec2(start));

  Engine::Transform& transform = spawned->GetTransform();
  // Set before the tween is created, so the growth begins at startScale whatever scale the pooled
  // icon carried.
  transform.SetLocalScale(glm::vec3(timings.startScale));
  Engine::TweenHandle scale = Engine::DoScale(transform, timings.endScale, timings.animationsDuration);
  scale.SetEase(timings.animationEase);
  // Rain keeps x and changes y alone: a start of (485, 300) with a draw of 200 ends at (485, 500).
  const glm::vec2 end = s.isRainAnimation ? glm::vec2(start) + glm::vec2(0, QMath::RandomFloat(timings.rainAmplitude))
                                          : glm::vec2(CoinIconPoint());
  Engine::TweenHandle move = MoveOnScreen(*rect, end, timings.animationsDuration);
  move.SetEase(timings.animationEase);
  // The member waits as long as both tweens last, so the punch and credit fall at the end of the
  // flight. Without a member the icon still moves, but nothing is punched or credited on arrival.
  if (auto* member = spawned->GetComponent<FlyingUIPoolMember>())
    member->OnStartMove(scale, move, timings.animationsDuration, _coinIcon.Get(), s);
  else
    Engine::Log::Error("FlyingUISpawner: flying icon '" + spawned->Name() + "' needs a FlyingUIPoolMember");
}

} // namespace Quarn::UI
