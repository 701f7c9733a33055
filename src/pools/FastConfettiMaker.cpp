/*
 * Runs one coroutine that keeps taking pooled effects and scattering them around the maker. Start
 * launches it the first time and OnEnable each later time, while OnDisable stops it through the
 * handle in _stream. Every pass looks the hub up again, so no pointer to it is kept across the
 * wait.
 */
#include "pools/FastConfettiMaker.h"

#include "pools/PoolHub.h"

#include "utilities/QMath.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Quarn::Gameplay {

void FastConfettiMaker::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("vfx", vfx);
  v.Field("_spawnDelay", _spawnDelay);
  v.Field("_spawnRange", _spawnRange);
  if (!vfx.IsSet()) v.Reject("vfx", "a pool type");
  // Written as a negated comparison so that NaN, which fails every ordering test, is rejected too.
  if (!(_spawnDelay >= 0)) v.Reject("_spawnDelay", "a delay of 0 seconds or more");
  if (!(_spawnRange >= 0)) v.Reject("_spawnRange", "a range of 0 or more");
}

void FastConfettiMaker::Start() {
  _started = true;
  _stream = StartRoutine(Stream());
}

void FastConfettiMaker::OnEnable() {
  // An enable before Start is skipped; otherwise Start would launch a second stream and overwrite
  // the handle to the first.
  if (_started) _stream = StartRoutine(Stream());
}

void FastConfettiMaker::OnDisable() { StopRoutine(_stream); }

PoolHub* FastConfettiMaker::Hub() {
  if (PoolHub* hub = Core::CommonGameplayFacade::_poolHub()) return hub;
  // Awake stores it as the scene's hub.
  return &GetScene().CreateObject("PoolHub").AddComponent<PoolHub>();
}

Engine::Routine FastConfettiMaker::Stream() {
  if (!vfx.Get()) {
    Engine::Log::Error("FastConfettiMaker '" + Name() + "': the pool type '" + vfx.Path() +
                       "' (vfx) is not loaded; no confetti");
    co_return;
  }
  while (IsEnabled()) {
    using Utilities::QMath;
    const glm::vec3 offset(QMath::RandomByAmplitude(_spawnRange), QMath::RandomByAmplitude(_spawnRange),
                           QMath::RandomByAmplitude(_spawnRange));
    if (Hub()->Spawn(vfx, GetTransform().Position() + offset)) ++_spawned;
    co_await Engine::WaitSeconds{_spawnDelay};
  }
}

} // namespace Quarn::Gameplay
