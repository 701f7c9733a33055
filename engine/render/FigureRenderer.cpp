#include "engine/render/FigureRenderer.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace Engine {

namespace {
FigureRenderer::LimbSource& SourceSlot() {
  static FigureRenderer::LimbSource source;
  return source;
}
} // namespace

void FigureRenderer::SetLimbSource(LimbSource source) { SourceSlot() = std::move(source); }
const FigureRenderer::LimbSource& FigureRenderer::Source() { return SourceSlot(); }

int FigureRenderer::AppendTo(DrawList& list) const {
  const LimbSource& source = Source();
  if (!source) return 0;
  _scratch.clear();
  source(GetGameObject(), _scratch);
  const std::uint32_t layer = static_cast<std::uint32_t>(GetGameObject().Layer());
  for (const FigureLimb& limb : _scratch) {
    const float length = std::max(limb.length, 0.0f);
    const glm::vec3 direction =
        glm::length(limb.direction) > 1e-6f ? glm::normalize(limb.direction) : glm::vec3(0, 1, 0);
    // The built-in capsule and sphere stand along +Y: turn +Y onto the limb's direction.
    const glm::mat4 along = glm::mat4_cast(glm::quat(glm::vec3(0, 1, 0), direction));
    DrawItem item;
    item.layer = layer;
    if (limb.head) {
      item.mesh = MeshKind::Sphere;
      item.material = headMaterial;
      item.model = glm::scale(glm::translate(limb.joint * along, {0, length * 0.5f, 0}), glm::vec3(length));
    } else {
      // Capsule of height 2 and diameter 1: the caps overlap the joints so bent limbs show no gaps.
      const float diameter = 2.0f * limb.radius;
      item.mesh = MeshKind::Capsule;
      item.material = limb.torso ? body : limbs;
      item.model = glm::scale(glm::translate(limb.joint * along, {0, length * 0.5f, 0}),
                              {diameter, (length + diameter) * 0.5f, diameter});
    }
    list.items.push_back(item);
  }
  if (castShadow) {
    // One soft blob under the whole body (on the first torso limb) rather than one per limb.
    const std::size_t first = list.items.size() - _scratch.size();
    for (std::size_t i = 0; i < _scratch.size(); ++i) {
      if (!_scratch[i].torso) continue;
      list.items[first + i].castShadow = true;
      list.items[first + i].shadowRadius = 0.4f;
      break;
    }
  }
  return static_cast<int>(_scratch.size());
}

void FigureRenderer::VisitFields(FieldVisitor& visitor) {
  visitor.Field("_color", body.baseColor);
  visitor.Field("_limbColor", limbs.baseColor);
  visitor.Field("_headColor", headMaterial.baseColor);
  visitor.Field("_castShadow", castShadow);
}

} // namespace Engine
