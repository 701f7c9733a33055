/*
 * Runs the shared life of a collectable: a drop is pushed and later made pickable through
 * DropSupport, and a pick is recorded, scheduled for removal, announced and then handed to the
 * kind's OnPick.
 */
#include "collectables/Collectable.h"

#include "collectables/DropSupport.h"

#include "combat/HealthSugar.h"
#include "core/GameplaySettings.h"
#include "utilities/QMath.h"

#include "engine/scene/FieldVisitor.h"

#include <stdexcept>

namespace Quarn::Gameplay {

void Collectable::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("_lifeTimeAfterPick", _lifeTimeAfterPick);
  v.Field("IsPicked", isPicked);
  v.Field("_onPicked", _onPicked);
}

void Collectable::Init(const glm::vec3& /*originPoint*/, const glm::vec3& /*destinationPoint*/) {
  const Core::GameplaySettings* settings = Core::GameplaySettings::Instance();
  if (!settings) return;
  // The z draw is made too and yields 0: the push lies in the x-y plane.
  DropSupport::Push(*this, Utilities::QMath::RandomPointInsideBox2D(1.0f, true) * settings->pickUpFlyForce);
  Engine::Ref<Engine::GameObject> self(&GetGameObject());
  DropSupport::AfterPickableDelay(*this, [self] {
    // The layer is looked up when the delay ends, not at the drop; -1 leaves the object on its own
    // layer.
    const int layer = DropSupport::PickableLayer();
    if (Engine::GameObject* object = self.Get(); object && layer >= 0) object->SetLayer(layer);
  });
}

void Collectable::Pick(Engine::GameObject& owner) {
  if (isPicked) throw std::logic_error("Already picked!");
  // Set before any callback runs, and the removal is scheduled before OnPick, so a throw there
  // still leaves the collectable spent and a nested pick is refused.
  isPicked = true;
  if (_lifeTimeAfterPick >= 0) Utilities::HealthSugar::KillSelf(GetGameObject(), _lifeTimeAfterPick, false);
  _onPicked.Invoke();
  OnPick(owner);
}

} // namespace Quarn::Gameplay
