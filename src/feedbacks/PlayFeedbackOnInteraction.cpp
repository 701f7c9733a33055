/*
 * Funnels three kinds of contact into one delayed feedback play. The physics callbacks and Update
 * each act only in their own mode and end in Interact, which raises the events and schedules the
 * play. Accepts filters the two physics paths by component class. Start resolves the overlap
 * component, which Update then polls.
 */
#include "feedbacks/PlayFeedbackOnInteraction.h"

#include "utilities/GameplaySugar.h"
#include "utilities/QMath.h"

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/scene/ComponentRegistry.h"

#include <array>

namespace Quarn {

std::span<const Engine::EnumEntry> EnumEntries(InteractionType) {
  static constexpr std::array<Engine::EnumEntry, 3> entries{{{0, "OnCollision"}, {1, "OnTrigger"}, {2, "OnOverlap"}}};
  return entries;
}

void PlayFeedbackOnInteraction::VisitFields(Engine::FieldVisitor& v) {
  FeedbackInvokerBase::VisitFields(v);
  v.Field("_interactionType", _interactionType);
  v.Field("_componentType", _componentType);
  // An empty name skips the check because it means no filter. Rejecting here stops a misspelt
  // class at load instead of leaving a filter that matches nothing.
  if (!_componentType.empty() && !Engine::ComponentRegistry::Has(_componentType))
    v.Reject("_componentType", "the class name of a component (or nothing, for any object) on '" + Name() + "'");
  v.Field("_delay", _delay);
  v.Field("_overlap", _overlap);
  v.Field("canInteract", canInteract);
}

void PlayFeedbackOnInteraction::Start() {
  // Repeats the load check for a name assigned from code, which never went through VisitFields.
  if (!_componentType.empty() && !Engine::ComponentRegistry::Has(_componentType))
    Engine::Log::Error("PlayFeedbackOnInteraction on '" + Name() + "': _componentType \"" + _componentType +
                       "\" is no component class");
  // In overlap mode the object's own component replaces whatever _overlap was loaded with.
  if (_interactionType == InteractionType::OnOverlap)
    _overlap = Engine::Ref<Utilities::SexyOverlap>(Get<Utilities::SexyOverlap>());
}

bool PlayFeedbackOnInteraction::Accepts(const Engine::GameObject& other) const {
  if (_componentType.empty()) return true;
  // One match is enough. Components awaiting destruction do not count, so an object whose Health
  // is being removed no longer passes a "Health" filter.
  for (const auto& component : other.Components())
    if (!component->IsDestroyPending() && Engine::ComponentRegistry::IsA(*component, _componentType)) return true;
  return false;
}

void PlayFeedbackOnInteraction::OnCollisionEnter(const Engine::Collision& collision) {
  if (_interactionType != InteractionType::OnCollision || !IsEnabled() || !collision.gameObject) return;
  if (!Accepts(*collision.gameObject)) return;
  // Stays empty when the collision reports no contacts; the play then falls back to the collider's
  // nearest point.
  std::optional<glm::vec3> point;
  if (!collision.contacts.empty()) point = collision.contacts.front().point;
  Interact(*collision.gameObject, collision.collider, point);
}

void PlayFeedbackOnInteraction::OnTriggerEnter(Engine::Collider& other) {
  if (_interactionType != InteractionType::OnTrigger || !IsEnabled()) return;
  if (!Accepts(other.GetGameObject())) return;
  Interact(other.GetGameObject(), &other, std::nullopt);
}

void PlayFeedbackOnInteraction::Update() {
  if (_interactionType != InteractionType::OnOverlap) return;
  const Utilities::SexyOverlap* overlap = _overlap.Get();
  if (!overlap || !overlap->HasTouch()) return;
  Engine::Collider* touched = overlap->Touched();
  if (!touched) return;
  Interact(touched->GetGameObject(), touched, std::nullopt);
}

void PlayFeedbackOnInteraction::Interact(Engine::GameObject& other, Engine::Collider* collider,
                                         std::optional<glm::vec3> contactPoint) {
  // Raised before canInteract is read, so a listener can still allow or cancel this very contact.
  Interacting.Invoke(other);
  if (!canInteract) {
    InteractCancelled.Invoke();
    return;
  }
  // Refs, because each of the three may be destroyed during the delay.
  const Engine::Ref<PlayFeedbackOnInteraction> self(this);
  const Engine::Ref<Engine::GameObject> target(&other);
  const Engine::Ref<Engine::Collider> touched(collider);
  Utilities::GameplaySugar::AfterCall(
      Utilities::QMath::RandomFloat(_delay),
      [self, target, touched, contactPoint] {
        PlayFeedbackOnInteraction* invoker = self.Get();
        Engine::GameObject* object = target.Get();
        if (!invoker || !object) return;
        const glm::vec3 from = invoker->GetTransform().Position();
        // The object's own position is the last resort, used when there is neither a contact point
        // nor a living collider.
        glm::vec3 point = object->GetTransform().Position();
        if (contactPoint)
          point = *contactPoint;
        else if (const Engine::Collider* shape = touched.Get())
          point = shape->ClosestPoint(from);
        if (FeedbackPlayer* player = invoker->Trigger())
          player->Play(&invoker->GetTransform(), point, &object->GetTransform());
      },
      [self] { return self.Get() != nullptr; });
}

} // namespace Quarn
