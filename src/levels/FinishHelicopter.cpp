/*
 * Runs the extraction as a coroutine started by the won state. Each linear move is a tween whose
 * handle is polled until it is inactive, so the moves follow one another, while the opening turn
 * overlaps the landing. The squad member is held through a Ref and looked up again after a wait,
 * since it may be gone by then.
 */
#include "levels/FinishHelicopter.h"

#include "squad/SquadComponent.h"
#include "squad/SquadMember.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <glm/gtc/quaternion.hpp>

namespace {

// The world rotation whose forward (+z) points along `direction`, with y up.
glm::quat LookRotation(const glm::vec3& direction) {
  const glm::vec3 forward = glm::normalize(direction);
  glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), forward);
  // A direction along world up makes the first cross product vanish, and normalizing that would
  // give NaN; world z then supplies the right axis.
  if (glm::dot(right, right) < 1e-12f) right = glm::cross(glm::vec3(0, 0, 1), forward);
  right = glm::normalize(right);
  return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

Engine::TweenHandle LinearMove(Engine::Transform& transform, const glm::vec3& to) {
  Engine::TweenHandle move = Engine::DoMove(transform, to, FinishHelicopter::kStepSeconds);
  move.SetEase(Engine::Ease::Linear);
  return move;
}

} // namespace

void FinishHelicopter::VisitFields(Engine::FieldVisitor& v) {
  v.Field("climbPosition", climbPosition);
  v.Field("landOffset", landOffset);
}

const Engine::Transform& FinishHelicopter::ClimpPosition() const {
  if (const Engine::GameObject* seat = climbPosition.Get()) return seat->GetTransform();
  return GetTransform();
}

void FinishHelicopter::OnGameWin() { StartRoutine(Extract()); }

Engine::Routine FinishHelicopter::Extract() {
  Engine::Transform& transform = GetTransform();
  const glm::vec3 back(0, 0, -1);

  Engine::Ref<Engine::GameObject> owner(GetGameObject());
  Engine::Tweens::To<glm::quat>([&transform] { return transform.Rotation(); },
                                [&transform](const glm::quat& q) { transform.SetRotation(q); },
                                LookRotation(back * kLookDistance), kStepSeconds)
      .SetTarget(&transform)
      .SetAlive([owner] { return owner.IsAlive(); });

  SquadComponent* squad = Quarn::Core::CommonGameplayFacade::_squad();
  SquadMember* first = squad ? squad->FirstSquadMember() : nullptr;
  // The turn has already been started here, so without a member the helicopter still turns but
  // does not move.
  if (!first) co_return;
  Engine::Ref<SquadMember> member(first);

  // The landing point is computed once, so a member walking on during the move is not followed.
  Engine::TweenHandle land = LinearMove(transform, first->GetTransform().Position() + landOffset);
  Engine::WaitUntil landed{[land] { return !land.IsActive(); }};
  co_await landed;

  SquadMember* boarding = member.Get();
  if (!boarding) co_return;
  boarding->GetInHelicopter(transform, ClimpPosition());

  co_await Engine::WaitSeconds{kStepSeconds};

  // With the member at (1, 0, 3) the rise ends at (1, 5, -2) and the last move at (1, 5, -7). If
  // the member is gone, the helicopter's own position is the base.
  glm::vec3 climb = transform.Position();
  if (SquadMember* aboard = member.Get()) climb = aboard->GetTransform().Position();
  Engine::TweenHandle rise = LinearMove(transform, climb + back * kFlyOffBack + glm::vec3(0, kFlyOffUp, 0));
  Engine::WaitUntil risen{[rise] { return !rise.IsActive(); }};
  co_await risen;

  Engine::TweenHandle away = LinearMove(transform, transform.Position() + back * kFlyOffBack);
  Engine::WaitUntil gone{[away] { return !away.IsActive(); }};
  co_await gone;
}
