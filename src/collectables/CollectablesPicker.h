#pragma once
// CollectablesPicker: picks up collectables that touch it. Put it on an object with a trigger
// collider; what it can touch is the layer set-up (the picker's layer against the Pickable layer
// drops move to, see Collectable.h).
//
// When a collider enters (OnTriggerEnter, in the physics step) and the collider's own object
// carries an ICollectable that is not yet picked: the collectable is picked with this object as
// owner, Picked is raised with this object, and `feedbackOnPickup` plays with this transform as
// owner when set. Colliders on children of a collectable (its magnet range) are not its own, so
// they pick nothing. A throw from the kind's pick (a bonus whose owner has no Health) leaves the
// engine's one error line and raises nothing. Frame-loop thread only.

#include "feedbacks/FeedbackPlayer.h"

#include "core/SmartScript.h"

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"

namespace Quarn::Gameplay {

class CollectablesPicker : public Core::SmartScript {
public:
  Engine::Ref<FeedbackPlayer> feedbackOnPickup;
  Engine::Event<Engine::GameObject&> Picked;

  void OnTriggerEnter(Engine::Collider& other) override;
  void VisitFields(Engine::FieldVisitor& v) override;
};

} // namespace Quarn::Gameplay
