#pragma once
// TransformFolders: named folder objects of the active scene that code parents things under
// (projectiles in flight). A folder is the active object of that name, else one created as
// "<name> [created at runtime]"; a later call finds the created one too, so one folder is made per
// scene. Returned transforms are valid for the calling scope. Frame-loop thread only; needs a
// running Engine::Runtime.

#include "engine/scene/Transform.h"

#include <string>

namespace Quarn::Core {

class TransformFolders {
public:
  static Engine::Transform& Projectiles() { return Get("Projectiles"); }

  // Finds or creates the folder (used by the properties above; public for tools and tests).
  static Engine::Transform& Get(const std::string& name);
};

} // namespace Quarn::Core
