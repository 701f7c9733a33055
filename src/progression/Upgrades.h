#pragma once
// The level-up offers: data assets of one family (data/assets/upgrades/<name>.json), shared
// read-only at run time and applied by the UpgradesHandle.
//   Upgrades               the base: the kind, the button's icon (a sprite under data/ui/) and text
//   MemberUpgrades         a new squad member made from `memberTemplate`, for `projectilePrice` crates
//   StatsUpgrades          the squad fires faster or harder, or heals, by `increasePercent`
//   GiveProjectilesUpgrade `AddCount` crates of the `Projectile` kind onto the store's pile
// Each class fixes its own `upgradesType`; a file giving another one, a negative price or count,
// or a percent outside 1..100 fails its load naming the field.

#include "engine/scene/AssetRef.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Instantiate.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>

enum class UpgradesType { Stats = 1, Member = 2, Projectiles = 3 };
enum class StatsUpgradesType { AttackRate = 1, AttackPower = 2, Heal = 3 };
std::span<const Engine::EnumEntry> EnumEntries(UpgradesType);
std::span<const Engine::EnumEntry> EnumEntries(StatsUpgradesType);
// The kind's name as data writes it ("Member").
const char* NameOf(UpgradesType type);

class Upgrades {
public:
  virtual ~Upgrades() = default;

  UpgradesType upgradesType = UpgradesType::Member;
  std::string icon; // sprite name under data/ui/
  std::string upgradeText;

  UpgradesType GetUpgradesType() const { return upgradesType; }
  const std::string& Icon() const { return icon; }
  const std::string& UpgradeText() const { return upgradeText; }

  void VisitFields(Engine::FieldVisitor& v);

protected:
  explicit Upgrades(UpgradesType type) : upgradesType(type) {}
  Upgrades(const Upgrades&) = default;
  Upgrades& operator=(const Upgrades&) = default;
};

class MemberUpgrades : public Upgrades {
public:
  MemberUpgrades() : Upgrades(UpgradesType::Member) {}

  Engine::AssetRef<Engine::ObjectTemplate> memberTemplate; // a template with a SquadMember
  std::string silhouetteIcon;                              // sprite name under data/ui/
  int projectilePrice = 0;                                 // crates

  const Engine::ObjectTemplate* MemberTemplate() const { return memberTemplate.Get(); }
  const std::string& SilhouetteIcon() const { return silhouetteIcon; }
  int ProjectilePrice() const { return projectilePrice; }

  void VisitFields(Engine::FieldVisitor& v);
};

class StatsUpgrades : public Upgrades {
public:
  StatsUpgrades() : Upgrades(UpgradesType::Stats) {}

  StatsUpgradesType statsUpgradesType = StatsUpgradesType::AttackRate;
  float increasePercent = 1; // 1..100

  void VisitFields(Engine::FieldVisitor& v);
};

class GiveProjectilesUpgrade : public Upgrades {
public:
  GiveProjectilesUpgrade() : Upgrades(UpgradesType::Projectiles) {}

  Engine::AssetRef<Engine::ObjectTemplate> Projectile; // a crate template (ProjectileContainer)
  int AddCount = 0;

  void VisitFields(Engine::FieldVisitor& v);
};

// Calls two member offers equal when their texts are; hashes by the asset's name (0 for none).
// Kept for the unlock screens; the offer drawing does not use it.
struct MembersComparer {
  bool operator()(const MemberUpgrades* a, const MemberUpgrades* b) const;
  std::size_t Hash(const std::string& assetName) const;
};
