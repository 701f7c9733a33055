/*
 * Turns level-ups into a choice of offers and applies the one that is pressed. Awake loads the
 * offer lists and Bind subscribes to the game progress; OnLevelUp then opens the panel through
 * ShowUpgradeUI, or counts the level-up as held while the panel is already open. ShowUpgradeUI
 * puts crates on the first button and drawn members on the others, and binds each press to
 * Upgrade. Upgrade applies the offer by its kind, hides the panel, raises OnUpgraded and then
 * works off the held level-ups. The store's crate count decides both which members are offered and
 * whether a pressed member is granted.
 */
#include "progression/UpgradesHandle.h"

#include "progression/GameProgress.h"

#include "ammo/Storage.h"
#include "core/CommonGameplayFacade.h"
#include "device/AudioManager.h"
#include "squad/SquadComponent.h"
#include "utilities/EnumerableSugar.h"
#include "utilities/UniformDraw.h"

#include "engine/core/Log.h"
#include "engine/data/ResourceStore.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Quarn::Core {
namespace {
FacadeSlot<UpgradesHandle> upgradesHandle;
}

// The handle that Awake stored is used first; the scene is searched only when none is stored.
UpgradesHandle* CommonGameplayFacade::_upgradesHandle() {
  return upgradesHandle.GetOr([] { return SceneSearch<UpgradesHandle>(); });
}

} // namespace Quarn::Core

namespace {

namespace Facade = Quarn::Core::CommonGameplayFacade;

// Loads each path of `list` after the offers already there; a failure is one error line.
template <typename T, typename Check>
void LoadEach(UpgradeList<T>& list, const std::string& where, const char* field, Check check) {
  Engine::ResourceStore& store = Engine::CurrentResources();
  for (std::size_t i = 0; i < list.paths.size(); ++i) {
    const std::string& path = list.paths[i];
    // The number is the position in the data's path list, not in `offers`, which falls behind once
    // an entry is skipped. A bad second rare entry reads "rareMemberUpgrades/1: ".
    const std::string prefix = where + field + "/" + std::to_string(i) + ": ";
    auto loaded = store.Load<T>(path);
    if (!loaded.Ok()) {
      Engine::Log::Error(prefix + loaded.Error() + "; the offer is left out");
      continue;
    }
    if (const std::string problem = check(*loaded.Value()); !problem.empty()) {
      Engine::Log::Error(prefix + store.Describe(path) + ": " + problem + "; the offer is left out");
      continue;
    }
    list.offers.push_back(loaded.Value());
  }
}

// Checked at load so that UpgradeMember, which takes the crates before it makes the member, can
// count on a SquadMember on the template's root object.
std::string CheckMember(const MemberUpgrades& upgrade) {
  const Engine::ObjectTemplate* member = upgrade.MemberTemplate();
  if (!member || !member->Root()) return "memberTemplate: expected a template with a SquadMember, found none";
  if (!member->Root()->GetComponent<SquadMember>())
    return "memberTemplate: expected a template with a SquadMember, found \"" + member->Path() + "\" without one";
  return {};
}

std::string CheckCrates(const GiveProjectilesUpgrade& upgrade) {
  if (!upgrade.Projectile) return "Projectile: expected a crate template, found none";
  return {};
}

} // namespace

void UpgradesHandle::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  // Only the paths are read here; the assets load in Awake, so a bad offer drops out alone instead
  // of failing the whole component.
  v.Field("rareMemberUpgrades", rareMemberUpgrades.paths);
  v.Field("mediumMemberUpgrades", mediumMemberUpgrades.paths);
  v.Field("commonMemberUpgrades", commonMemberUpgrades.paths);
  v.Field("baseUpgrade", baseUpgrade);
  v.Field("rareChance", rareChance);
  v.Field("mediumChance", mediumChance);
  v.Field("statsUpgrades", statsUpgrades.paths);
  v.Field("projectilesUpgrades", projectilesUpgrades.paths);
  v.Field("isDebug", isDebug);
  v.Field("debugUpgrades", debugUpgrades);
  v.Field("upgradeUI", upgradeUI);
  // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
  if (!(rareChance >= 0 && rareChance <= 100)) v.Reject("rareChance", "a percent from 0 to 100");
  if (!(mediumChance >= 0 && mediumChance <= 100)) v.Reject("mediumChance", "a percent from 0 to 100");
}

