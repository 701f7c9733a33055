#pragma once
// HurtTouched: the damage step the bomb, the damage zone and the damage feedback share: every
// collider of `touched` that still exists, is not `skip` and carries a Health on its object has
// that Health take `damage` from `attacker` with the alternate death effect. A Health with
// several colliders in the list is hurt once per collider. The list is copied first, so a death
// that changes it (a bomb exploding in turn) cannot disturb the walk. Frame-loop thread only.

#include "engine/physics/Collider.h"
#include "engine/scene/Ref.h"

#include <span>

namespace Engine {
class GameObject;
}

void HurtTouched(std::span<const Engine::Ref<Engine::Collider>> touched, const Engine::Collider* skip,
                 Engine::GameObject* attacker, float damage);
