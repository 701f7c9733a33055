#pragma once
// AttachSelfToCameraOnStart: on its first frame the object becomes a child of the first camera
// found in the scene (keeping its world position for that instant), then takes the local position
// (0, 0, 0) with `_isZeroLocalPosition`, else `swift`. Without a camera nothing happens.
// Frame-loop thread only.

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace Quarn::Cameras {

class AttachSelfToCameraOnStart : public Engine::Component {
public:
  glm::vec3 swift{0.0f};

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;

private:
  bool _isZeroLocalPosition = true;
};

} // namespace Quarn::Cameras
