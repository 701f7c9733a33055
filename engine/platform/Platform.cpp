/*
 * Wires the engine modules together in two steps. RegisterTypes fills process-wide registries and
 * hands the renderer two callbacks, one turning a Figure's joints into limbs and one passing on
 * the debug overlay's lines, so the render code needs no knowledge of either source. Install then
 * adds systems to one Runtime in dependency order, stopping at the first error from physics or the
 * caller's hook. The `headless` option picks the input, audio and haptic back ends; the rest of
 * the setup is the same in both modes.
 */
#include "engine/platform/Platform.h"

#include "engine/platform/DebugConsole.h"
#include "engine/platform/DebugOverlay.h"
#include "engine/platform/JoystickView.h"
#include "engine/platform/ShowInDebugConsole.h"
#include "engine/platform/UiInputBridge.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Figure.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/cameras/CameraSystem.h"
#include "engine/cameras/CameraTypes.h"
#include "engine/core/Log.h"
#include "engine/data/SceneFile.h"
#include "engine/haptics/HapticRecorder.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/haptics/SdlHapticBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/input/JoystickControl.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/Physics.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EventList.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

namespace Engine {

namespace {

// What a FigureRenderer draws: one limb per joint the animation module built under the figure.
void FigureLimbs(const GameObject& object, std::vector<FigureLimb>& out) {
  const Figure* figure = object.GetComponent<Figure>();
  if (!figure) return;
  for (const FigureBone& bone : figure->Layout().joints) {
    const std::optional<Joint> joint = FindJoint(bone.name);
    // Bones are matched to joints by name, so a bone whose name is no known joint adds no limb.
    if (!joint) continue;
    const Transform* transform = figure->JointTransform(*joint);
    // A joint switched off in the hierarchy, itself or through a parent, drops out of the drawing
    // while the other limbs stay.
    if (!transform || !transform->GetGameObject().ActiveInHierarchy()) continue;
    FigureLimb limb;
    limb.joint = transform->LocalToWorld();
    limb.direction = bone.direction;
    limb.length = bone.length;
    limb.radius = bone.radius;
    limb.head = *joint == Joint::Head;
    // FigureRenderer puts its single blob shadow on the first torso limb in the list, so the order
    // of the layout's joints decides whether hips or spine carry it.
    limb.torso = *joint == Joint::Hips || *joint == Joint::Spine;
    out.push_back(limb);
  }
}

} // namespace

void Platform::RegisterTypes() {
  Actions::RegisterEngineActions();
  RegisterAudioTypes();
  RegisterAnimationTypes();
  RegisterRenderTypes();
  RegisterNavigationTypes();
  RegisterInputTypes();
  Physics::RegisterTypes();
  RegisterCameraTypes();
  RegisterUiTypes();
  ComponentRegistry::Add<JoystickView>("JoystickView");
  ComponentRegistry::Add<ShowInDebugConsole>("ShowInDebugConsole");
  FigureRenderer::SetLimbSource(FigureLimbs);
  // The overlay is looked up on each call, not captured, so this can be set before Install creates
  // one; with no overlay no lines are added.
  RenderSystem::SetLineSource([](Scene& scene, std::vector<DebugLine>& out) {
    if (const DebugOverlay* overlay = DebugOverlay::Current()) overlay->AppendLines(scene, out);
  });
}

Result<void> Platform::Install(Runtime& runtime, const PlatformOptions& options) {
  // A loader the caller has already set is kept.
  if (!runtime.Loader()) SceneFile::Install(runtime);
  TweenSystem::Install(runtime);
  // Before any service that reports its state, so that a broken settings file is the only line.
  if (auto physics = Physics::Install(runtime); !physics.Ok()) return physics;
  // An error here leaves the tween and physics installs done and none of the later systems added
  // by this call.
  if (options.afterPhysics)
    if (auto after = options.afterPhysics(); !after.Ok()) return after;
  NavigationSystem::Install(runtime);
  CameraSystem::Install(runtime);
  // Headless runs take their input from a script the app installs (InputSystem::SetSource).
  if (!runtime.FindSystem<InputSystem>())
    InputSystem::Install(runtime, options.headless ? nullptr : std::make_unique<SdlInputBackend>());
  UiSystem::Install(runtime);
  if (!runtime.FindSystem<UiInputBridge>()) runtime.AddSystem<UiInputBridge>(runtime);
  // After the input system, so the toggle key of a frame is seen in that frame.
  if (!runtime.FindSystem<DebugOverlay>()) runtime.AddSystem<DebugOverlay>(runtime);
  if (!runtime.FindSystem<DebugConsole>()) runtime.AddSystem<DebugConsole>(runtime);
  if (!runtime.FindSystem<AudioSystem>()) {
    AudioSettings audio;
    audio.output = options.headless ? AudioOutput::None : AudioOutput::Device;
    runtime.AddSystem<AudioSystem>(audio);
  }
  // Game code vibrates through HapticsSystem::CurrentHaptics(); headless runs record what it asked.
  if (!runtime.FindSystem<HapticsSystem>()) {
    // Stays null when Open finds no device; the system is installed all the same, so game code
    // still finds it.
    std::unique_ptr<HapticBackend> backend;
    if (options.headless) {
      backend = std::make_unique<HapticRecorder>();
    } else {
      backend = SdlHapticBackend::Open();
      // The name has to be read before the move below empties `backend`.
      Log::Info(backend ? "Haptics: vibrating through " + backend->Name()
                        : std::string("Haptics: no device vibrates; vibrations are off"));
    }
    HapticsSystem::Install(runtime, std::move(backend));
  }
  return {};
}

} // namespace Engine
