#pragma once
// UnlockableItem: one link of the chain of things the finish screen's unlock panel fills towards
// (data/assets/unlocks/<name>.json). Items are known by their data asset name, the file name
// without folder and ".json" ("assets/unlocks/rifle.json" is "rifle"); the save keeps that name.
//   "unlockableType"   what unlocking gives; only "Member" (a squad member) exists
//   "unlockStep"       progress added per visit of the finish screen, a fraction of the whole (above 0, at most 1)
//   "icon", "backIcon" sprites under data/ui/: the filling picture and its outline
//   "showName"         the name the panel shows once it is unlocked
//   "memberUpgradesSO" the member's offer asset (assets/upgrades/<member>.json); unlocking saves its
//                      data asset name in the unlocked members. The core keeps only the path (the
//                      offers belong to the progression module, which loads it).
//   "nextUnlockable"   the next item of the chain, or "" at its end
// A plain data record, shared read-only at run time. It lives with the game core because the
// core's settings name the chain (firstUnlockable, unlockables); the progression module uses it.

#include "engine/scene/AssetRef.h"
#include "engine/scene/FieldVisitor.h"

#include <span>
#include <string>

enum class UnlockableType { Member = 1 };
std::span<const Engine::EnumEntry> EnumEntries(UnlockableType);

class UnlockableItem {
public:
  UnlockableType unlockableType = UnlockableType::Member;
  float unlockStep = 0;
  std::string icon;
  std::string backIcon;
  std::string showName;
  std::string memberUpgradesSO;
  Engine::AssetRef<UnlockableItem> nextUnlockable;

  UnlockableType GetUnlockableType() const { return unlockableType; }
  float UnlockStep() const { return unlockStep; }
  const std::string& Icon() const { return icon; }
  const std::string& BackIcon() const { return backIcon; }
  const std::string& ShowName() const { return showName; }
  const std::string& MemberUpgradesSO() const { return memberUpgradesSO; }
  const UnlockableItem* NextUnlockable() const { return nextUnlockable.Get(); }

  void VisitFields(Engine::FieldVisitor& v);

  // How a read checks that `memberUpgradesSO` names a member's offer asset: the module that owns
  // the offers sets it when it registers its types (true: the path loads as an offer). Unset, only
  // an empty path is refused.
  using OfferCheck = bool (*)(const std::string& path);
  static void SetMemberOfferCheck(OfferCheck check);
};

using UnlockableItemRef = Engine::AssetRef<UnlockableItem>;

// The data asset name of an asset path: its file name without the extension(s) after the first
// dot ("assets/unlocks/rifle.json" -> "rifle"). Empty for an empty path.
std::string DataAssetName(const std::string& path);
