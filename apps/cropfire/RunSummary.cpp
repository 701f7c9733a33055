/*
 * Turns what happens in a scene into totals in Engine::RunReport and keeps a process-wide list of
 * finished levels. AddTo picks the components that fit the scene; the level and game ones take
 * their baselines in Start, and each LateUpdate then adds what changed since. OnGameFinish appends
 * the level's entry, LateUpdate keeps its money current, and OnDestroy marks it ended.
 * LevelFigures needs Start before its first LateUpdate, or enemies placed in the scene would count
 * as spawned.
 */
#include "RunSummary.h"

#include "Summary.h"

#include "ammo/Storage.h"
#include "combat/Health.h"
#include "core/CommonGameplayFacade.h"
#include "core/GameStateMachine.h"
#include "enemies/EnemyComponent.h"
#include "feedbacks/FeedbackPlayer.h"
#include "levels/Door.h"
#include "levels/Room.h"
#include "persistence/GameProgressionDatabase.h"
#include "persistence/Level.h"
#include "persistence/LevelsSwitcher.h"
#include "persistence/SaveStores.h"
#include "progression/UpgradesHandle.h"
#include "squad/KeyHolder.h"
#include "squad/SquadComponent.h"
#include "ui/ClaimRewardOnClick.h"

#include "engine/core/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RunReport.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/storage/AnalyticsLog.h"
#include "engine/storage/SaveDatabase.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeindex>

