/*
 * Applies one round of damage over a private copy of a collider list.
 */
#include "enemies/HurtTouched.h"

#include "combat/Health.h"

#include "engine/scene/GameObject.h"

#include <vector>

void HurtTouched(std::span<const Engine::Ref<Engine::Collider>> touched, const Engine::Collider* skip,
                 Engine::GameObject* attacker, float damage) {
  const std::vector<Engine::Ref<Engine::Collider>> copy(touched.begin(), touched.end());
  for (const Engine::Ref<Engine::Collider>& ref : copy) {
    Engine::Collider* other = ref.Get();
    // The copy holds Refs, not pointers, so a collider destroyed by an earlier hit in this walk
    // reads as null and is passed over.
    if (!other || other == skip) continue;
    if (auto* victim = other->GetGameObject().GetComponent<Quarn::Gameplay::Health>())
      victim->ApplyDamage(attacker, damage, true);
  }
}