std::string UpgradesHandle::Where() const { return "UpgradesHandle on '" + GetGameObject().Name() + "': "; }

void UpgradesHandle::Awake() {
  Quarn::Core::upgradesHandle.Set(this);
  const std::string where = Where();
  const auto anyStats = [](const StatsUpgrades&) { return std::string(); };
  LoadEach(rareMemberUpgrades, where, "rareMemberUpgrades", CheckMember);
  LoadEach(mediumMemberUpgrades, where, "mediumMemberUpgrades", CheckMember);
  LoadEach(commonMemberUpgrades, where, "commonMemberUpgrades", CheckMember);
  LoadEach(statsUpgrades, where, "statsUpgrades", anyStats);
  LoadEach(projectilesUpgrades, where, "projectilesUpgrades", CheckCrates);
  const std::pair<Tier, const char*> tiers[] = {
      {Rare, "rareMemberUpgrades"}, {Medium, "mediumMemberUpgrades"}, {Common, "commonMemberUpgrades"}};
  // Runs after loading, so a tier whose entries were all left out is reported like one that lists
  // none.
  for (const auto& [tier, field] : tiers)
    if (TierList(tier).offers.empty())
      Engine::Log::Error(
          where + field + ": expected at least one MemberUpgrades asset, found none" +
          (tier == Common ? "; a draw of it shows no member" : "; the tier hands over to the next lower one"));
  m_AllMembers.clear();
  // The order is rare, common, medium. An offer listed in two tiers appears twice.
  for (const UpgradeList<MemberUpgrades>* tier : {&rareMemberUpgrades, &commonMemberUpgrades, &mediumMemberUpgrades})
    m_AllMembers.insert(m_AllMembers.end(), tier->offers.begin(), tier->offers.end());
  Bind();
}

void UpgradesHandle::Start() { Bind(); }

// Called from Awake and again from Start, because the panel or the game progress may not be found
// the first time. Once subscribed it must not subscribe again: with two subscriptions a single
// level-up would open the panel and also count one as held.
void UpgradesHandle::Bind() {
  Panel();
  if (_boundProgress.Get()) return;
  GameProgress* progress = Facade::_gameProgress();
  if (!progress) return;
  _boundProgress = Engine::Ref<GameProgress>(progress);
  const Engine::Ref<UpgradesHandle> self(this);
  progress->OnLevelUp.Subscribe(*this, [self](int level) {
    if (UpgradesHandle* handle = self.Get()) handle->OnLevelUp(level);
  });
}

UpgradeUI* UpgradesHandle::Panel() {
  if (!upgradeUI.Get()) upgradeUI = Engine::Ref<UpgradeUI>(Quarn::Core::SceneSearch<UpgradeUI>());
  return upgradeUI.Get();
}

const UpgradeList<MemberUpgrades>& UpgradesHandle::TierList(Tier tier) const {
  return tier == Rare ? rareMemberUpgrades : tier == Medium ? mediumMemberUpgrades : commonMemberUpgrades;
}

// A level-up after a win or a loss is dropped, not held. One that arrives while the panel is open
// is held, since showing it at once would replace the offers the player is choosing from.
void UpgradesHandle::OnLevelUp(int /*level*/) {
  if (const Quarn::Core::GameStateMachine* machine = Facade::_stateMachine()) {
    const Quarn::Core::GameState* last = machine->Last();
    if (last && (last->Is<Quarn::Core::LoseState>() || last->Is<Quarn::Core::WinState>())) return;
  }
  if (const UpgradeUI* ui = Panel(); ui && ui->IsShown()) {
    ++_heldLevelUps;
    return;
  }
  ShowUpgradeUI();
}

// The two draws are independent, so mediumChance applies only to what the rare draw leaves. With
// rareChance 10 and mediumChance 30, rare comes up 10% of the time, medium 27% (30% of the other
// 90%) and common 63%.
UpgradesHandle::Tier UpgradesHandle::DrawTier() const {
  if (static_cast<float>(UniformDraw(0, 100)) < rareChance) return Rare;
  if (static_cast<float>(UniformDraw(0, 100)) < mediumChance) return Medium;
  return Common;
}

