/*
 * Describes the settings records to a field visitor and supplies a fallback record when no asset
 * is loaded. CoreSettings::VisitFields is the root: it passes on the nested production, flying UI
 * and tools records, each of which lists its own fields. Enums go through tables that pair a
 * number with a name. The quoted strings are the data format, so changing one cuts the member off
 * from existing data.
 */
#include "core/CoreSettings.h"

#include <deque>
#include <vector>

namespace Quarn::Core {

namespace {
std::span<const Engine::EnumEntry> EaseEntries() {
  // The lambda runs once, on the first call. The table is static, so the returned span stays valid
  // after the function ends.
  static const auto table = [] {
    // The entries keep raw c_str() pointers, so the strings must not move. A deque leaves its
    // elements in place when it grows at the end; a vector would relocate them, and short strings
    // that hold their characters inside the object would leave dangling pointers.
    static std::deque<std::string> names;
    std::vector<Engine::EnumEntry> entries;
    // The loop counts Custom itself and relies on it being the highest value: an ease numbered
    // after it would get no name here.
    for (int i = 0; i <= static_cast<int>(Engine::Ease::Custom); ++i) {
      names.emplace_back(Engine::EaseName(static_cast<Engine::Ease>(i)));
      entries.push_back({i, names.back().c_str()});
    }
    return entries;
  }();
  return table;
}
} // namespace

void ProductionData::VisitFields(Engine::FieldVisitor& v) {
  v.Field("appName", appName);
  v.Field("companyName", companyName);
  v.Field("className", className);
  v.Field("version", version);
}

void FlyingUISettings::VisitFields(Engine::FieldVisitor& v) {
  v.Field("claimCount", claimCount);
  v.Field("updateMoneyDbDelay", updateMoneyDbDelay);
  v.Field("startScale", startScale);
  v.Field("endScale", endScale);
  v.Field("animationsDuration", animationsDuration);
  // Eases are written by name ("OutQuad"), like every other enum in data.
  int ease = static_cast<int>(animationEase);
  // The visitor works on an int, so the ease goes through a local and is copied back afterwards;
  // without the copy a loaded value would be lost.
  v.Enum("animationEase", ease, EaseEntries());
  animationEase = static_cast<Engine::Ease>(ease);
  v.Field("rainAmplitude", rainAmplitude);
}

// The unnamed parameter only selects this overload by its type; its value is ignored. The numbers
// must match the enumerators in the header.
std::span<const Engine::EnumEntry> EnumEntries(ModelImporterMode) {
  static constexpr std::array<Engine::EnumEntry, 5> entries{
      {{0, "Off"}, {1, "Human"}, {2, "NotAnimatedModel"}, {3, "AnimatedModel"}, {4, "AnimatedModelWithAvatar"}}};
  return entries;
}

void ToolsSettings::VisitFields(Engine::FieldVisitor& v) {
  v.Field("palettePosition", palettePosition);
  v.Field("paletteSize", paletteSize);
  v.Field("paletteUIWidthFactor", paletteUIWidthFactor);
  v.Field("paletteSpacing1", paletteSpacing1);
  v.Field("paletteSpace", paletteSpace);
  v.Field("rightButtonId", rightButtonId);
  v.Field("showScenesTopBar", showScenesTopBar);
  v.Field("showToolsTopBar", showToolsTopBar);
  v.Field("showPaletteTopBar", showPaletteTopBar);
  v.Field("isKeeperOn", isKeeperOn);
  v.Field("separatorName", separatorName);
  v.Field("hideInternalButtons", hideInternalButtons);
  v.Field("paletteFocusSceneObjects", paletteFocusSceneObjects);
  v.Field("importerMode", importerMode);
  v.Field("defaultImportAvatar", defaultImportAvatar);
  v.Field("icons", icons);
}

// The fallback is static, so the reference stays valid after the call. The loaded record is asked
// for on each call, and the fallback is used only when that gives null.
const CoreSettings& CoreSettings::OrDefaults() {
  static const CoreSettings defaults;
  const CoreSettings* loaded = Instance();
  return loaded ? *loaded : defaults;
}

void CoreSettings::VisitFields(Engine::FieldVisitor& v) {
  v.Field("production", production);
  v.Field("nextLevelLoadDelay", nextLevelLoadDelay);
  v.Field("clearTweensOnSceneExit", clearTweensOnSceneExit);
  v.Field("lazyRuntimeCreationEnabled", lazyRuntimeCreationEnabled);
  v.Field("raycastDebugPauseEnabled", raycastDebugPauseEnabled);
  v.Field("allocationEnabled", allocationEnabled);
  v.Field("objectInteractorValidation", objectInteractorValidation);
  v.Field("stateMachineOptimizedMode", stateMachineOptimizedMode);
  v.Field("flyingUISettings", flyingUISettings);
  v.Field("defaultBunchData", defaultBunchData);
  v.Field("safeZoneOffset", safeZoneOffset);
  v.Field("winReward", winReward);
  v.Field("useStickmans", useStickmans);
  v.Field("UseSaw", UseSaw);
  v.Field("CanShootAndCut", CanShootAndCut);
  v.Field("FinishOnRoomFinish", FinishOnRoomFinish);
  v.Field("VisibleSaw", VisibleSaw);
  v.Field("tools", tools);
}

} // namespace Quarn::Core
