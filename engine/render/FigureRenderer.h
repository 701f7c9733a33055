#pragma once
// Draws an articulated figure on its object as capsule limbs and a sphere head, so a figure posed
// by the animation player reads as a running, dancing or dying body at phone size.
//
// The render module does not know how figures are built: the limbs come from a limb source that
// the platform installs once at start-up (it reads the joints the animation module builds under
// the object). Without a source, or with no joints found, nothing is drawn. The render system
// collects every active and enabled FigureRenderer each frame; change the materials at any time.

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace Engine {

// One limb: it starts at the joint and reaches `length` along `direction` (in the joint's space).
struct FigureLimb {
  glm::mat4 joint{1}; // world transform of the joint
  glm::vec3 direction{0, -1, 0};
  float length = 0.3f;
  float radius = 0.06f;
  bool head = false;  // drawn as a sphere of diameter `length` instead of a capsule
  bool torso = false; // drawn with the body material (else the limbs material)
};

class FigureRenderer : public Component {
public:
  using LimbSource = std::function<void(const GameObject& figure, std::vector<FigureLimb>& out)>;

  Material body = Material::Opaque({0.20f, 0.40f, 0.90f, 1});
  Material limbs = Material::Opaque({0.12f, 0.28f, 0.70f, 1});
  Material headMaterial = Material::Opaque({0.95f, 0.80f, 0.62f, 1});
  bool castShadow = true;

  // Process-wide; installed by the platform. Main thread only.
  static void SetLimbSource(LimbSource source);
  static const LimbSource& Source();

  // Appends this figure's limbs (and one blob shadow under it) to the list; returns how many items.
  int AppendTo(DrawList& list) const;

  void VisitFields(FieldVisitor& visitor) override;

private:
  mutable std::vector<FigureLimb> _scratch;
};

} // namespace Engine
