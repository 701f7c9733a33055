#pragma once
// CoreSettings: the framework's global switches and constants, one shared record loaded from
// data/settings/CoreSettings.json on first access (SingletonData<CoreSettings>::Instance()).
// A missing field keeps the default below. Read-mostly; frame-loop thread only.

#include "core/BunchFlyingUIData.h"
#include "core/PendingAssets.h"
#include "core/SingletonData.h"
#include "core/WinReward.h"

#include "engine/scene/AssetRef.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Ease.h"

#include <glm/vec2.hpp>

#include <array>
#include <span>
#include <string>

namespace Quarn::Core {

// Build identity used by editor tools; not read at run time.
struct ProductionData {
  std::string appName;
  std::string companyName;
  std::string className;
  int version = 1;
  void VisitFields(Engine::FieldVisitor& v);
};

// Timings of single flying reward icons (all zero by default).
struct FlyingUISettings {
  glm::vec2 claimCount{0};      // not read
  float updateMoneyDbDelay = 0; // seconds after a burst starts before the money value is updated
  float startScale = 0;
  float endScale = 0;
  float animationsDuration = 0; // seconds, scale and flight tweens
  Engine::Ease animationEase = Engine::Ease::Linear;
  glm::vec2 rainAmplitude{0}; // range of the random upward distance in rain mode
  void VisitFields(Engine::FieldVisitor& v);
};

enum class ModelImporterMode : int {
  Off = 0,
  Human = 1,
  NotAnimatedModel = 2,
  AnimatedModel = 3,
  AnimatedModelWithAvatar = 4
};
std::span<const Engine::EnumEntry> EnumEntries(ModelImporterMode);

// Editor tooling only; read by nothing at run time. Kept so that designer data loads.
struct ToolsSettings {
  glm::vec2 palettePosition{1200, 25};
  glm::vec2 paletteSize{300, 835};
  float paletteUIWidthFactor = 0.4f;
  float paletteSpacing1 = 11;
  float paletteSpace = 8;
  int rightButtonId = -1;
  bool showScenesTopBar = true;
  bool showToolsTopBar = true;
  bool showPaletteTopBar = true;
  bool isKeeperOn = true;
  std::string separatorName = "--------------------";
  bool hideInternalButtons = false;
  bool paletteFocusSceneObjects = false;
  ModelImporterMode importerMode = ModelImporterMode::Off;
  Engine::AssetRef<Pending::Avatar> defaultImportAvatar;
  std::array<Engine::AssetRef<Pending::Texture>, 10> icons; // ToolsIcons

  bool IsImporterOn() const { return importerMode != ModelImporterMode::Off; }
  bool IsImporterSupportsAvatars() const {
    return importerMode == ModelImporterMode::Human || importerMode == ModelImporterMode::AnimatedModelWithAvatar;
  }
  bool IsImporterSupportsAnimations() const {
    return importerMode != ModelImporterMode::Off && importerMode != ModelImporterMode::NotAnimatedModel;
  }
  void VisitFields(Engine::FieldVisitor& v);
};

class CoreSettings : public SingletonData<CoreSettings> {
public:
  static constexpr const char* kDataName = "CoreSettings";

  // The loaded asset, or a record of defaults when the game ships none.
  static const CoreSettings& OrDefaults();

  ProductionData production;
  float nextLevelLoadDelay = 0; // seconds between entering SceneLoading and loading the next scene
  bool clearTweensOnSceneExit = true;
  bool lazyRuntimeCreationEnabled = true; // FindLazy may create a missing service
  bool raycastDebugPauseEnabled = false;
  bool allocationEnabled = true; // master switch of the SmartScriptAlloc caches
  bool objectInteractorValidation = true;
  bool stateMachineOptimizedMode = false;
  FlyingUISettings flyingUISettings;
  Engine::AssetRef<BunchFlyingUIData> defaultBunchData; // the bunch of the reward claim
  int safeZoneOffset = -90;                             // screen units
  Utils::WinReward winReward;
  bool useStickmans = true;
  bool UseSaw = false;
  bool CanShootAndCut = false;
  bool FinishOnRoomFinish = false;
  bool VisibleSaw = false;
  ToolsSettings tools;

  void VisitFields(Engine::FieldVisitor& v);
};

} // namespace Quarn::Core
