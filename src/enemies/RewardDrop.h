#pragma once
// RewardDrop: the reward collectables an enemy or a portal leaves behind: copies of
// GameplaySettings::RewardTemplate made at `origin` with no rotation, each Collectable initialised
// from `origin` towards `destination` (the squad formation, see EnemyComponent::FormationPosition).
// Without settings or a template the drop is not usable and one error line names `who`
// ("GameplaySettings: RewardTemplate: expected a collectable template, found none; 'Enemy 3' drops
// no reward"). A template without a Collectable makes DropOne log "GameplaySettings:
// RewardTemplate: '<path>': expected a Collectable on its object, found none", remove its copy and
// return false. Frame-loop thread only.

#include <glm/vec3.hpp>

#include <string>

namespace Engine {
class ObjectTemplate;
}

class RewardDrop {
public:
  RewardDrop(const glm::vec3& origin, const glm::vec3& destination, const std::string& who);

  bool Usable() const { return _reward != nullptr; }
  // One copy; false when none could be made or it had no Collectable (nothing more should drop).
  bool DropOne();

private:
  const Engine::ObjectTemplate* _reward = nullptr;
  std::string _path;
  glm::vec3 _origin;
  glm::vec3 _destination;
};
