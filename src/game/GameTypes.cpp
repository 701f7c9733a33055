/*
 * Makes the component classes of the engine platform and of the game modules known by running one
 * registration call per module. The single function keeps no state of its own and returns nothing;
 * the work is done by the functions declared in the included module headers. The platform's own
 * types are registered first, then the core and utility modules, then the gameplay modules and
 * levels.
 */
#include "game/GameTypes.h"

#include "engine/platform/Platform.h"

#include "ammo/AmmoTypes.h"
#include "animations/AnimationTypes.h"
#include "behaviours/BehavioursTypes.h"
#include "cameras/CamerasTypes.h"
#include "collectables/CollectablesTypes.h"
#include "combat/CombatTypes.h"
#include "core/CoreServiceTypes.h"
#include "device/DeviceTypes.h"
#include "enemies/EnemiesTypes.h"
#include "feedbacks/FeedbackTypes.h"
#include "fields/FieldsTypes.h"
#include "levels/LevelsTypes.h"
#include "persistence/PersistenceTypes.h"
#include "pools/PoolsTypes.h"
#include "progression/ProgressionTypes.h"
#include "squad/SquadTypes.h"
#include "ui/UIKitTypes.h"
#include "utilities/SpatialAndInputTypes.h"
#include "weapons/WeaponsTypes.h"

void RegisterGameTypes() {
  Engine::Platform::RegisterTypes();
  // One registration per subsystem, in the module order of src/CMakeLists.txt; each registers only
  // its own classes. A new subsystem adds its line here, in its place.
  Quarn::Core::RegisterCoreTypes();
  Quarn::Utilities::RegisterUtilitiesTypes();
  Quarn::Databases::RegisterPersistenceTypes();
  Quarn::RegisterPoolsTypes();
  Quarn::Animations::RegisterAnimationTypes();
  Quarn::Common::RegisterDeviceTypes();
  Quarn::Cameras::RegisterCamerasTypes();
  Quarn::UI::RegisterUIKitTypes();
  Quarn::RegisterFeedbackTypes();
  Quarn::Gameplay::RegisterCombatTypes();
  // Calls without a qualifier reach functions declared in the global namespace; the others name
  // the namespace their module uses.
  RegisterCollectablesTypes();
  RegisterAmmoTypes();
  RegisterSquadTypes();
  RegisterFieldsTypes();
  RegisterEnemiesTypes();
  Quarn::Gameplay::RegisterBehavioursTypes();
  RegisterWeaponsTypes();
  RegisterLevelsTypes();
  RegisterProgressionTypes();
}
