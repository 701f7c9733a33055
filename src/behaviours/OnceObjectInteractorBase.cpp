/*
 * Sorts physics contacts by kind and passes the touching object on to the derived class.
 * InteractionType() is asked again at each contact, so an override may change its answer over
 * time. Testing and setting `isObjectInside` is left to CheckInteraction.
 */
#include "behaviours/OnceObjectInteractorBase.h"

#include "core/CoreSettings.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace Quarn::Gameplay {

std::span<const Engine::EnumEntry> EnumEntries(Gameplay::InteractionType) {
  // The numbers have to match the values of the enumeration.
  static constexpr Engine::EnumEntry entries[] = {{0, "Trigger"}, {1, "Collision"}, {2, "Both"}};
  return entries;
}

void OnceObjectInteractorBase::OnCollisionEnter(const Engine::Collision& collision) {
  const Interaction type = InteractionType();
  if (type != Interaction::Collision && type != Interaction::Both) return;
  if (collision.gameObject) CheckInteraction(*collision.gameObject);
}

void OnceObjectInteractorBase::OnTriggerEnter(Engine::Collider& other) {
  const Interaction type = InteractionType();
  if (type != Interaction::Trigger && type != Interaction::Both) return;
  CheckInteraction(other.GetGameObject());
}

void OnceObjectInteractorBase::Awake() {
  if (Core::CoreSettings::OrDefaults().objectInteractorValidation) ValidateRigidbody();
}

void OnceObjectInteractorBase::ValidateRigidbody() {
  auto* body = Get<Engine::Rigidbody>();
  // A missing or already non-kinematic body is left untouched.
  if (!body || !body->IsKinematic()) return;
  body->SetIsKinematic(false);
  Engine::BodyFreeze freeze = body->Constraints();
  // Holds the body in place now that forces can act on it; its rotation constraints are carried
  // over unchanged.
  freeze.position = glm::bvec3(true);
  body->SetConstraints(freeze);
}

} // namespace Quarn::Gameplay
