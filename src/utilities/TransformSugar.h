#pragma once
// TransformSugar: lists of direct children. Returned pointers are valid for the calling scope.

#include "engine/scene/Transform.h"

#include <vector>

namespace Quarn::Utilities {

class TransformSugar {
public:
  // A new list of the direct children, in order.
  static std::vector<Engine::Transform*> GetChildTransforms(const Engine::Transform& target);
  // The last direct child, or null.
  static Engine::Transform* GetLastChild(const Engine::Transform& target);
  // Removes every direct child now: each is detached and deactivated at once (so target reads
  // childless and they take no further part in the frame) and destroyed at the end of the frame,
  // the engine's only way of destroying.
  static void ClearChildren(Engine::Transform& target);
};

} // namespace Quarn::Utilities
