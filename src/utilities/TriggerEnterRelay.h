#pragma once
// TriggerEnterRelay: turns the engine's trigger-entry report on its object into the event OnEnter,
// so that the component that cares about the contact need not sit beside the collider.
//
// OnEnter(entering, relay) is invoked during the physics step with the transform of the collider
// that entered and the relay's own transform (so one callback can serve several relays). Callbacks
// run in subscription order; a callback subscribed twice runs twice, and one Unsubscribe removes
// one of its subscriptions. Leaving or staying inside the trigger is not reported. The relay never
// clears its list. Frame-loop thread only.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Quarn::Utilities {

class TriggerEnterRelay : public Engine::Component {
public:
  Engine::Event<Engine::Transform&, Engine::Transform&> OnEnter;

  void OnTriggerEnter(Engine::Collider& other) override;
};

} // namespace Quarn::Utilities
