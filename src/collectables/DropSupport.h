#pragma once
// What every drop does, for Collectable::Init and Pickable::Init: push the object's Rigidbody once
// and, GameplaySettings `timeBeforePickableActivate` seconds of scaled time later, move it to the
// layer GameplaySettings `Pickable` names. Frame-loop thread only.

#include <glm/vec3.hpp>

#include <functional>

namespace Engine {
class Component;
}

namespace Quarn::Gameplay::DropSupport {

// The layer GameplaySettings `Pickable` names, or -1 when the settings are missing or no layer has
// that name (one error line per name that fails, naming the field and what it holds).
int PickableLayer();

// Adds `force` (Force mode) to the Rigidbody on `drop`'s object. Without one: one error line
// naming the object and its class, and nothing else.
void Push(const Engine::Component& drop, const glm::vec3& force);

// Calls `activate` after `timeBeforePickableActivate` seconds of scaled time (at once for 0 or
// less), unless `drop` is gone by then. Without settings nothing is scheduled.
void AfterPickableDelay(const Engine::Component& drop, std::function<void()> activate);

} // namespace Quarn::Gameplay::DropSupport
