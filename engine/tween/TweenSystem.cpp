/*
 * Forwards the runtime's frame phases to the tween manager it owns, and makes that manager current
 * for as long as the system lives.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/scene/Time.h"

namespace Engine {

// _manager is declared first, so it is already constructed when _previous reads Current().
TweenSystem::TweenSystem() : _previous(TweenManager::Current()) { TweenManager::SetCurrent(&_manager); }

TweenSystem::~TweenSystem() {
  // Leaves Current() alone if another manager has taken over since.
  if (TweenManager::Current() == &_manager) TweenManager::SetCurrent(_previous);
}

TweenSystem& TweenSystem::Install(Runtime& runtime) {
  if (TweenSystem* existing = runtime.FindSystem<TweenSystem>()) return *existing;
  return runtime.AddSystem<TweenSystem>();
}

void TweenSystem::FixedStep(Scene&, float dt) { _manager.Update(TweenUpdateType::Fixed, dt, dt); }

void TweenSystem::Update(Scene&) {
  _manager.Update(TweenUpdateType::Normal, Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void TweenSystem::LateUpdate(Scene&) {
  _manager.Update(TweenUpdateType::Late, Time::DeltaTime(), Time::UnscaledDeltaTime());
}

} // namespace Engine
