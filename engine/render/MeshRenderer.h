#pragma once

#include <span>
// Draws its object's transform as one built-in mesh with a material. The render system collects
// every active and enabled MeshRenderer each frame; change `material` at any time (flashes, grey death).

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace Engine {

struct EnumEntry;
// Mesh kinds by name in data: "Box", "Sphere", "Capsule", "Cylinder", "Cone", "Plane", "Quad".
std::span<const EnumEntry> EnumEntries(MeshKind);

class MeshRenderer : public Component {
public:
  MeshKind mesh = MeshKind::Box;
  Material material;
  bool castShadow = true;

  void VisitFields(FieldVisitor& visitor) override;
};

} // namespace Engine
