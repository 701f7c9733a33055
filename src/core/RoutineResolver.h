#pragma once
// RoutineResolver: keeps at most one running tween and one running routine per text key, so that
// starting "the camera zoom" again replaces the previous one instead of fighting it. Reached
// through CommonGameplayFacade::_routineResolver() (created at run time when the scene lacks one).
//
// Routines run on this component (they stop when its object is deactivated or destroyed).
// Stopping leaves the entry in place: GetTween/GetRoutine still answer with the stopped one (a
// killed tween's handle reads absent). Frame-loop thread only.

#include "core/ILazy.h"
#include "core/SmartScript.h"

#include "engine/scene/Routine.h"
#include "engine/tween/TweenHandle.h"

#include <map>
#include <optional>
#include <string>

namespace Quarn::Core {

class RoutineResolver : public SmartScript, public ILazy {
public:
  // Pauses and kills (without completing) the tween stored under `id`, stores `tween` there and
  // plays it.
  void Run(const Engine::TweenHandle& tween, const std::string& id);
  // Stops the routine stored under `id`, starts `routine` on this component and stores it.
  Engine::RoutineHandle Run(Engine::Routine routine, const std::string& id);

  // The stored entry, or nothing.
  std::optional<Engine::TweenHandle> GetTween(const std::string& id) const;
  std::optional<Engine::RoutineHandle> GetRoutine(const std::string& id) const;
  // False when nothing is stored under `id`, else whether the stored tween is playing.
  bool IsTweenPlaying(const std::string& id) const;
  // Pause and kill the stored tween / stop the stored routine; the entry stays. Unknown ids: nothing.
  void StopTween(const std::string& id);
  void StopRoutine(const std::string& id);

private:
  std::map<std::string, Engine::TweenHandle, std::less<>> _tweens;
  std::map<std::string, Engine::RoutineHandle, std::less<>> _routines;
};

} // namespace Quarn::Core
