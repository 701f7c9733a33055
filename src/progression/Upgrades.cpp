/*
 * Reads and validates the level-up offers as they load. Each derived VisitFields runs the base one
 * first, then visits its own fields and rejects values outside their range, so a bad file is
 * reported by field name.
 */
#include "progression/Upgrades.h"

#include <functional>

namespace {
constexpr Engine::EnumEntry kUpgradesTypes[] = {{1, "Stats"}, {2, "Member"}, {3, "Projectiles"}};
constexpr Engine::EnumEntry kStatsUpgradesTypes[] = {{1, "AttackRate"}, {2, "AttackPower"}, {3, "Heal"}};
} // namespace

const char* NameOf(UpgradesType type) {
  for (const Engine::EnumEntry& entry : kUpgradesTypes)
    if (entry.value == static_cast<int>(type)) return entry.name;
  // Reached for a value outside the table, so callers get a printable string and not null.
  return "?";
}

std::span<const Engine::EnumEntry> EnumEntries(UpgradesType) { return kUpgradesTypes; }
std::span<const Engine::EnumEntry> EnumEntries(StatsUpgradesType) { return kStatsUpgradesTypes; }

void Upgrades::VisitFields(Engine::FieldVisitor& v) {
  // The constructor's kind is kept before the file can overwrite it: a MemberUpgrades file that
  // says "Stats" is rejected with "Member" as the expected value. Upgrade later picks its cast by
  // this field, so it must match the class.
  const UpgradesType own = upgradesType;
  v.Field("upgradesType", upgradesType);
  if (upgradesType != own) v.Reject("upgradesType", NameOf(own));
  v.Field("icon", icon);
  v.Field("upgradeText", upgradeText);
}

void MemberUpgrades::VisitFields(Engine::FieldVisitor& v) {
  Upgrades::VisitFields(v);
  v.Field("memberTemplate", memberTemplate);
  v.Field("silhouetteIcon", silhouetteIcon);
  v.Field("projectilePrice", projectilePrice);
  if (projectilePrice < 0) v.Reject("projectilePrice", "a crate count of 0 or more");
}

void StatsUpgrades::VisitFields(Engine::FieldVisitor& v) {
  Upgrades::VisitFields(v);
  v.Field("statsUpgradesType", statsUpgradesType);
  v.Field("increasePercent", increasePercent);
  // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
  if (!(increasePercent >= 1 && increasePercent <= 100)) v.Reject("increasePercent", "a percent from 1 to 100");
}

void GiveProjectilesUpgrade::VisitFields(Engine::FieldVisitor& v) {
  Upgrades::VisitFields(v);
  v.Field("Projectile", Projectile);
  v.Field("AddCount", AddCount);
  if (AddCount < 0) v.Reject("AddCount", "a crate count of 0 or more");
}

bool MembersComparer::operator()(const MemberUpgrades* a, const MemberUpgrades* b) const {
  // With a null on either side only two nulls are equal, and neither text is read.
  if (!a || !b) return a == b;
  return a->upgradeText == b->upgradeText;
}

std::size_t MembersComparer::Hash(const std::string& assetName) const {
  return assetName.empty() ? 0 : std::hash<std::string>{}(assetName);
}