std::vector<std::shared_ptr<const MemberUpgrades>> UpgradesHandle::AffordableIn(Tier tier) const {
  const Storage* storage = Facade::_storage();
  // Without a store the count is 0, so only offers priced 0 pass. A price equal to the count is
  // covered.
  const int crates = storage ? storage->ProjectilesCount() : 0;
  std::vector<std::shared_ptr<const MemberUpgrades>> affordable;
  for (const auto& offer : TierList(tier).offers)
    if (offer && crates >= offer->ProjectilePrice()) affordable.push_back(offer);
  return affordable;
}

// Looks in the drawn tier alone, so the result can be empty; unlike PickMember it does not go on
// to a lower tier.
std::vector<std::shared_ptr<const MemberUpgrades>> UpgradesHandle::GetRandomAvailableMembers() {
  return AffordableIn(DrawTier());
}

std::shared_ptr<const MemberUpgrades> UpgradesHandle::PickMember(const std::vector<const MemberUpgrades*>& offered) {
  // Starts at the drawn tier and moves only towards Common: a medium draw with nothing to offer
  // tries common, never rare. This relies on the Tier values running Rare, Medium, Common.
  for (int tier = DrawTier(); tier <= Common; ++tier) {
    std::vector<std::shared_ptr<const MemberUpgrades>> candidates = AffordableIn(static_cast<Tier>(tier));
    // Tested before the offers already shown are removed, so a tier with a single affordable
    // member can fill several buttons with it instead of handing over to the next tier.
    if (candidates.size() == 1) return candidates.front();
    // Compared by address: only the same loaded object counts as already offered.
    std::erase_if(candidates, [&](const auto& offer) {
      return std::find(offered.begin(), offered.end(), offer.get()) != offered.end();
    });
    if (!candidates.empty())
      return candidates[static_cast<std::size_t>(UniformDraw(0, static_cast<int>(candidates.size())))];
  }
  return nullptr;
}

void UpgradesHandle::ShowUpgradeUI() {
  UpgradeUI* ui = Panel();
  if (!ui) {
    Engine::Log::Error(Where() + "upgradeUI: expected the scene's UpgradeUI, found none; the level-up shows nothing");
    return;
  }
  const Storage* storage = Facade::_storage();
  ui->ShowUI(storage ? storage->ProjectilesCount() : 0);
  const Engine::Ref<UpgradesHandle> self(this);
  // Each press shares ownership of its offer, so the offer lives as long as the press is bound.
  // The handle is looked up again at press time, and the press does nothing if it is gone.
  const auto pressOf = [self](std::shared_ptr<const Upgrades> offer) {
    return [self, offer] {
      if (UpgradesHandle* handle = self.Get()) handle->Upgrade(*offer);
    };
  };
  std::vector<const MemberUpgrades*> offered;
  int shown = 0;
  const auto& buttons = ui->GetButtons();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    UpgradeButtonUI* button = buttons[i].Get();
    if (!button) continue;
    // The crate offer belongs to position 0, not to the first usable button: if that slot is
    // unset, no crates are offered.
    if (i == 0) {
      std::shared_ptr<const GiveProjectilesUpgrade> crates;
      // A failed pick costs only this button; the member buttons after it are still filled.
      try {
        crates = Quarn::Utilities::EnumerableSugar::GetRandomElement(projectilesUpgrades.offers);
      } catch (const std::exception& error) {
        Engine::Log::Error(Where() + "projectilesUpgrades: " + error.what());
      }
      if (!crates) {
        button->SetShown(false);
        continue;
      }
      // Price 0 keeps this offer free, so it can be pressed even with an empty store.
      button->Offer(crates->Icon(), crates->UpgradeText(), 0, pressOf(crates));
      ++shown;
      continue;
    }
    const std::shared_ptr<const MemberUpgrades> member = PickMember(offered);
    if (!member) {
      button->SetShown(false);
      continue;
    }
    button->Offer(member->Icon(), member->UpgradeText(), member->ProjectilePrice(), pressOf(member));
    offered.push_back(member.get());
    ++shown;
  }
  // A panel with nothing to press would keep the game paused for good.
  if (shown == 0) ui->HideUI();
}

