#pragma once
// FeedbackBase: one small presentation action (a sound, a particle burst, a scale punch...) run by
// a FeedbackPlayer. Gameplay code never plays a feedback directly: it plays the player, which first
// writes the event's context into every feedback of its list and then calls Play() on the enabled
// ones.
//
// Context (written by the player before each run, read by the kinds; never edited in data):
//   Position   the point of the event, as a rule a world point
//   Owner      the object that raised the event (the damaged object, the exploding projectile)
//   Target     the other party (the attacker, the touched object)
//   AudioClip  a clip handed over with the event (a shot sound)
// A field keeps its value until a later play overwrites it. Owner and Target are weak handles to
// the objects of those transforms: they read absent once the object is destroyed.
// A disabled feedback keeps receiving context but is not run. Frame-loop thread only.

#include "core/SmartScript.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

namespace Quarn {

class FeedbackBase : public Core::SmartScript {
public:
  glm::vec3 Position{0.0f};
  Engine::Ref<Engine::GameObject> Owner;
  Engine::Ref<Engine::GameObject> Target;
  Engine::AudioClipPtr AudioClip;

  // Performs the action with the context as it is now.
  virtual void Play() = 0;

  // The transforms of the context objects, or null when absent.
  Engine::Transform* OwnerTransform() const;
  Engine::Transform* TargetTransform() const;
};

} // namespace Quarn
