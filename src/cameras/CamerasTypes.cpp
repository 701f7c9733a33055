/*
 * Makes the camera components known by name to scene and template data, and registers three
 * actions that event lists can call. The two actions written as lambdas work in two stages:
 * binding checks the arguments and returns a Failure for bad ones, and the function it returns
 * runs at each firing. That function captures a reference to the target object, not to a
 * component, so the component is looked up afresh every time.
 */
#include "cameras/CamerasTypes.h"

#include "cameras/AnimatedZoomHub.h"
#include "cameras/AttachSelfToCameraOnStart.h"
#include "cameras/CameraDistanceAnimation.h"
#include "cameras/CameraPlayerAutoFollow.h"
#include "cameras/CameraPrioritySetters.h"
#include "cameras/CameraShaker.h"
#include "cameras/CameraTools.h"
#include "cameras/CamerasHasher.h"
#include "cameras/FXCamera.h"
#include "cameras/FXRenderTexture.h"
#include "cameras/ScreenEffects.h"

#include "engine/core/Log.h"
#include "engine/data/ResourceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EventList.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace Quarn::Cameras {

void RegisterCamerasTypes() {
  using Engine::ComponentRegistry;
  // The strings are the names that data files use, so renaming one breaks existing scenes and
  // templates although the code still compiles.
  ComponentRegistry::Add<CamerasHasher>("CamerasHasher");
  ComponentRegistry::Add<CameraTools>("CameraTools");
  ComponentRegistry::Add<AnimatedZoomHub>("AnimatedZoomHub");
  ComponentRegistry::Add<CameraDistanceAnimation>("CameraDistanceAnimation");
  ComponentRegistry::Add<SetCameraPriorityAfter>("SetCameraPriorityAfter");
  ComponentRegistry::Add<SetCameraPriorityOnGameRun>("SetCameraPriorityOnGameRun");
  ComponentRegistry::Add<SetCameraPriorityOnGameWin>("SetCameraPriorityOnGameWin");
  ComponentRegistry::Add<CameraPlayerAutoFollow>("CameraPlayerAutoFollow");
  ComponentRegistry::Add<AttachSelfToCameraOnStart>("AttachSelfToCameraOnStart");
  ComponentRegistry::Add<FXRenderTexture>("FXRenderTexture");
  ComponentRegistry::Add<FXRenderTextureParticle>("FXRenderTextureParticle");
  ComponentRegistry::Add<FXCamera>("FXCamera");
  ComponentRegistry::Add<FXCameraHub>("FXCameraHub");
  ComponentRegistry::Add<CameraShaker>("CameraShaker");
  ComponentRegistry::Add<GameplayCameraShaker>("GameplayCameraShaker");
  ComponentRegistry::Add<Vignette>("Vignette");
  ComponentRegistry::Add<SpeedWindEffect>("SpeedWindEffect");
  ComponentRegistry::Add<DepthTexture>("DepthTexture");

  // Like the hub's action, the vignette's may target any object of a template (a squad member's
  // hit list): without a Vignette there it flashes the scene's first one.
  Engine::Actions::Register(
      "Vignette.Play",
      [](Engine::GameObject& target,
         const std::vector<Engine::ActionArg>& args) -> Engine::Result<std::function<void()>> {
        float duration = 0;
        if (args.size() == 1) {
          // Both number types are accepted, so an int 2 becomes 2.0f; any other type fails when
          // the list is bound rather than at the first flash.
          if (const auto* f = std::get_if<float>(&args[0]))
            duration = *f;
          else if (const auto* i = std::get_if<int>(&args[0]))
            duration = static_cast<float>(*i);
          else
            return Engine::Failure{"action Vignette.Play takes one argument: the flash's duration in seconds"};
        } else {
          return Engine::Failure{"action Vignette.Play takes one argument: the flash's duration in seconds"};
        }
        // The returned function can outlive the target, so it holds a Ref and tests it for null at
        // each firing instead of keeping the raw reference.
        const Engine::Ref<Engine::GameObject> ref(&target);
        return std::function<void()>([ref, duration] {
          Engine::GameObject* object = ref.Get();
          if (!object) return;
          Vignette* vignette = object->GetComponent<Vignette>();
          // A vignette on the target itself wins; the scene is searched only without one, and if
          // that finds none either, the event passes silently.
          if (!vignette) vignette = object->GetScene().FindFirst<Vignette>();
          if (vignette) vignette->Play(duration);
        });
      });
  // PlayRandom takes no argument, so it needs no parsing lambda like the actions around it.
  Engine::Actions::Method<FXCamera>("FXCamera.PlayRandom", &FXCamera::PlayRandom);
  // The type is an asset path, loaded once when the list is bound.
  Engine::Actions::Register("FXCameraHub.PlayFX",
                            [](Engine::GameObject& target,
                               const std::vector<Engine::ActionArg>& args) -> Engine::Result<std::function<void()>> {
                              // A wrong count and a wrong type both leave path null and share the
                              // failure below.
                              const auto* path = args.size() == 1 ? std::get_if<std::string>(&args[0]) : nullptr;
                              if (!path)
                                return Engine::Failure{
                                    "action FXCameraHub.PlayFX takes one argument: the type's asset path"};
                              // The asset comes from the running game's resource store, so binding
                              // without a runtime fails here instead of at the first play.
                              Engine::Runtime* runtime = Engine::Runtime::Current();
                              if (!runtime)
                                return Engine::Failure{"action FXCameraHub.PlayFX: no running game to load " + *path};
                              auto loaded = Engine::ResourceStore::Of(*runtime).Load<FXRenderTextureType>(*path);
                              if (!loaded) return Engine::Failure{loaded.Error()};
                              // Effect cameras match types by the address of the loaded asset, so
                              // the action finds its camera only if the store gives this path the
                              // same instance that the particles and images refer to.
                              FXTypeRef type(*path, *loaded);
                              const Engine::Ref<Engine::GameObject> ref(&target);
                              return std::function<void()>([ref, type] {
                                Engine::GameObject* object = ref.Get();
                                if (!object) return;
                                FXCameraHub* hub = object->GetComponent<FXCameraHub>();
                                if (!hub) hub = object->GetScene().FindFirst<FXCameraHub>();
                                // A template shown in a scene without effect cameras: one line, and the other calls of
                                // the list (a claim after the effect) still run.
                                if (!hub)
                                  return Engine::Log::Error("FXCameraHub.PlayFX on '" + object->Name() +
                                                            "': the scene has no FXCameraHub, nothing shown");
                                // PlayFX throws when no camera of the hub has the type; unlike a
                                // missing hub, that case is not turned into a log line here.
                                hub->PlayFX(type);
                              });
                            });
}

} // namespace Quarn::Cameras
