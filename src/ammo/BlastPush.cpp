/*
 * Finds the colliders around Position that match the mask and gives the dynamic rigid body behind
 * each an impulse. The fixed buffer limits one blast to 32 colliders.
 */
#include "ammo/BlastPush.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldVisitor.h"

#include <algorithm>
#include <array>
#include <vector>

void CombatBlastPush::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("_force", _force);
  v.Field("_radius", _radius);
  v.Field("_upwards", _upwards);
  v.Field("_mask", _mask);
}

void CombatBlastPush::Play() {
  std::array<Engine::Ref<Engine::Collider>, 32> touched;
  const int found = Engine::Physics::OverlapSphere(Position, _radius, touched, _mask);
  std::vector<Engine::Rigidbody*> pushed;
  for (int i = 0; i < found; ++i) {
    Engine::Collider* collider = touched[static_cast<std::size_t>(i)].Get();
    Engine::Rigidbody* body = collider ? collider->AttachedRigidbody() : nullptr;
    // The query reports colliders, not bodies: a body with three colliders in range turns up three
    // times, and this search lets only the first through, so the force is not tripled.
    if (!body || body->IsKinematic() || std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
    pushed.push_back(body);
    body->AddExplosionForce(_force, Position, _radius, _upwards, Engine::ForceMode::Impulse);
  }
}
