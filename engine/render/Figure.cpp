#include "engine/render/Figure.h"

#include "engine/render/DrawList.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {
namespace {

struct BoneLayout {
  FigureBone parent;
  glm::vec3 offset; // joint position in the parent's frame, as a fraction of the figure's height
  float length;     // fraction of height; negative: the segment runs along -Y
};

// Hips (the pelvis joint) sit at 52% of the height.
constexpr BoneLayout Bones[FigureBoneCount] = {
    {FigureBone::Hips, {0, 0.52f, 0}, 0.08f},           // Hips: a short pelvis block
    {FigureBone::Hips, {0, 0.04f, 0}, 0.28f},           // Spine: pelvis to neck
    {FigureBone::Spine, {0, 0.30f, 0}, 0.13f},          // Head: sits on the neck
    {FigureBone::Spine, {-0.14f, 0.26f, 0}, -0.17f},    // UpperArmLeft: from the left shoulder
    {FigureBone::UpperArmLeft, {0, -0.17f, 0}, -0.16f}, // LowerArmLeft: from the elbow
    {FigureBone::Spine, {0.14f, 0.26f, 0}, -0.17f},     // UpperArmRight
    {FigureBone::UpperArmRight, {0, -0.17f, 0}, -0.16f},
    {FigureBone::Hips, {-0.055f, 0, 0}, -0.26f},        // UpperLegLeft: from the hip joint
    {FigureBone::UpperLegLeft, {0, -0.26f, 0}, -0.26f}, // LowerLegLeft: from the knee
    {FigureBone::Hips, {0.055f, 0, 0}, -0.26f},
    {FigureBone::UpperLegRight, {0, -0.26f, 0}, -0.26f},
};

} // namespace

std::array<glm::mat4, FigureBoneCount> FigureBones(const FigurePose& pose, const FigureProportions& proportions) {
  std::array<glm::mat4, FigureBoneCount> world{};
  const float h = proportions.height;
  for (int i = 0; i < FigureBoneCount; ++i) {
    const BoneLayout& bone = Bones[i];
    // Bones are listed parents first, so the parent's world transform is ready.
    const glm::mat4& parent = i == 0 ? pose.root : world[static_cast<int>(bone.parent)];
    world[i] = glm::translate(parent, bone.offset * h) * glm::mat4_cast(pose.local[i]);
  }
  return world;
}

void AppendFigure(DrawList& list, const FigurePose& pose, const FigureLook& look, std::uint32_t layer, bool castShadow,
                  const FigureProportions& proportions) {
  const auto bones = FigureBones(pose, proportions);
  const float h = proportions.height;
  for (int i = 0; i < FigureBoneCount; ++i) {
    const BoneLayout& layout = Bones[i];
    const auto bone = static_cast<FigureBone>(i);
    const float length = std::abs(layout.length) * h;
    const float direction = layout.length < 0 ? -1.f : 1.f;
    DrawItem item;
    item.layer = layer;
    item.castShadow = castShadow && (bone == FigureBone::Spine);
    if (bone == FigureBone::Head) {
      item.mesh = MeshKind::Sphere;
      item.material = look.head;
      const float d = length * 1.1f;
      item.model = glm::scale(glm::translate(bones[i], {0, length * 0.55f, 0}), {d * 0.9f, d, d * 0.95f});
    } else {
      // A capsule of height 2 and diameter 1, centred: scale it to the segment and its thickness.
      const bool torso = bone == FigureBone::Spine || bone == FigureBone::Hips;
      const float thickness = torso ? proportions.torsoThickness : proportions.limbThickness;
      item.mesh = MeshKind::Capsule;
      item.material = torso ? look.body : look.limbs;
      // Caps overlap the joints a little so bent limbs show no gaps.
      const float span = length + thickness * 0.6f;
      const glm::vec3 size = bone == FigureBone::Hips ? glm::vec3(thickness * 1.1f, span * 0.5f, thickness * 0.8f)
                                                      : glm::vec3(thickness, span * 0.5f, thickness * 0.85f);
      item.model = glm::scale(glm::translate(bones[i], {0, direction * length * 0.5f, 0}), size);
    }
    if (castShadow && bone == FigureBone::Hips) item.castShadow = false;
    list.items.push_back(item);
  }
  if (castShadow) {
    // One blob for the whole figure, under the hips, sized to the body rather than to one limb.
    DrawItem& spine = list.items[list.items.size() - FigureBoneCount + static_cast<int>(FigureBone::Spine)];
    spine.castShadow = true;
    spine.shadowRadius = proportions.height * 0.2f;
  }
}

} // namespace Engine
