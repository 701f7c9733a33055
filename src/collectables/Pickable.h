#pragma once
// Pickable: a loose point that whoever drops it throws away from the squad.
//   Init(origin, player): the object's Rigidbody gets one force (Force mode) of
//     (side + world up) x GameplaySettings `pickUpFlyForce`, side being world left (-x) when
//     player.x - origin.x >= 0 and world right otherwise; `timeBeforePickableActivate` seconds of
//     scaled time later ChangeLayerToPickable runs, so that a point is only collected once it
//     has landed. No Rigidbody: one error line, no push, the layer change still comes.
//   ChangeLayerToPickable(): the object moves to the layer GameplaySettings `Pickable` names.
//   OnPick(owner): what the kind does when a picker consumes it (XPPicker).
// Frame-loop thread only.

#include "core/SmartScript.h"

#include <glm/vec3.hpp>

class Pickable : public Quarn::Core::SmartScript {
public:
  virtual void Init(const glm::vec3& originPoint, const glm::vec3& playerPoint);
  virtual void OnPick(Engine::GameObject& owner) = 0;
  void ChangeLayerToPickable();
};