namespace Cropfire {

namespace {

// Rounds to two decimals, halves away from zero: 12.346 becomes 1234.6, then 1235, then 12.35.
double Hundredths(double value) { return std::round(value * 100.0) / 100.0; }

// Built on first use and kept across scene loads. Components hold an index into it, not a pointer,
// because push_back may move the entries.
std::vector<LevelResult>& LevelList() {
  static std::vector<LevelResult> levels;
  return levels;
}

} // namespace

// --- MoneyRises ---

void MoneyRises::Follow(Engine::Component& owner) {
  // Without a database nothing is subscribed and Risen stays 0. The callback captures `this`, so
  // this object has to stay in place for as long as the owner's subscription lives.
  auto* db = Quarn::Core::CommonGameplayFacade::_db();
  if (!db) return;
  _last = db->Money.Value();
  db->Money.Changed.Subscribe(owner, [this](std::int64_t money) {
    // `_last` follows falls too, so a later rise is measured from the lower amount: 100, 130, 80,
    // 90 gives 30 + 10 = 40.
    if (money > _last) _risen += money - _last;
    _last = money;
  });
}

// --- FeedbackFigures ---

void FeedbackFigures::Count(const Quarn::FeedbackPlayer& player, int runs) {
  // A player's runs are added under its object name, so players sharing a name share a total. Each
  // enabled entry then adds the same runs to its class: 3 runs with two enabled entries of one
  // class add 6.
  Engine::RunReport::Add("feedback." + player.GetGameObject().Name(), runs);
  for (const auto& feel : player.Feels())
    if (const Quarn::FeedbackBase* kind = feel.Get(); kind && kind->IsEnabled())
      Engine::RunReport::Add("feedbackKind." + Engine::TypeName(std::type_index(typeid(*kind))), runs);
}

void FeedbackFigures::LateUpdate() {
  // Forget the players that are gone (their addresses may be reused by new ones).
  std::erase_if(_players, [this](const SeenPlayer& seen) {
    // This has to come before the search below: a new player at a stale address would fail the
    // insert and never be counted.
    if (seen.player.Get()) return false;
    _seen.erase(seen.address);
    return true;
  });
  // A new player starts with 0 counted runs, so those it made before it was found are included.
  for (Quarn::FeedbackPlayer* player : GetScene().FindAll<Quarn::FeedbackPlayer>())
    if (_seen.insert(player).second) _players.push_back({Engine::Ref<Quarn::FeedbackPlayer>(player), player, 0});
  for (SeenPlayer& seen : _players) {
    const Quarn::FeedbackPlayer* player = seen.player.Get();
    if (!player || player->Plays() == seen.plays) continue;
    // Just the difference is added: 5 plays with 3 already counted adds 2, and 5 is remembered for
    // the next frame.
    Count(*player, player->Plays() - seen.plays);
    seen.plays = player->Plays();
  }
}

// --- LevelFigures ---

void LevelFigures::Start() {
  _startedAt = Engine::Time::Now();
  _levelsScene = GetScene().FindFirst<Quarn::LevelsSwitcher>() != nullptr;
  _money.Follow(*this);
  // False registers the enemies already present without counting them as spawned. With 3 placed
  // and 2 appearing later, enemiesSpawned is 2.
  LookForNewEnemies(false);
  LookForSources();
  Write();
}

// Runs every frame, since a source may appear late or be replaced. A held reference blocks a
// second subscription to the same object, which would count each crate or level-up twice.
void LevelFigures::LookForSources() {
  if (!_storage.Get())
    if (Storage* storage = GetScene().FindFirst<Storage>()) {
      _storage = Engine::Ref<Storage>(storage);
      storage->OnPickedProjectile.Subscribe(*this, [this] { ++_crates; });
    }
  if (!_upgrades.Get())
    if (UpgradesHandle* upgrades = GetScene().FindFirst<UpgradesHandle>()) {
      _upgrades = Engine::Ref<UpgradesHandle>(upgrades);
      upgrades->OnUpgraded.Subscribe(*this, [this](const Upgrades&) { ++_levelUps; });
    }
  // Members join at level-ups; forget the ones that are gone (their addresses may be reused).
  std::erase_if(_members, [this](const SeenMember& seen) {
    if (seen.health.Get()) return false;
    _seenMembers.erase(seen.address);
    return true;
  });
  const SquadComponent* squad = GetScene().FindFirst<SquadComponent>();
  if (!squad) return;
  for (SquadMember* member : squad->Members()) {
    Quarn::Gameplay::Health* health = member->health.Get();
    // A member without Health is not remembered, so it is tried again next frame. The insert lets
    // each Health be subscribed once.
    if (!health || !_seenMembers.insert(health).second) continue;
    _members.push_back({Engine::Ref<Quarn::Gameplay::Health>(health), health});
    // The captured pointer serves as an identity only: CountDeath compares it and never reads
    // through it.
    health->Died.Subscribe(*this, [this, health] { CountDeath(health); });
  }
}

// The `counted` flag makes a repeated Died harmless. The total is kept apart from `_members`, so a
// loss stays counted after its member is forgotten.
void LevelFigures::CountDeath(const Quarn::Gameplay::Health* health) {
  for (SeenMember& seen : _members)
    if (seen.address == health && !seen.counted) {
      seen.counted = true;
      ++_membersLost;
    }
}

int LevelFigures::MembersLost() const {
  // The last member's death pushes the loss from the squad's own Died subscriber, which runs
  // before ours: a member dead by its points counts even when its Died has not reached us yet.
  int lost = _membersLost;
  // With 2 deaths counted and one dead member still waiting for its Died, this gives 3. When that
  // event arrives the member moves into `_membersLost`, and the sum stays 3.
  for (const SeenMember& seen : _members)
    if (const Quarn::Gameplay::Health* health = seen.health.Get(); health && health->IsDead() && !seen.counted) ++lost;
  return lost;
}

std::int64_t LevelFigures::MoneyEarned() const { return _money.Risen(); }

void LevelFigures::LookForNewEnemies(bool spawned) {
  const int fresh = _enemies.Refresh(*this);
  if (spawned) _spawned += fresh;
}

void LevelFigures::OnGameFinish() {
  // The first finish fixes the time. A repeated one refreshes the report but adds no second entry.
  if (_endSeconds < 0) _endSeconds = Engine::Time::Now() - _startedAt;
  Write();
  if (_entry >= 0) return;
  LevelResult entry;
  // The level is a number here and a string in the other branch; Summary::Value prints each in its
  // own JSON form.
  if (const Quarn::LevelsSwitcher* switcher = GetScene().FindFirst<Quarn::LevelsSwitcher>())
    entry.level = static_cast<double>(switcher->CreatedIndex() + 1);
  else
    entry.level = GetScene().Name();
  entry.result = _result;
  if (const Quarn::Core::GameStateMachine* machine = GetScene().FindFirst<Quarn::Core::GameStateMachine>())
    entry.seconds = Hundredths(machine->PlaySeconds());
  entry.crates = _crates;
  entry.levelUps = _levelUps;
  entry.membersLost = MembersLost();
  entry.kills = _enemies.Kills();
  entry.money = MoneyEarned();
  entry.ended = !_levelsScene;
  // The size before the push is the new entry's index: 0 for an empty list.
  _entry = static_cast<int>(LevelList().size());
  LevelList().push_back(std::move(entry));
}

void LevelFigures::OnDestroy() {
  // Leaving the scene (the finish window's button reloads it) ends the level's entry.
  if (_entry >= 0 && static_cast<std::size_t>(_entry) < LevelList().size()) LevelList()[_entry].ended = true;
}

void LevelFigures::LateUpdate() {
  LookForNewEnemies(true);
  LookForSources();
  Write();
  // The claim, and coins still flying into the counter, come after the end.
  if (_entry >= 0 && static_cast<std::size_t>(_entry) < LevelList().size()) LevelList()[_entry].money = MoneyEarned();
}

void LevelFigures::Write() {
  // A negative `_endSeconds` means the level is still running and is reported as exactly -1.
  Engine::RunReport::Set("endSeconds", _endSeconds < 0 ? -1.0 : Hundredths(_endSeconds));
  Engine::RunReport::Set("enemiesSpawned", static_cast<double>(_spawned));
  Engine::RunReport::Set("enemiesKilled", static_cast<double>(_enemies.Kills()));
  double members = 0, health = 0;
  if (SquadComponent* squad = GetScene().FindFirst<SquadComponent>())
    for (SquadMember* member : squad->Members()) {
      ++members;
      // A member without Health still counts as a member but adds no points.
      if (const Quarn::Gameplay::Health* points = member->health.Get()) health += points->CurrentPoints();
    }
  Engine::RunReport::Set("squadMembers", members);
  Engine::RunReport::Set("squadHealth", Hundredths(health));
  // Without a state machine the key is not touched, so a value set earlier remains.
  if (const Quarn::Core::GameStateMachine* machine = GetScene().FindFirst<Quarn::Core::GameStateMachine>())
    Engine::RunReport::Set("playSeconds", Hundredths(machine->PlaySeconds()));
  const KeyHolder* keys = GetScene().FindFirst<KeyHolder>();
  Engine::RunReport::Set("keysHeld", static_cast<double>(keys ? keys->Keys : 0));
  const auto rooms = GetScene().FindAll<Room>();
  const auto doors = GetScene().FindAll<Door>();
  Engine::RunReport::Set("roomsFinished",
                         static_cast<double>(std::count_if(rooms.begin(), rooms.end(),
                                                           [](const Room* room) { return room->isFinished; })));
  Engine::RunReport::Set("doorsOpened",
                         static_cast<double>(std::count_if(doors.begin(), doors.end(),
                                                           [](const Door* door) { return door->IsOpened(); })));
}

// --- GameFigures ---

void GameFigures::Start() {
  const Quarn::LevelsSwitcher* switcher = GetScene().FindFirst<Quarn::LevelsSwitcher>();
  Engine::RunReport::Set("level", static_cast<double>(switcher ? switcher->CreatedIndex() + 1 : 0));
  Engine::RunReport::Add("levelsStarted", 1);
  // Defaults fill only absent keys; setting them each time would wipe an earlier level's result on
  // reload.
  const auto& values = Engine::RunReport::Values();
  if (!values.contains("levelResult")) Engine::RunReport::Set("levelResult", std::string("none"));
  if (!values.contains("reward")) Engine::RunReport::Set("reward", 0.0);
  if (!values.contains("levelCoins")) Engine::RunReport::Set("levelCoins", 0.0);
  _money.Follow(*this);
  WriteStores();
}

void GameFigures::OnGameWin() {
  Engine::RunReport::Set("levelResult", std::string("won"));
  if (Quarn::Gameplay::Level* level = Quarn::Core::CommonGameplayFacade::_level())
    Engine::RunReport::Set("reward", static_cast<double>(level->Reward()));
  // From here LateUpdate keeps levelCoins current until the claim is rewarded.
  _won = true;
  WriteLevelCoins();
  _storesChanged = true;
}

// Reward and levelCoins keep the values of the last win.
void GameFigures::OnGameLose() {
  Engine::RunReport::Set("levelResult", std::string("lost"));
  _storesChanged = true;
}

void GameFigures::WriteLevelCoins() { Engine::RunReport::Set("levelCoins", static_cast<double>(_money.Risen())); }

void GameFigures::LateUpdate() {
  // Coins picked up before the win may still be flying into the counter after it.
  if (_won && !_rewardCredited) {
    // Once IsRewarded is seen, levelCoins freezes. With 40 in coins and a claimed reward of 100,
    // Risen reaches 140 while the report keeps 40.
    const auto* claim = GetScene().FindFirst<Quarn::ClaimRewardOnClick>();
    if (claim && claim->IsRewarded)
      _rewardCredited = true;
    else
      WriteLevelCoins();
  }
  if (!_storesChanged) return;
  // Cleared before the read, so one finish causes one read, whether or not it succeeds.
  _storesChanged = false;
  WriteStores();
}

// With closed stores or a failed read, the affected keys keep their earlier values. A missing
// progress value loads as 0.
void GameFigures::WriteStores() {
  if (!Quarn::Databases::SaveStores::IsOpen()) return;
  auto progress = Quarn::Databases::SaveStores::KeyValues().Load<float>("UnlockableItemProgress", 0.0f);
  if (progress.Ok()) Engine::RunReport::Set("unlockProgress", static_cast<double>(progress.Value()));
  auto events = Quarn::Databases::SaveStores::Database().Analytics().Read();
  if (events.Ok()) Engine::RunReport::Set("analyticsEvents", static_cast<double>(events.Value().size()));
}

// --- RunSummary ---

namespace RunSummary {

void AddTo(Engine::Scene& scene) {
  // The two checks are independent, so a scene with both a squad and a switcher gets both
  // components.
  const bool levels = scene.FindFirst<SquadComponent>() != nullptr;
  const bool game = scene.FindFirst<Quarn::LevelsSwitcher>() != nullptr;
  Engine::GameObject& object = scene.CreateObject("Run summary");
  if (levels) object.AddComponent<LevelFigures>();
  if (game) object.AddComponent<GameFigures>();
  object.AddComponent<FeedbackFigures>();
}

Engine::Subscription Install(Engine::Runtime& runtime) {
  LevelList().clear();
  return runtime.SceneLoaded.Subscribe([](Engine::Scene& scene) { AddTo(scene); });
}

// Refers to the live list: a level that finishes later may invalidate references to its elements.
const std::vector<LevelResult>& Levels() { return LevelList(); }

// A finished level whose scene is still open can be in the list without counting: three entries
// with the last one open give 2.
int LevelsEnded() {
  const auto& levels = LevelList();
  return static_cast<int>(std::count_if(levels.begin(), levels.end(), [](const LevelResult& l) { return l.ended; }));
}

std::string LevelsJson() {
  std::string json = "[";
  for (const LevelResult& entry : LevelList()) {
    Summary object;
    object.Value("level", entry.level);
    object.Text("result", entry.result);
    object.Number("seconds", entry.seconds);
    object.Number("crates", entry.crates);
    object.Number("levelUps", entry.levelUps);
    object.Number("membersLost", entry.membersLost);
    object.Number("kills", entry.kills);
    object.Number("money", static_cast<double>(entry.money));
    // A length above 1 means an object already follows the bracket, so a comma is due. An empty
    // list gives "[]".
    if (json.size() > 1) json += ",";
    json += object.Line();
  }
  return json + "]";
}

} // namespace RunSummary

} // namespace Cropfire
