/*
 * Reads and checks an unlockable item's fields, with a replaceable hook to vet the member's offer,
 * and derives an asset's name from its path.
 */
#include "core/UnlockableItem.h"

namespace {
constexpr Engine::EnumEntry kUnlockableTypes[] = {{1, "Member"}};
UnlockableItem::OfferCheck memberOfferCheck = nullptr;
} // namespace

// Replaces the one process-wide check; null turns that check off.
void UnlockableItem::SetMemberOfferCheck(OfferCheck check) { memberOfferCheck = check; }

std::span<const Engine::EnumEntry> EnumEntries(UnlockableType) { return kUnlockableTypes; }

void UnlockableItem::VisitFields(Engine::FieldVisitor& v) {
  v.Field("unlockableType", unlockableType);
  v.Field("unlockStep", unlockStep);
  // The negated range also rejects NaN, which fails both comparisons.
  if (!(unlockStep > 0 && unlockStep <= 1)) v.Reject("unlockStep", "a fraction above 0 and at most 1");
  v.Field("icon", icon);
  v.Field("backIcon", backIcon);
  v.Field("showName", showName);
  v.Field("memberUpgradesSO", memberUpgradesSO);
  // Empty is rejected only for Member; a filled value is vetted whatever the type.
  if (unlockableType == UnlockableType::Member && memberUpgradesSO.empty())
    v.Reject("memberUpgradesSO", "the member's offer asset (assets/upgrades/<member>.json)");
  else if (!memberUpgradesSO.empty() && v.ReadsData() && memberOfferCheck && !memberOfferCheck(memberUpgradesSO))
    v.Reject("memberUpgradesSO", "the member's offer asset (a MemberUpgrades file that loads)");
  v.Field("nextUnlockable", nextUnlockable);
}

// Cuts at the first dot after the last slash, so "a.b/c.d.json" gives "c".
std::string DataAssetName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (const std::size_t dot = name.find('.'); dot != std::string::npos) name.resize(dot);
  return name;
}
