/*
 * Keeps its object near the squad by moving it in whole grid steps. Every few frames Update feeds
 * the formation's position to SnapCalculate and sets the result, which stays the same until the
 * formation enters another cell.
 */
#include "fields/SurfaceGenerator.h"

#include "squad/FormationComponent.h"
#include "squad/SquadComponent.h"

#include "core/CommonGameplayFacade.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

#include <cmath>

void SurfaceGenerator::VisitFields(Engine::FieldVisitor& v) {
  v.Field("surfaceTemplate", surfaceTemplate);
  v.Field("Grid", Grid);
  if (!(Grid.x > 0 && Grid.z > 0)) v.Reject("Grid", "a grid above 0 on x and z");
  v.Field("checkFrames", checkFrames);
  if (checkFrames < 1) v.Reject("checkFrames", "a frame count of 1 or more");
}

glm::vec3 SurfaceGenerator::SnapCalculate(const glm::vec3& playerPos) const {
  // With a grid of 40, x = 95 leaves 15 and snaps to 80, while x = -50 leaves -10 and snaps to
  // -40. The cell around zero therefore reaches from -40 to 40, twice the width of the others.
  return {playerPos.x - std::fmod(playerPos.x, Grid.x), 0.0f, playerPos.z - std::fmod(playerPos.z, Grid.z)};
}

void SurfaceGenerator::Update() {
  const auto frames = static_cast<std::uint64_t>(checkFrames < 1 ? 1 : checkFrames);
  if (Engine::Time::FrameCount() % frames != 0) return;
  const SquadComponent* squad = Quarn::Core::CommonGameplayFacade::_squad();
  const FormationComponent* formation = squad ? squad->_formation.Get() : nullptr;
  if (!formation) return;
  GetTransform().SetPosition(SnapCalculate(formation->GetTransform().Position()));
}
