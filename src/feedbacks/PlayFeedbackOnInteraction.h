#pragma once
// PlayFeedbackOnInteraction: plays its player when something touches its object, by
// `_interactionType`:
//   OnCollision  a collision begins (OnCollisionEnter): point = the first contact point
//   OnTrigger    a collider enters its trigger: point = the other collider's point nearest to the
//                invoker's position
//   OnOverlap    every frame the SexyOverlap on its own object (taken on the first frame) has a
//                touch: point = the touched collider's point nearest to the invoker's position.
//                No edge detection: while the touch lasts a play is asked for every frame, and the
//                player's cooldown is the brake.
// Collision and trigger contacts count only while the component is enabled and, when
// `_componentType` names a component class (a registered name, "Health"), only from objects
// carrying a component of that class or one derived from it; the overlap is not filtered.
// Each accepted contact raises Interacting(other object); then, with `canInteract`, after a delay
// drawn from `_delay` (GameplaySugar::AfterCall: 0 at once, else real seconds) it plays
// Play(owner, point, the other collider's transform), else it raises InteractCancelled.
// Nearest points and the target are read when the delayed play fires (a contact point is kept from
// the contact, which is gone by then); an invoker or other object destroyed by then means no play.
// Errors: an unknown `_componentType` fails the scene load at that field; set from code, it is one
// error line on the first frame and no contact passes the filter. Frame-loop thread only.

#include "feedbacks/FeedbackInvokerBase.h"

#include "utilities/SexyOverlap.h"

#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Quarn {

enum class InteractionType : std::int32_t { OnCollision = 0, OnTrigger = 1, OnOverlap = 2 };
std::span<const Engine::EnumEntry> EnumEntries(InteractionType);

class PlayFeedbackOnInteraction : public FeedbackInvokerBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Engine::Collision& collision) override;
  void OnTriggerEnter(Engine::Collider& other) override;

  InteractionType _interactionType = InteractionType::OnCollision;
  std::string _componentType;
  glm::vec2 _delay{0.0f};
  Engine::Ref<Utilities::SexyOverlap> _overlap;
  bool canInteract = true;

  // Raised on the frame-loop thread (collisions and triggers in the fixed step, overlaps in Update).
  Engine::Event<Engine::GameObject&> Interacting;
  Engine::Event<> InteractCancelled;

  // Whether `other` passes the `_componentType` filter.
  bool Accepts(const Engine::GameObject& other) const;

private:
  // Interacting, then the delayed play or InteractCancelled. With `contactPoint` the play uses it,
  // else the nearest point of `collider` (read when the play fires).
  void Interact(Engine::GameObject& other, Engine::Collider* collider, std::optional<glm::vec3> contactPoint);
};

} // namespace Quarn
