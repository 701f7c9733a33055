#pragma once
// Pickable: a loose point dropped by whoever calls Init(origin, player): it jumps away from the
// squad and only becomes collectable once ChangeLayerToPickable has moved it to the
// GameplaySettings `Pickable` layer, `timeBeforePickableActivate` seconds later.
// Frame-loop thread only.

#include "core/SmartScript.h"

#include <glm/vec3.hpp>

class Pickable : public Quarn::Core::SmartScript {
public:
  virtual void Init(const glm::vec3& originPoint, const glm::vec3& playerPoint);
  virtual void OnPick(Engine::GameObject& owner) = 0;
  void ChangeLayerToPickable();
};
