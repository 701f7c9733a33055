/*
 * Reports a squad's level-ups and upgrade offers by combining event handlers with a reading of the
 * current state after every frame. Start zeroes the counters, subscribes to the level-up and
 * upgrade events, and takes a first reading. The handlers record crate counts at the moment of
 * each event, and a flag makes the following LateUpdate take one more reading for the level-up.
 */
#include "demos/LevelUpSandbox.h"

#include "ammo/Storage.h"
#include "core/CommonGameplayFacade.h"
#include "progression/GameProgress.h"
#include "progression/UpgradesHandle.h"
#include "squad/SquadComponent.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RunReport.h"
#include "engine/scene/Time.h"

#include <cmath>

namespace Facade = Quarn::Core::CommonGameplayFacade;

void LevelUpTally::Start() {
  // Zeros are written first so that these keys appear in the summary even if no level-up or offer
  // ever happens.
  Engine::RunReport::Set("levelUps", 0.0);
  Engine::RunReport::Set("cratesPaid", 0.0);
  for (UpgradesType type : {UpgradesType::Member, UpgradesType::Projectiles, UpgradesType::Stats})
    Engine::RunReport::Set(std::string("offers.") + NameOf(type), 0.0);
  if (GameProgress* progress = Facade::_gameProgress())
    progress->OnLevelUp.Subscribe(*this, [this](int) {
      // The crate count is taken twice: here, and in the next LateUpdate when this flag is seen.
      // If 5 crates are carried now and 2 more are stored before then, cratesAtLevelUp is 5 and
      // cratesOnPause is 7.
      _leveledUpThisFrame = true;
      Engine::RunReport::Add("levelUps", 1);
      Engine::RunReport::Set("lastLevelUpAt", Engine::Time::RealTimeSinceStartup());
      const Storage* storage = Facade::_storage();
      Engine::RunReport::Set("cratesAtLevelUp", static_cast<double>(storage ? storage->ProjectilesCount() : 0));
    });
  if (UpgradesHandle* handle = Facade::_upgradesHandle())
    handle->OnUpgraded.Subscribe(*this, [](const Upgrades& offer) {
      Engine::RunReport::Add(std::string("offers.") + NameOf(offer.GetUpgradesType()), 1);
      // Only member offers add to cratesPaid; for the other kinds the cast gives null and the sum
      // stays as it is.
      if (const auto* member = dynamic_cast<const MemberUpgrades*>(&offer))
        Engine::RunReport::Add("cratesPaid", member->ProjectilePrice());
      const Storage* storage = Facade::_storage();
      Engine::RunReport::Set("cratesAfterOffer", static_cast<double>(storage ? storage->ProjectilesCount() : 0));
    });
  // Called directly so the state keys hold values before the first regular LateUpdate.
  LateUpdate();
}

void LevelUpTally::LateUpdate() {
  const SquadComponent* squad = Facade::_squad();
  Engine::RunReport::Set("members", static_cast<double>(squad ? squad->MemberCount() : 0));
  const Storage* storage = Facade::_storage();
  Engine::RunReport::Set("crates", static_cast<double>(storage ? storage->ProjectilesCount() : 0));
  if (_leveledUpThisFrame) {
    _leveledUpThisFrame = false;
    Engine::RunReport::Set("cratesOnPause", static_cast<double>(storage ? storage->ProjectilesCount() : 0));
  }
  const GameProgress* progress = Facade::_gameProgress();
  Engine::RunReport::Set("xp", static_cast<double>(progress ? progress->totalXP : 0));
  const UpgradesHandle* handle = Facade::_upgradesHandle();
  // A missing handle and an unset panel reference both end as null, which is reported as a closed
  // panel.
  const UpgradeUI* panel = handle ? handle->upgradeUI.Get() : nullptr;
  Engine::RunReport::Set("panelOpen", panel && panel->IsShown() ? 1.0 : 0.0);
  Engine::RunReport::Set("gameSeconds", std::round(Engine::Time::Now() * 1e6) / 1e6);
}

void RegisterLevelUpSandboxTypes() { Engine::ComponentRegistry::Add<LevelUpTally>("LevelUpTally"); }
