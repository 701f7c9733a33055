/*
 * Throws a dropped point up and away from the squad, then makes it pickable after the shared
 * delay.
 */
#include "collectables/Pickable.h"

#include "collectables/DropSupport.h"

#include "core/GameplaySettings.h"

using namespace Quarn::Gameplay;

void Pickable::Init(const glm::vec3& originPoint, const glm::vec3& playerPoint) {
  const Quarn::Core::GameplaySettings* settings = Quarn::Core::GameplaySettings::Instance();
  if (!settings) return;
  // Away from the squad: left when the squad is to the right (or level), else right.
  const glm::vec3 side = playerPoint.x - originPoint.x >= 0 ? glm::vec3(-1, 0, 0) : glm::vec3(1, 0, 0);
  // With the origin at x = 2 and the player at x = 5 the difference is 3, so the push is (-1, 1,
  // 0) times the fly force.
  DropSupport::Push(*this, (side + glm::vec3(0, 1, 0)) * settings->pickUpFlyForce);
  Engine::Ref<Pickable> self(this);
  DropSupport::AfterPickableDelay(*this, [self] {
    if (Pickable* pickable = self.Get()) pickable->ChangeLayerToPickable();
  });
}

void Pickable::ChangeLayerToPickable() {
  const int layer = DropSupport::PickableLayer();
  // A layer of -1 means the lookup failed, and the object stays where it is.
  if (layer >= 0) GetGameObject().SetLayer(layer);
}
