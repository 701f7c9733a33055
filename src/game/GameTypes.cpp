#include "game/GameTypes.h"

#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/PhysicsSandbox.h"
#include "game/SandboxComponents.h"
#include "game/SandboxPlayer.h"

#include "ammo/AmmoTypes.h"
#include "animations/AnimationTypes.h"
#include "cameras/CamerasTypes.h"
#include "core/GameStateMachine.h"
#include "core/Unit.h"
#include "core/UnitHasher.h"
#include "device/DeviceTypes.h"
#include "persistence/GameProgressionDatabase.h"
#include "pools/PoolsTypes.h"
#include "ui/UIKitTypes.h"
#include "utilities/SpatialAndInputTypes.h"

void RegisterGameTypes() {
  using Engine::ComponentRegistry;
  Engine::Platform::RegisterTypes();
  ComponentRegistry::Add<SandboxMover>("SandboxMover");
  ComponentRegistry::Add<FrameCounter>("FrameCounter");
  ComponentRegistry::Add<SandboxPlayer>("SandboxPlayer");

  ComponentRegistry::Add<Quarn::Core::GameStateMachine>("GameStateMachine");
  ComponentRegistry::Add<Quarn::Core::UnitHasher>("UnitHasher");
  ComponentRegistry::Add<Quarn::Core::Unit>("Unit");
  ComponentRegistry::Add<Quarn::Core::Player>("Player");
  ComponentRegistry::Add<Quarn::Core::Enemy>("Enemy");
  ComponentRegistry::Add<Quarn::Databases::GameProgressionDatabase>("GameProgressionDatabase");
  Quarn::Animations::RegisterAnimationTypes();
  Quarn::Common::RegisterDeviceTypes();
  Quarn::Cameras::RegisterCamerasTypes();
  Quarn::Utilities::RegisterSpatialAndInputTypes();
  Quarn::RegisterPoolsTypes();
  RegisterPhysicsSandboxTypes();
  RegisterAmmoTypes(); // with the combat and feedback classes
  Quarn::UI::RegisterUIKitTypes();
}
