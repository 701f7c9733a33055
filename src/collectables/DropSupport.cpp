/*
 * Holds the drop steps that Collectable and Pickable share, so both read the same settings. Push
 * acts at once, AfterPickableDelay runs the caller's callback later, and that callback asks
 * PickableLayer where to move the object.
 */
#include "collectables/DropSupport.h"

#include "core/GameplaySettings.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/tween/Tweens.h"

#include <string>

namespace Quarn::Gameplay::DropSupport {

int PickableLayer() {
  const Core::GameplaySettings* settings = Core::GameplaySettings::Instance();
  if (!settings) return -1;
  const int layer = Engine::Layers::IndexOf(settings->Pickable);
  if (layer >= 0) return layer;
  // Every drop asks: say it once per bad name, not once per coin.
  static std::string reported;
  // The remembered name starts out empty, so this flag is what lets an empty Pickable name be
  // reported the first time. Only the last failing name is kept: A, A, B logs two lines.
  static bool any = false;
  if (!any || reported != settings->Pickable) {
    any = true;
    reported = settings->Pickable;
    Engine::Log::Error("GameplaySettings: Pickable: expected the name of a physics layer, found \"" +
                       settings->Pickable + "\"; drops keep their own layer");
  }
  return -1;
}

void Push(const Engine::Component& drop, const glm::vec3& force) {
  if (Engine::Rigidbody* body = drop.GetComponent<Engine::Rigidbody>()) {
    body->AddForce(force, Engine::ForceMode::Force);
    return;
  }
  Engine::Log::Error(drop.ClassName() + " on '" + drop.Name() +
                     "': expected a Rigidbody on the object to push, found none");
}

void AfterPickableDelay(const Engine::Component& drop, std::function<void()> activate) {
  const Core::GameplaySettings* settings = Core::GameplaySettings::Instance();
  if (!settings) return;
  // Here the callback runs inside the caller's Init, before it returns.
  if (settings->timeBeforePickableActivate <= 0) {
    activate();
    return;
  }
  // The delayed call may outlive the drop, so it holds a Ref and checks it before activating.
  const Engine::Ref<const Engine::Component> self(&drop);
  Engine::Tweens::DelayedCall(
      settings->timeBeforePickableActivate,
      [self, activate = std::move(activate)] {
        if (self.Get()) activate();
      },
      false);
}

} // namespace Quarn::Gameplay::DropSupport
