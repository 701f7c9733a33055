/*
 * Picks one level template and copies it into the scene the first time the switcher is enabled.
 * Choose tries the overrides first and returns as soon as one applies; its regular path then
 * builds the two saved containers, so after an override they stay null unless ResetData made them.
 * Create answers whether a level came out, which decides if a random one is tried. The creating
 * helpers fetch the settings list again and rely on Choose having found it present and not empty.
 */
#include "persistence/LevelsSwitcher.h"

#include "persistence/GameProgressionDatabase.h"

#include "utilities/EnumerableSugar.h"

#include "core/CommonGameplayFacade.h"

#include "engine/core/Log.h"
#include "engine/data/ResourceStore.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Runtime.h"

#include <exception>
#include <numeric>
#include <vector>

namespace Quarn {

namespace {

std::string LevelField(int index) { return "/levels/" + std::to_string(index); }

// Process-wide rather than a member, so the choice survives scene reloads, which build new
// switchers.
std::optional<int> startLevel;

const std::vector<Core::GameplaySettings::Template>* Levels() {
  const Core::GameplaySettings* settings = Core::CommonGameplayFacade::_gameData();
  return settings ? &settings->levels : nullptr;
}

// Indexes first..last, inclusive.
std::vector<int> Range(int first, int last) {
  // The clamp gives an empty list when last is below first; a negative length cast to size_t would
  // ask for a huge vector.
  std::vector<int> indexes(static_cast<std::size_t>(std::max(0, last - first + 1)));
  std::iota(indexes.begin(), indexes.end(), first);
  return indexes;
}

// The template of `ref`, loaded now when the settings kept only its path.
Engine::Result<std::shared_ptr<const Engine::ObjectTemplate>>
TemplateOf(const Engine::AssetRef<Engine::ObjectTemplate>& ref) {
  if (ref.Get()) return ref.Shared();
  if (!ref.IsSet()) return Engine::Failure{"expected a level template path, found none"};
  Engine::Runtime* runtime = Engine::Runtime::Current();
  if (!runtime) return Engine::Failure{"no runtime to load '" + ref.Path() + "'"};
  return Engine::ResourceStore::Of(*runtime).Load<Engine::ObjectTemplate>(ref.Path());
}

} // namespace

// Worked case with 5 levels and minRepeatLevel 3, in order: counts 0 to 4 give themselves, then
// first is 2 and count 5 gives 2 + 5 % 3 = 4, count 6 gives 2. A minRepeatLevel of levelCount + 1
// would make the divisor 0, so callers must check the range first.
int LevelsSwitcher::ChooseIndex(int passedLevels, int levelCount, int minRepeatLevel, bool randomOnLoop,
                                int lastIndex) {
  if (passedLevels <= levelCount - 1) return std::max(0, passedLevels);
  const int first = minRepeatLevel - 1;
  if (!randomOnLoop) return first + passedLevels % (levelCount - first);
  std::vector<int> candidates;
  for (int index : Range(first, levelCount - 1))
    if (index != lastIndex) candidates.push_back(index);
  // Happens when the repeat range is a single level and it was also the last one, as with 5
  // levels, minRepeatLevel 5 and lastIndex 4.
  if (candidates.empty()) candidates = Range(first, levelCount - 1);
  return Utilities::EnumerableSugar::GetRandomElement(candidates);
}

void LevelsSwitcher::SetStartLevel(std::optional<int> level) { startLevel = level; }

std::optional<int> LevelsSwitcher::StartLevel() { return startLevel; }

void LevelsSwitcher::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_debugCurrentLevel", _debugCurrentLevel);
  v.Field("_debugLevel", _debugLevel);
  v.Field("_isRandomOnLoop", _isRandomOnLoop);
  v.Field("_minRepeatLevel", _minRepeatLevel);
  v.Field("_uniqueContainerName", _uniqueContainerName);
}

// The keys need _uniqueContainerName, a scene field, so the containers are built on demand and not
// in the constructor. The defaults, -1 and true, send a new save to ChooseIndex.
void LevelsSwitcher::BuildContainers() {
  _lastLoadedLevelIndex = std::make_unique<Databases::DataContainer<std::int32_t>>(
      "LastShuffledIndex" + _uniqueContainerName, -1, true, true);
  _isLastLevelWin =
      std::make_unique<Databases::DataContainer<bool>>("IsLastLevelWin" + _uniqueContainerName, true, true, true);
}

void LevelsSwitcher::ResetData() {
  BuildContainers();
  _lastLoadedLevelIndex->SetValue(-1);
  _isLastLevelWin->SetValue(true);
}

void LevelsSwitcher::OnEnable() {
  GameStateMachineUser::OnEnable();
  // Set before Choose runs, so enabling the object again neither adds a second level nor retries a
  // failed choice.
  if (_chosen) return;
  _chosen = true;
  Choose();
}

