#pragma once
// HealthSugar: kills whatever Health it finds on an object (or, when asked, under or above it),
// and destroys objects that have none.
//
// Kill(target, killer, delay, searchHierarchy): the Health on `target`; with `searchHierarchy`
// also the first one among its children, then among its parents. Found: after `delay` seconds of
// real time (AfterCall: 0 acts at once) it takes damage equal to its MaxPoints from `killer` with
// the alternate death effect; the call is dropped if the health is gone by then. None found: the
// target is destroyed after `delay` seconds (the scene's deferred destroy, scaled time).
// KillSelf(target, delay, searchHierarchy): Kill with the target as its own killer.
// Frame-loop thread only.

namespace Engine {
class GameObject;
}

namespace Quarn::Utilities {

class HealthSugar {
public:
  static void Kill(Engine::GameObject& target, Engine::GameObject* killer, float delay = 0.0f,
                   bool searchHierarchy = false);
  static void KillSelf(Engine::GameObject& target, float delay = 0.0f, bool searchHierarchy = false);
};

} // namespace Quarn::Utilities
