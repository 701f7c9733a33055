/*
 * Teleports the scene's player to the referenced spot, fetching both afresh on each OnValidate
 * call; just the position is written, so the player keeps its own rotation.
 */
#include "pools/PlayerSpawnUtilityPanel.h"

#include "core/CommonGameplayFacade.h"
#include "core/Unit.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"

namespace Quarn::Gameplay {

void PlayerSpawnUtilityPanel::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("_currentSpawn", _currentSpawn);
}

void PlayerSpawnUtilityPanel::OnValidate() {
  const Engine::GameObject* spot = _currentSpawn.Get();
  Core::Player* player = Core::CommonGameplayFacade::_player();
  if (spot && player) player->GetTransform().SetPosition(spot->GetTransform().Position());
}

} // namespace Quarn::Gameplay
