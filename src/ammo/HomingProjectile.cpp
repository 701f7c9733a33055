/*
 * Chooses between a straight physics throw and a scripted path, and runs that path as a routine.
 * ThrowProjectile() calls BeforeThrow() first, then starts Homing(), which writes the transform
 * each frame and hands over to the derived class through AimOffset(), Advance() and OnPathEnd().
 */
#include "ammo/HomingProjectile.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

#include <algorithm>

#include <glm/geometric.hpp>

HomingProjectile::HomingProjectile() : PositionCurve(Engine::Curve::Linear(0, 0, 1, 1)) {}

void HomingProjectile::VisitFields(Engine::FieldVisitor& v) {
  Projectile::VisitFields(v);
  v.Field("flyDistance", flyDistance);
  v.Field("PositionCurve", PositionCurve);
  v.Field("NoiseCurve", NoiseCurve);
  v.Field("LookTargetPointCurve", LookTargetPointCurve);
  v.Field("yOffset", yOffset);
  v.Field("MinNoise", MinNoise);
  v.Field("MaxNoise", MaxNoise);
}

bool HomingProjectile::IsHoming() const {
  Engine::Runtime* runtime = Engine::Runtime::Current();
  // The handle is not cleared when a path ends by itself, so a set handle alone does not prove
  // that the routine still runs.
  return HomingRoutine && runtime && runtime->Routines().IsRunning(HomingRoutine);
}

void HomingProjectile::StopHoming() {
  if (HomingRoutine) StopRoutine(HomingRoutine);
  HomingRoutine = {};
}

void HomingProjectile::ThrowProjectile() {
  BeforeThrow();
  Engine::Transform* aim = TargetTransform();
  if (!aim || glm::distance(GetTransform().Position(), aim->Position()) <= flyDistance) {
    Projectile::ThrowProjectile();
    return;
  }
  StopHoming();
  HomingRoutine = StartRoutine(Homing());
}

Engine::Routine HomingProjectile::Homing() {
  Engine::Transform& own = GetTransform();
  const glm::vec3 start = own.Position();
  // The path keeps its own copy of the reference, so giving the projectile another target does not
  // redirect a running path.
  const Engine::Ref<Engine::GameObject> aimAt = target;
  glm::vec3 final(0);
  float time = 0;
  const float distance = aimAt.Get() ? glm::distance(start, aimAt.Get()->GetTransform().Position()) : 0.0f;
  // A kinematic body is not moved by forces or gravity, which would otherwise work against the
  // positions set below.
  if (auto* body = rb.Get()) body->SetIsKinematic(true);

  while (time < 1) {
    if (Engine::GameObject* object = aimAt.Get()) final = object->GetTransform().Position() + AimOffset();
    const float p = std::clamp(PositionCurve.Evaluate(time), 0.0f, 1.0f);
    const float n = NoiseCurve.Evaluate(time);
    // With start x 0, final x 12 and p 0.25, x becomes 3; a noise value of 0.1 over a distance of
    // 12 lifts the projectile by 1.2. The distance stays as measured at the throw, even if the
    // target moves.
    own.SetPosition(start + (final - start) * p + glm::vec3(0, n * distance, 0));
    const glm::vec3 look =
        final + glm::vec3(0, 1, 0) * LookTargetPointCurve.Evaluate(time) * glm::distance(start, final);
    // A look point on top of the projectile gives no direction to turn to.
    if (glm::distance(look, own.Position()) > 1e-5f) own.LookAt(look);
    time += Advance(Engine::Time::DeltaTime(), distance);
    // The wait comes after time has grown, so OnPathEnd() runs one frame after the last position
    // was set.
    co_await Engine::NextFrame{};
  }
  OnPathEnd();
}
