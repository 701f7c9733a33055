/*
 * Pulls an object towards the player with a step that grows each frame. The factor is both the
 * strength and the on/off switch: 0 means idle, StartMagnetize makes it non-zero, and Update then
 * moves the object and raises it.
 */
#include "collectables/MagnetizeToPlayer.h"

#include "core/CommonGameplayFacade.h"

#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"

#include <glm/geometric.hpp>

namespace Quarn::Gameplay {

void MagnetizeToPlayer::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("magnetStartForce", magnetStartForce);
  v.Field("magnetForceIncrease", magnetForceIncrease);
  v.Field("_magnetForce", _magnetForce);
  v.Field("_magnetForceFactor", _magnetForceFactor);
}

Engine::GameObject* MagnetizeToPlayer::FindPlayer() {
  // The cached reference is used while the player lives; otherwise the facade is asked again.
  if (Engine::GameObject* player = _player.Get()) return player;
  Core::Player* player = Core::CommonGameplayFacade::_player();
  _player = Engine::Ref<Engine::GameObject>(player ? &player->GetGameObject() : nullptr);
  return _player.Get();
}

void MagnetizeToPlayer::Start() { FindPlayer(); }

void MagnetizeToPlayer::StartMagnetize() {
  // Only an idle magnet is started, so a second contact does not reset the strength already built
  // up.
  if (_magnetForceFactor == 0) _magnetForceFactor = magnetStartForce;
}

void MagnetizeToPlayer::OnTriggerEnter(Engine::Collider& other) {
  Engine::GameObject* player = FindPlayer();
  if (player && other.GetTransform().IsChildOf(player->GetTransform())) StartMagnetize();
}

void MagnetizeToPlayer::Update() {
  if (_magnetForceFactor == 0) return;
  Engine::GameObject* player = FindPlayer();
  if (!player) return;
  Engine::Transform& transform = GetTransform();
  const glm::vec3 towards = player->GetTransform().Position() - transform.Position();
  const float distance = glm::length(towards);
  // Dividing by the distance gives the unit direction; at distance 0 that would be a division by
  // zero, so the force is zero instead.
  _magnetForce = distance > 0 ? towards / distance * _magnetForceFactor : glm::vec3(0);
  transform.SetPosition(transform.Position() + _magnetForce);
  _magnetForceFactor *= magnetForceIncrease;
}

} // namespace Quarn::Gameplay
