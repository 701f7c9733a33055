/*
 * Flies an arrow and settles what becomes of it. The path's end calls Hit directly while the
 * target exists, and a contact reaches Hit through the trigger relay, so both arrivals are treated
 * alike. Sticking gives up the routine, the physics and the subscription; BeforeThrow restores
 * physics and scale, while only SubscribeProjectile restores the subscription.
 */
#include "ammo/ArrowProjectile.h"

#include "ammo/Head.h"
#include "combat/Health.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"

void ArrowProjectile::VisitFields(Engine::FieldVisitor& v) {
  HomingProjectile::VisitFields(v);
  v.Field("flySpeed", flySpeed);
  v.Field("explosionVFX", explosionVFX);
}

float ArrowProjectile::Advance(float deltaTime, float distance) const {
  // With flySpeed 2.5, a 0.02 s frame on a 10-unit path adds 0.02 * 2.5 / 10 = 0.005. A path of
  // length 0 returns 1 and so ends after one step, without a division by zero.
  return distance > 0 ? deltaTime * flySpeed / distance : 1.0f;
}

void ArrowProjectile::OnPathEnd() {
  if (Engine::Transform* aim = TargetTransform()) {
    Hit(*aim, GetTransform());
    return;
  }
  // The tween finishes after this call has returned, so its callback holds a Ref and does nothing
  // if the arrow is gone by then.
  const Engine::Ref<ArrowProjectile> self(*this);
  Engine::DoScale(GetTransform(), 0.0f, 2.0f).OnComplete([self] {
    if (ArrowProjectile* arrow = self.Get()) arrow->Retire();
  });
}

void ArrowProjectile::Awake() {
  HomingProjectile::Awake();
  _restScale = GetTransform().LocalScale();
}

void ArrowProjectile::BeforeThrow() {
  // A spent arrow handed out again may have shrunk away.
  GetTransform().SetLocalScale(_restScale);
  if (_leftPhysics) SetPhysicsEnabled(true);
}

void ArrowProjectile::SetPhysicsEnabled(bool enabled) {
  _leftPhysics = !enabled;
  if (auto* body = rb.Get()) body->SetEnabled(enabled);
  for (Engine::Collider* collider : GetComponents<Engine::Collider>()) collider->SetEnabled(enabled);
  if (auto* relay = triggerEnterRelay.Get()) relay->SetEnabled(enabled);
}

void ArrowProjectile::Hit(Engine::Transform& other, Engine::Transform&) {
  // Cleared first, so StuckIn() stays null unless this very hit ends in a head.
  _stuckIn.Reset();
  auto* health = HealthOf(other);
  if (health) DamageHealth(*health, true);
  Head* head = health ? other.GetGameObject().GetComponentInChildren<Head>() : nullptr;
  if (!head) {
    Retire();
    return;
  }
  // Stuck: the path must not move it on, nor its end hit the victim a second time.
  StopHoming();
  if (auto* body = rb.Get()) {
    body->SetVelocity(glm::vec3(0));
    body->SetIsKinematic(true);
  }
  SetPhysicsEnabled(false);
  GetTransform().SetParent(&head->GetTransform(), true);
  UnsubscribeProjectile();
  _stuckIn = Engine::Ref<Engine::GameObject>(&head->GetGameObject());
}
