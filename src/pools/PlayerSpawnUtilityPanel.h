#pragma once
// PlayerSpawnUtilityPanel: an editing aid. `_currentSpawn` names a spot of the scene; OnValidate()
// (what a level tool calls after changing the field) moves the scene's Player (core/Unit.h) to
// that spot's position. Without a spot or a Player it does nothing. Nothing runs during play.
// Frame-loop thread only.

#include "core/SmartScript.h"

#include "engine/scene/Ref.h"

namespace Quarn::Gameplay {

class PlayerSpawnUtilityPanel : public Core::SmartScript {
public:
  void SetCurrentSpawn(Engine::GameObject* spot) { _currentSpawn = Engine::Ref<Engine::GameObject>(spot); }
  void OnValidate();

  void VisitFields(Engine::FieldVisitor& v) override;

private:
  Engine::Ref<Engine::GameObject> _currentSpawn;
};

} // namespace Quarn::Gameplay
