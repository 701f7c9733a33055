#pragma once
// The copy step the list spawners share (TemplateSpawner, CloneSpawner): one source drawn with
// EnumerableSugar::GetRandomElement (which throws std::invalid_argument on an empty list), copied
// at the spawner's position with no rotation, as the spawner's child. A drawn source that is gone
// (a destroyed object, an unloaded template) logs one error naming the spawner and gives null.
// Frame-loop thread only.

#include "utilities/EnumerableSugar.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace Quarn::Gameplay::SpawnerCopies {

// `resolve` turns a list entry into the source to copy (a pointer, null when it is gone).
template <typename Entry, typename Resolve>
Engine::GameObject* CopyRandomAsChild(const std::vector<Entry>& sources, Engine::Component& spawner, const char* field,
                                      Resolve&& resolve) {
  auto* source = resolve(Utilities::EnumerableSugar::GetRandomElement(sources));
  if (!source) {
    Engine::Log::Error(spawner.ClassName() + " '" + spawner.Name() + "': the drawn entry of " + field + " is gone");
    return nullptr;
  }
  Engine::Transform& at = spawner.GetTransform();
  return Engine::Instantiate(*source, at.Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &at);
}

} // namespace Quarn::Gameplay::SpawnerCopies
