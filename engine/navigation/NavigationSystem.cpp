/*
 * Passes the frame's delta time to the scene's NavigationService and skips scenes without one;
 * Install returns an existing system before adding another.
 */
#include "engine/navigation/NavigationSystem.h"

#include "engine/navigation/NavigationService.h"

namespace Engine {

NavigationSystem& NavigationSystem::Install(Runtime& runtime) {
  if (auto* existing = runtime.FindSystem<NavigationSystem>()) return *existing;
  return runtime.AddSystem<NavigationSystem>();
}

void NavigationSystem::Update(Scene& scene) {
  if (auto* service = scene.FindService<NavigationService>()) service->Step(Time::DeltaTime());
}

} // namespace Engine
