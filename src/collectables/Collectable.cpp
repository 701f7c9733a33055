#include "collectables/Collectable.h"

#include "combat/HealthSugar.h"
#include "core/GameplaySettings.h"
#include "utilities/QMath.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Layers.h"
#include "engine/tween/Tweens.h"

#include <stdexcept>

namespace Quarn::Gameplay {

void Collectable::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_lifeTimeAfterPick", _lifeTimeAfterPick);
  v.Field("IsPicked", isPicked);
}

void Collectable::Init(const glm::vec3& originPoint, const glm::vec3& destinationPoint) {
  (void)originPoint;
  (void)destinationPoint;
  const Core::GameplaySettings* settings = Core::GameplaySettings::Instance();
  if (!settings) return;
  if (auto* body = GetComponent<Engine::Rigidbody>()) {
    glm::vec3 direction = Utilities::QMath::RandomPointInsideBox(1.0f, true);
    direction.z = 0.0f;
    body->AddForce(direction * settings->pickUpFlyForce);
  }
  const int layer = Engine::Layers::IndexOf(settings->Pickable);
  if (layer < 0) return;
  Engine::Ref<Engine::GameObject> self(&GetGameObject());
  Engine::Tweens::DelayedCall(
      settings->timeBeforePickableActivate,
      [self, layer] {
        if (Engine::GameObject* object = self.Get()) object->SetLayer(layer);
      },
      false);
}

void Collectable::Pick(Engine::GameObject& owner) {
  if (isPicked) throw std::logic_error("Already picked!");
  isPicked = true;
  if (_lifeTimeAfterPick >= 0) Utilities::HealthSugar::KillSelf(GetGameObject(), _lifeTimeAfterPick, false);
  OnPick(owner);
}

} // namespace Quarn::Gameplay
