/*
 * Spawns a template copy and schedules its destruction in the same call, so callers need not clean
 * up.
 */
#include "collectables/PickEffect.h"

#include "engine/scene/Scene.h"

namespace Quarn::Gameplay::PickEffect {

Engine::GameObject* Show(const Engine::AssetRef<Engine::ObjectTemplate>& effect, const glm::vec3& place,
                         float lifetime) {
  const Engine::ObjectTemplate* source = effect.Get();
  if (!source) return nullptr;
  // glm::quat takes w first, so this is the identity rotation.
  Engine::GameObject* copy = Engine::Instantiate(*source, place, glm::quat(1, 0, 0, 0));
  if (copy) Engine::Destroy(*copy, lifetime);
  return copy;
}

} // namespace Quarn::Gameplay::PickEffect
