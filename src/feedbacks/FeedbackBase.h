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
//
// Configuration errors: a reference a kind needs and the data left unset (a renderer, a sound
// player, the camera) is reported by ReportMissing as one error line naming the kind, the
// feedback's object and the field,
//   FeedbackDoColor on 'Hit_Feed': _renderer is not set
// and that play does nothing; the player goes on with the other feedbacks of the run.

#include "core/SmartScript.h"
#include "utilities/GameplaySugar.h"
#include "utilities/QMath.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>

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

  // Logs the configuration error "<Kind> on '<object>': <field> <problem>" (see above).
  void ReportMissing(const std::string& field, const std::string& problem = "is not set") const;
  // `present`, or false after ReportMissing(field): `if (!Require(renderer, "_renderer")) return;`
  template <typename T> bool Require(const T& present, const char* field) const {
    if (static_cast<bool>(present)) return true;
    ReportMissing(field);
    return false;
  }

protected:
  // Calls `action` on this feedback after `delay` seconds (GameplaySugar::AfterCall: 0 at once,
  // otherwise real time); dropped when the feedback is gone by then.
  template <typename Self> void AfterDelay(float delay, void (Self::*action)()) {
    const Engine::Ref<Self> self(static_cast<Self*>(this));
    Utilities::GameplaySugar::AfterCall(
        delay,
        [self, action] {
          if (Self* feedback = self.Get()) (feedback->*action)();
        },
        [self] { return self.Get() != nullptr; });
  }
  // The same after a delay drawn uniformly from the range (a "random delay" field).
  template <typename Self> void AfterRandomDelay(glm::vec2 range, void (Self::*action)()) {
    AfterDelay(Utilities::QMath::RandomFloat(range), action);
  }
};

} // namespace Quarn
