#pragma once
// Flying reward icons: coin icons that fly across the screen into the money counter.
//
// FlyingUISpawner, one per scene (CommonGameplayFacade::_flyingSpawner(), a scene search), drives
// two kinds of flight. Positions are screen pixels (bottom-left origin, as RectTransform's
// ScreenPivot), so the icons, the start points and the counter's icon share one space.
//   SpawnBunch(point, onComplete)  a fan of CoreSettings::defaultBunchData's icons pops out
//       around `point`, grows, then flies into the counter's icon; each arrival restarts the
//       icon's PunchAnimation, returns the flying icon to its pool and vibrates (QHaptic's rate
//       limit applies). onComplete runs once the longest possible bunch is done (the larger ends
//       of sizeUpDuration and afterMoveDuration, in game time), even if the drawn ones were
//       shorter. The bunch changes no money: the caller credits it. Returns at once.
//   Spawn(from, count, isPositionUI, settings)  `count` single icons, then
//       flyingUISettings.updateMoneyDbDelay seconds later (0: at once) adds `count` to Money.
//   Spawn(from, isPositionUI, settings)  one single icon; `from` is a world point projected with
//       the scene's camera unless isPositionUI; null settings mean `_defaultSpawnSettings`. With
//       settings.needMoneyChange the icon adds moneyAddPerEach to Money when it arrives.
// Single icons are not returned to the pool here: the pool type's lifetime does that.
//
// The icons come from `_flyingUIPool` (a Pool under the UI canvas whose template carries a
// RectTransform and a FlyingUIPoolMember). The counter's icon (a FlyingUIIcon, with a
// PunchAnimation on its object) and the camera are found by scene search when the spawner is
// created (Awake), and again on its first frame and at a spawn while missing (an icon created
// later in the same scene load). A bunch's flights are owned by the spawner: they stop with its object, so a
// scene change ends them (the claim that started one credits what is owed on its own).
// Frame-loop thread only.

#include "core/BunchFlyingUIData.h"
#include "core/CommonGameplayFacade.h"
#include "core/SmartScript.h"

#include "pools/Pool.h"
#include "pools/PoolMember.h"

#include "engine/scene/AssetRef.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/tween/TweenHandle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>

namespace Engine {
class Camera;
class RectTransform;
} // namespace Engine

namespace Quarn::Animations {
class PunchAnimation;
}

namespace Quarn::UI {

// Data asset (data/assets/flying/<name>.json) of single-icon flights.
struct FlyingUISpawnSettings {
  glm::vec2 amplitude{0};  // random scatter of the start on x and y, each with a random sign
  glm::vec3 swift{0};      // constant offset of the start
  int moneyAddPerEach = 1; // money one arriving icon adds (with needMoneyChange)
  bool needMoneyChange = false;
  bool isRainAnimation = false; // rise by a random height (rainAmplitude) instead of flying in

  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("amplitude", amplitude);
    v.Field("swift", swift);
    v.Field("moneyAddPerEach", moneyAddPerEach);
    v.Field("needMoneyChange", needMoneyChange);
    v.Field("isRainAnimation", isRainAnimation);
  }
};

// The money counter's icon. Punch() kills its previous punch, puts its local scale back to the
// one it had when created and punches it with the shared UI punch. Every arrival (Punch, and a
// bunch icon's) plays the clip of the AudioSource on its object once, when it has one.
class FlyingUIIcon : public Core::SmartScript {
public:
  void Awake() override;
  void Punch();
  void PlayArrivalSound();
  glm::vec3 OriginalScale() const { return _originalScale; }

private:
  Engine::TweenHandle _punch;
  glm::vec3 _originalScale{1};
};

// A pooled flying icon. OnStartMove keeps the tweens of its current single flight and waits
// `duration` seconds (game time) before punching the counter's icon and, with
// settings.needMoneyChange, adding settings.moneyAddPerEach to Money. Handed out again while still
// flying (a pool too small), it logs "You should increase number of ui coins in pool", kills the
// old flight and credits it at once.
class FlyingUIPoolMember : public PoolMember {
public:
  void OnStartMove(Engine::TweenHandle scale, Engine::TweenHandle move, float duration, FlyingUIIcon* coinIcon,
                   const FlyingUISpawnSettings& settings);
  bool IsMoving() const { return _isMoving; }

private:
  Engine::Routine Wait(float duration, Engine::Ref<FlyingUIIcon> coinIcon, FlyingUISpawnSettings settings);
  static void Credit(const FlyingUISpawnSettings& settings);

  bool _isMoving = false;
  Engine::RoutineHandle _cycle;
  Engine::TweenHandle _scale;
  Engine::TweenHandle _move;
  FlyingUISpawnSettings _settings; // of the flight under way, credited if it is cut short
};

class FlyingUISpawner : public Core::SmartScript {
public:
  void Awake() override;
  void Start() override;
  void VisitFields(Engine::FieldVisitor& v) override;

  // The pool the icons come from, for spawners built in code (scene files set `_flyingUIPool`).
  void SetFlyingUIPool(Pool* pool) { _flyingUIPool = Engine::Ref<Pool>(pool); }

  void SpawnBunch(glm::vec3 screenPoint, std::function<void()> onComplete);
  void Spawn(glm::vec3 from, int count, bool isPositionUI, const FlyingUISpawnSettings* settings = nullptr);
  void Spawn(glm::vec3 from, bool isPositionUI, const FlyingUISpawnSettings* settings = nullptr);

  // The directions of a bunch of n icons: angle (180 / n in integers) * i, taken in radians.
  static float BunchStepAngle(int count);
  // The counter's icon found when created (null when the scene has none).
  FlyingUIIcon* CoinIcon() const { return _coinIcon.Get(); }

private:
  Engine::Routine Bunch(glm::vec3 screenPoint, const Core::BunchFlyingUIData& data, std::function<void()> onComplete);
  Engine::Routine BunchIcon(glm::vec3 screenPoint, float angle, const Core::BunchFlyingUIData& data);
  glm::vec3 CoinIconPoint() const;
  // The camera and the counter's icon, searched while not found yet (creation, first frame, a spawn).
  void FindSceneParts();

  Engine::Ref<Pool> _flyingUIPool;
  Engine::AssetRef<FlyingUISpawnSettings> _defaultSpawnSettings;
  Engine::Ref<Engine::Camera> _camera;
  Engine::Ref<FlyingUIIcon> _coinIcon;
  Engine::Ref<Animations::PunchAnimation> _coinIconPunch;
};

} // namespace Quarn::UI

namespace Quarn::Core::CommonGameplayFacade {
// The scene's first active FlyingUISpawner, or null (ui/FlyingUISpawner.cpp).
UI::FlyingUISpawner* _flyingSpawner();
} // namespace Quarn::Core::CommonGameplayFacade
