#pragma once
// Once-only interactors: components that react to the first qualifying object that touches them,
// by trigger entry, by collision, or either, and never again.
//
// OnceObjectInteractorBase routes the engine's contacts: a collision when InteractionType() is
// Collision or Both, a trigger entry when it is Trigger or Both, each to CheckInteraction with the
// touching object (the other collider's object). `isObjectInside` is set at the first accepted
// contact and never reset. The two variants (OnceObjectInteractor<T>, OnceMultiObjectInteractor)
// decide what is accepted and what is handed to OnInteract.
//
// When CoreSettings::objectInteractorValidation is on, a kinematic rigid body on the object is
// made non-kinematic with its three position axes frozen when the component is created, so that
// contacts with static colliders are reported (kinematic-static pairs report none).
// Contacts arrive in the physics step. Frame-loop thread only.

#include "core/SmartScript.h"

#include "engine/scene/FieldVisitor.h"

#include <cstdint>
#include <span>

namespace Quarn::Gameplay {

enum class InteractionType : std::int32_t { Trigger = 0, Collision = 1, Both = 2 };
std::span<const Engine::EnumEntry> EnumEntries(InteractionType);

class OnceObjectInteractorBase : public Core::SmartScript {
public:
  // Inside the family the member function InteractionType() hides the enumeration's name.
  using Interaction = Gameplay::InteractionType;

  bool isObjectInside = false;

  virtual Interaction InteractionType() const { return Interaction::Both; }

  void OnCollisionEnter(const Engine::Collision& collision) override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void Awake() override;

  // Applies the validation fix-up to the object's rigid body (see above).
  void ValidateRigidbody();

protected:
  virtual void CheckInteraction(Engine::GameObject& other) = 0;
};

} // namespace Quarn::Gameplay
