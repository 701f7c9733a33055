#pragma once
// UpgradesHandle: opens the offer panel at each level-up and applies the offer pressed. One per
// level scene; it becomes the facade's upgrade handle (_upgradesHandle()) when created.
//
// Offers are upgrade assets (progression/Upgrades.h) named by path in each list field. Each one
// is loaded when the handle is created; one that fails (a missing file or member template, a
// negative price, a template without a SquadMember) logs one line naming the handle, the field
// and the asset's own message, and is left out; so does an empty member tier. The panel then
// opens with the offers that are valid. Code may also fill `offers` of a list directly.
//
// When created (Awake, else on the first frame for what a scene load has not woken yet): finds
// the scene's UpgradeUI, subscribes OnLevelUp to the game progress, and builds m_AllMembers
// (rare, common, medium; not read afterwards).
//
// OnLevelUp: shows the offers unless the state machine's last state is a win or a loss. A
// level-up while the panel is open (a pick-up pass that gathers two) is held: when an offer is
// taken and the panel closes, each held level-up opens it again in turn.
// ShowUpgradeUI: the panel opens (the game pauses, see UpgradeUI.h); button 0 offers a random
// projectilesUpgrades entry; every other button a member: a tier is drawn (DrawTier), then from
// that tier's affordable offers (GetRandomAvailableMembers) one not yet on an earlier button,
// uniformly; a tier with exactly one affordable offer gives it even if already shown. A tier
// with nothing left to give hands over to the next lower one (rare -> medium -> common); when
// none has, the button is hidden. With no offer on any button the panel does not stay open.
// Upgrade: applies the offer (a member offer the store no longer covers is refused: nothing
// happens and the panel stays), plays GameplaySettings::spawnClip once at SoundVolume on the
// shared audio source, hides the panel (the game resumes) and raises OnUpgraded.
// Frame-loop thread only.

#include "progression/UpgradeUI.h"
#include "progression/Upgrades.h"

#include "core/SmartScript.h"

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

class GameProgress;

// A list of upgrade assets: the paths written in data and the assets loaded from them.
template <typename T> struct UpgradeList {
  std::vector<std::string> paths;
  std::vector<std::shared_ptr<const T>> offers;
};

class UpgradesHandle : public Quarn::Core::SmartScript {
public:
  static constexpr float SoundVolume = 0.4f;
  enum Tier { Rare = 0, Medium = 1, Common = 2 };

  UpgradeList<MemberUpgrades> rareMemberUpgrades;
  UpgradeList<MemberUpgrades> mediumMemberUpgrades;
  UpgradeList<MemberUpgrades> commonMemberUpgrades;
  std::string baseUpgrade;                  // not read
  float rareChance = 10;                    // percent
  float mediumChance = 30;                  // percent, when the rare tier was not drawn
  UpgradeList<StatsUpgrades> statsUpgrades; // the panel never offers them
  UpgradeList<GiveProjectilesUpgrade> projectilesUpgrades;
  bool isDebug = false;                   // not read
  std::vector<std::string> debugUpgrades; // not read
  Engine::Ref<UpgradeUI> upgradeUI;
  std::vector<std::shared_ptr<const MemberUpgrades>> m_AllMembers;

  // Raised with the offer once it is applied and the panel hides.
  Engine::Event<const Upgrades&> OnUpgraded;

  void OnLevelUp(int level);
  void ShowUpgradeUI();
  // The drawn tier's offers the store can pay for, in list order (possibly none).
  std::vector<std::shared_ptr<const MemberUpgrades>> GetRandomAvailableMembers();
  Tier DrawTier() const;
  std::vector<std::shared_ptr<const MemberUpgrades>> AffordableIn(Tier tier) const;
  // What the panel shows on a member button, given the members already on earlier buttons; null
  // when no tier from the drawn one down has one.
  std::shared_ptr<const MemberUpgrades> PickMember(const std::vector<const MemberUpgrades*>& offered);

  void Upgrade(const Upgrades& upgrades);
  // False (and nothing spent) when the store does not cover the price or the member cannot be made.
  bool UpgradeMember(const MemberUpgrades& upgrade);
  void UpgradeStats(const StatsUpgrades& upgrade);
  void UpgradeProjectile(const GiveProjectilesUpgrade& upgrade);

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

private:
  void Bind();
  UpgradeUI* Panel();
  const UpgradeList<MemberUpgrades>& TierList(Tier tier) const;
  std::string Where() const;

  Engine::Ref<GameProgress> _boundProgress;
  int _heldLevelUps = 0; // level-ups that came while the panel was open
};

namespace Quarn::Core::CommonGameplayFacade {
// Stored by the handle when created; otherwise the scene's first one, or null.
UpgradesHandle* _upgradesHandle();
} // namespace Quarn::Core::CommonGameplayFacade