void UpgradesHandle::Upgrade(const Upgrades& upgrades) {
  switch (upgrades.GetUpgradesType()) {
  case UpgradesType::Stats:
    if (const auto* stats = dynamic_cast<const StatsUpgrades*>(&upgrades)) UpgradeStats(*stats);
    break;
  case UpgradesType::Projectiles:
    if (const auto* crates = dynamic_cast<const GiveProjectilesUpgrade*>(&upgrades)) UpgradeProjectile(*crates);
    break;
  case UpgradesType::Member: {
    const auto* member = dynamic_cast<const MemberUpgrades*>(&upgrades);
    // A member that can't be granted leaves the panel open, with no sound and no OnUpgraded, so
    // the player can press another offer.
    if (!member || !UpgradeMember(*member)) return;
    break;
  }
  }
  const Quarn::Core::GameplaySettings* settings = Facade::_gameData();
  if (settings && settings->spawnClip)
    if (Quarn::Common::AudioManager* audio = Facade::_audioManager())
      audio->PlayOneShot(settings->spawnClip.Shared(), SoundVolume);
  // Must come before the loop below, which opens a held level-up only once the panel is no longer
  // shown. With two held, the first to open its panel ends the loop and the other waits for the
  // next press.
  if (UpgradeUI* ui = Panel()) ui->HideUI();
  OnUpgraded.Invoke(upgrades);
  // A held level-up whose panel does not open (nothing to offer, the level over) makes way for
  // the next one.
  while (_heldLevelUps > 0 && !(Panel() && Panel()->IsShown())) {
    --_heldLevelUps;
    OnLevelUp(0); // the level number is not read
  }
}

// Everything that can refuse the offer is checked before the first crate is taken, so a false
// return has changed nothing. The crates are counted again here because the press itself carries
// no check of the price.
bool UpgradesHandle::UpgradeMember(const MemberUpgrades& upgrade) {
  Storage* storage = Facade::_storage();
  SquadComponent* squad = Facade::_squad();
  const Engine::ObjectTemplate* memberTemplate = upgrade.MemberTemplate();
  if (!storage || !squad || !memberTemplate) return false;
  if (storage->ProjectilesCount() < upgrade.ProjectilePrice()) return false;
  const SquadMember* leader = squad->FirstSquadMember();
  const glm::vec3 at =
      leader ? leader->GetGameObject().GetTransform().Position() : squad->GetGameObject().GetTransform().Position();
  for (int i = 0; i < upgrade.ProjectilePrice(); ++i) storage->GetProjectile();
  // The quaternion is written w first, so this is no rotation. The new member is parented to the
  // squad's transform and still has to be added to the squad to count as one of its members.
  Engine::GameObject* made =
      Engine::Instantiate(*memberTemplate, at, glm::quat(1, 0, 0, 0), &squad->GetGameObject().GetTransform());
  if (SquadMember* member = made ? made->GetComponent<SquadMember>() : nullptr) squad->AddMember(member);
  return true;
}

// Without a squad nothing is applied, yet Upgrade still closes the panel, so the level-up is used
// up.
void UpgradesHandle::UpgradeStats(const StatsUpgrades& upgrade) {
  SquadComponent* squad = Facade::_squad();
  if (!squad) return;
  switch (upgrade.statsUpgradesType) {
  case StatsUpgradesType::AttackRate:
    squad->IncreaseFireRate(upgrade.increasePercent);
    break;
  case StatsUpgradesType::AttackPower:
    squad->IncreaseFirePower(upgrade.increasePercent);
    break;
  case StatsUpgradesType::Heal:
    squad->HealSquad(upgrade.increasePercent);
    break;
  }
}

void UpgradesHandle::UpgradeProjectile(const GiveProjectilesUpgrade& upgrade) {
  if (Storage* storage = Facade::_storage()) storage->CreateProjectilesUpgrade(upgrade);
}
