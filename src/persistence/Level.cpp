/*
 * Supplies the facts about a level that other code asks for: its number, whether it is the last,
 * and its reward. The stored scene number comes from the scene's fields, while the static
 * functions derive theirs from the active scene's name, so the two are independent.
 */
#include "persistence/Level.h"

#include "persistence/GameProgressionDatabase.h"
#include "persistence/SceneLoader.h"

#include "core/CommonGameplayFacade.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Runtime.h"

#include <charconv>
#include <cmath>

namespace Quarn::Core {

namespace {
FacadeSlot<Gameplay::Level> level;
}

Gameplay::Level* CommonGameplayFacade::_level() {
  return level.GetOr([] { return SceneSearch<Gameplay::Level>(); });
}

} // namespace Quarn::Core

namespace Quarn::Gameplay {

void Level::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_sceneNumber", _sceneNumber);
  // The multiplier is a tracked value, so the visitor works on a local copy that is then written
  // back through SetValue.
  float multiplier = RewardMultiplier.Value();
  v.Field("RewardMultiplier", multiplier);
  RewardMultiplier.SetValue(multiplier);
}

bool Level::IsLast() const { return _sceneNumber == Core::SceneLoader::CountOfLevelsInGame(); }

std::int64_t Level::Reward() {
  int passed = 0;
  // Read at each call, so a reward asked for after the win has been counted uses the raised count.
  if (Databases::GameProgressionDatabase* db = Core::CommonGameplayFacade::_db()) passed = db->PassedLevels.Value();
  const float reward = Core::CoreSettings::OrDefaults().winReward.GetRewardForCurrentLevel(passed);
  // Halves round away from zero: a reward of 25 with multiplier 1.5 is 37.5 and pays 38.
  return std::llround(static_cast<double>(reward) * static_cast<double>(RewardMultiplier.Value()));
}

int Level::SceneNumberOf(const std::string& sceneName) {
  const std::size_t cut = sceneName.rfind('_');
  const std::string_view piece =
      cut == std::string::npos ? std::string_view(sceneName) : std::string_view(sceneName).substr(cut + 1);
  int number = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
  // The whole piece has to be a number: "level_12b" stops at the b and "level_" leaves nothing, so
  // both give -1.
  if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size()) return -1;
  return number;
}

int Level::ActiveSceneNumber() { return SceneNumberOf(Core::SceneLoader::CurrentSceneName()); }

std::string Level::ActiveScenePath() { return "scenes/" + Core::SceneLoader::CurrentSceneName() + ".json"; }

} // namespace Quarn::Gameplay
