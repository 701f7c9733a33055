#pragma once
// Hooks navigation into the frame: after the components' Updates it steps the active scene's
// NavigationService (if the scene has agents or a surface). The app installs it once on its
// Runtime (NavigationSystem::Install); NavMeshSurface installs it too if it is missing.

#include "engine/scene/Runtime.h"

namespace Engine {

class NavigationSystem : public System {
public:
  // The Runtime's navigation system, added if missing. Do not call from inside a system's
  // phase (adding a system while the Runtime walks its list is not allowed).
  static NavigationSystem& Install(Runtime& runtime);

  void Update(Scene& scene) override;
};

} // namespace Engine
