/*
 * Makes reward collectables one at a time from a template looked up once. The constructor fetches
 * the template and reports its absence; each DropOne call then makes and launches a single copy,
 * and its false result tells the caller to stop.
 */
#include "enemies/RewardDrop.h"

#include "collectables/Collectable.h"
#include "core/CommonGameplayFacade.h"
#include "core/GameplaySettings.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"

RewardDrop::RewardDrop(const glm::vec3& origin, const glm::vec3& destination, const std::string& who)
    : _origin(origin), _destination(destination) {
  const Quarn::Core::GameplaySettings* settings = Quarn::Core::CommonGameplayFacade::_gameData();
  // Borrowed from the settings' asset reference, not owned.
  _reward = settings ? settings->RewardTemplate.Get() : nullptr;
  if (!_reward) {
    Engine::Log::Error("GameplaySettings: RewardTemplate: expected a collectable template, found none; '" + who +
                       "' drops no reward");
    return;
  }
  // `settings` cannot be null here, since a template was found through it.
  _path = settings->RewardTemplate.Path();
}

bool RewardDrop::DropOne() {
  if (!_reward) return false;
  Engine::GameObject* drop = Engine::Instantiate(*_reward, _origin, glm::quat(1, 0, 0, 0));
  if (!drop) return false;
  auto* collectable = drop->GetComponent<Quarn::Gameplay::Collectable>();
  if (!collectable) {
    Engine::Log::Error("GameplaySettings: RewardTemplate: '" + _path +
                       "': expected a Collectable on its object, found none");
    Engine::Destroy(*drop);
    // Stopping the caller here keeps a bad template from logging the same error for every further
    // copy.
    return false;
  }
  collectable->Init(_origin, _destination);
  return true;
}
