/*
 * Tweens and routines live in two separate maps, so one id may name a tween and a routine at once.
 * Both Run overloads end the old entry first and then overwrite it, while the stop methods leave
 * the entry for the getters to return.
 */
#include "core/RoutineResolver.h"

#include "core/CommonGameplayFacade.h"

namespace Quarn::Core {

namespace {
FacadeSlot<RoutineResolver> routineResolver;
} // namespace

RoutineResolver* CommonGameplayFacade::_routineResolver() {
  // The lookup gives null when the scene has no resolver and runtime creation is off.
  return routineResolver.GetOr([] { return LazySugar::FindLazy<RoutineResolver>(); });
}

void RoutineResolver::Run(const Engine::TweenHandle& tween, const std::string& id) {
  if (auto found = _tweens.find(id); found != _tweens.end()) {
    // The old tween is killed before the new one is stored, so passing the handle already held
    // under this id would kill the very tween about to be played.
    found->second.Pause();
    found->second.Kill(false);
  }
  _tweens[id] = tween;
  tween.Play();
}

Engine::RoutineHandle RoutineResolver::Run(Engine::Routine routine, const std::string& id) {
  // The Component:: prefix is needed because this class's own StopRoutine, which takes an id,
  // hides the base one taking a handle.
  if (auto found = _routines.find(id); found != _routines.end()) Component::StopRoutine(found->second);
  const Engine::RoutineHandle handle = StartRoutine(std::move(routine));
  _routines[id] = handle;
  return handle;
}

std::optional<Engine::TweenHandle> RoutineResolver::GetTween(const std::string& id) const {
  if (auto found = _tweens.find(id); found != _tweens.end()) return found->second;
  return std::nullopt;
}

std::optional<Engine::RoutineHandle> RoutineResolver::GetRoutine(const std::string& id) const {
  if (auto found = _routines.find(id); found != _routines.end()) return found->second;
  return std::nullopt;
}

bool RoutineResolver::IsTweenPlaying(const std::string& id) const {
  auto found = _tweens.find(id);
  return found != _tweens.end() && found->second.IsPlaying();
}

void RoutineResolver::StopTween(const std::string& id) {
  if (auto found = _tweens.find(id); found != _tweens.end()) {
    found->second.Pause();
    found->second.Kill(false);
  }
}

void RoutineResolver::StopRoutine(const std::string& id) {
  if (auto found = _routines.find(id); found != _routines.end()) Component::StopRoutine(found->second);
}

} // namespace Quarn::Core