void LevelsSwitcher::Choose() {
  const auto* levels = Levels();
  if (!levels) {
    // The store has already logged why the settings did not load.
    Engine::Log::Error(std::string(SettingsFile) + ": /levels: the settings did not load; no level is created");
    return;
  }
  if (levels->empty()) {
    Engine::Log::Error(std::string(SettingsFile) + ": /levels: expected at least one level template, found none");
    return;
  }
  const int count = static_cast<int>(levels->size());
  // An override that fails still ends the choice: a place out of range creates nothing instead of
  // falling through to the saved progress.
  if (startLevel) {
    CreatePlace(*startLevel, count, "the start level");
    return;
  }
  if (_debugLevel.IsSet()) {
    auto debug = TemplateOf(_debugLevel);
    if (debug.Ok())
      _created = Engine::Ref<Engine::GameObject>(Engine::Instantiate(*debug.Value()));
    else
      Engine::Log::Error("LevelsSwitcher._debugLevel: " + debug.Error());
    return;
  }
  if (_debugCurrentLevel >= 1) {
    CreatePlace(_debugCurrentLevel, count, "LevelsSwitcher._debugCurrentLevel");
    return;
  }

  BuildContainers();
  const int last = _lastLoadedLevelIndex->Value();
  int index = last;
  // A saved index can be negative on a new save, or past the end when the list has become shorter,
  // such as 7 with 5 levels left; both need a new choice even without a win.
  if (_isLastLevelWin->Value() || last < 0 || last >= count) {
    int minRepeat = _minRepeatLevel;
    if (minRepeat < 1 || minRepeat > count) {
      Engine::Log::Error("LevelsSwitcher._minRepeatLevel: expected 1 to " + std::to_string(count) + " (the levels in " +
                         SettingsFile + "), found " + std::to_string(minRepeat) + "; 1 is used");
      minRepeat = 1;
    }
    int passed = 0;
    // Without a database the count stays 0, which picks the first level.
    if (Databases::GameProgressionDatabase* db = Core::CommonGameplayFacade::_db()) passed = db->PassedLevels.Value();
    index = ChooseIndex(passed, count, minRepeat, _isRandomOnLoop, last);
  }
  // Both values are stored before the level is created, so leaving at any later moment before a
  // win finds this index marked as not won. A random replacement does not change the saved index.
  _isLastLevelWin->SetValue(false);
  _lastLoadedLevelIndex->SetValue(index);
  if (!Create(index)) CreateRandomInstead();
}

void LevelsSwitcher::CreatePlace(int place, int count, const std::string& what) {
  if (place < 1 || place > count) {
    Engine::Log::Error(what + ": expected 1 to " + std::to_string(count) + ", found " + std::to_string(place));
    return;
  }
  if (!Create(place - 1)) CreateRandomInstead();
}

// The index must be within the list, as it is not checked here. A template that does not load, a
// null copy and a thrown std::exception all end in one logged error and false, so the caller can
// still try another level.
bool LevelsSwitcher::Create(int index) {
  const auto& ref = (*Levels())[static_cast<std::size_t>(index)];
  auto source = TemplateOf(ref);
  std::string why;
  if (source.Ok()) {
    try {
      if (Engine::GameObject* created = Engine::Instantiate(*source.Value())) {
        _created = Engine::Ref<Engine::GameObject>(created);
        _createdIndex = index;
        return true;
      }
      why = "the copy made no object";
    } catch (const std::exception& error) {
      why = error.what();
    }
  } else {
    why = source.Error();
  }
  Engine::Log::Error(std::string(SettingsFile) + ": " + LevelField(index) + ": could not create level '" + ref.Path() +
                     "': " + why);
  return false;
}

// Loads every listed template to find the usable ones before drawing. The result of the last
// Create is not acted on, so the fallback runs once and cannot loop.
void LevelsSwitcher::CreateRandomInstead() {
  const int count = static_cast<int>(Levels()->size());
  std::vector<int> valid;
  for (int index : Range(0, count - 1))
    if (TemplateOf((*Levels())[static_cast<std::size_t>(index)]).Ok()) valid.push_back(index);
  if (valid.empty()) {
    Engine::Log::Error(std::string(SettingsFile) + ": /levels: expected a level template that loads, found none");
    return;
  }
  const int index = Utilities::EnumerableSugar::GetRandomElement(valid);
  Engine::Log::Info("A random level is created instead: " + LevelField(index));
  Create(index);
}

// The container is null when an override chose the level, so winning a debug level leaves the
// saved order alone.
void LevelsSwitcher::OnGameWin() {
  if (_isLastLevelWin) _isLastLevelWin->SetValue(true);
}

} // namespace Quarn
