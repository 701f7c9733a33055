/*
 * Searches the active scene for the plain name first, then for the name given to a folder made by
 * an earlier call, and creates an object only when both fail.
 */
#include "core/TransformFolders.h"

#include "engine/scene/Runtime.h"

#include <cassert>

namespace Quarn::Core {

Engine::Transform& TransformFolders::Get(const std::string& name) {
  Engine::Runtime* runtime = Engine::Runtime::Current();
  assert(runtime && "TransformFolders needs a running Engine::Runtime");
  Engine::Scene& scene = runtime->ActiveScene();
  if (Engine::GameObject* found = scene.FindObject(name)) return found->GetTransform();
  // "Projectiles" becomes "Projectiles [created at runtime]".
  const std::string created = name + " [created at runtime]";
  // Without this second search every call would add another folder.
  if (Engine::GameObject* found = scene.FindObject(created)) return found->GetTransform();
  return scene.CreateObject(created).GetTransform();
}

} // namespace Quarn::Core
