#include "collectables/Pickable.h"

#include "core/GameplaySettings.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "engine/tween/Tweens.h"

void Pickable::Init(const glm::vec3& originPoint, const glm::vec3& playerPoint) {
  const Quarn::Core::GameplaySettings* settings = Quarn::Core::GameplaySettings::Instance();
  if (!settings) return;
  // Away from the squad: left when the squad is to the right (or level), else right.
  const glm::vec3 side = playerPoint.x - originPoint.x >= 0 ? glm::vec3(-1, 0, 0) : glm::vec3(1, 0, 0);
  if (auto* body = GetComponent<Engine::Rigidbody>())
    body->AddForce((side + glm::vec3(0, 1, 0)) * settings->pickUpFlyForce, Engine::ForceMode::Force);
  Engine::Ref<Pickable> self(this);
  Engine::Tweens::DelayedCall(
      settings->timeBeforePickableActivate,
      [self] {
        if (Pickable* pickable = self.Get()) pickable->ChangeLayerToPickable();
      },
      false);
}

void Pickable::ChangeLayerToPickable() {
  const Quarn::Core::GameplaySettings* settings = Quarn::Core::GameplaySettings::Instance();
  if (!settings) return;
  const int layer = Engine::Layers::IndexOf(settings->Pickable);
  if (layer >= 0) GetGameObject().SetLayer(layer);
}
