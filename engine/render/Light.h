#pragma once
// The scene's directional light: it shines along its object's forward (+Z). The first active Light
// found lights the frame; without one the draw list's default sun is used.

#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace Engine {

class Light : public Component {
public:
  glm::vec3 color{1, 0.96f, 0.88f};
  float intensity = 0.85f;
  glm::vec3 skyAmbient{0.50f, 0.56f, 0.66f};
  glm::vec3 groundAmbient{0.30f, 0.27f, 0.24f};

  DirectionalLight Settings() const;
  void VisitFields(FieldVisitor& visitor) override;
};

} // namespace Engine
