#pragma once
// An articulated humanoid drawn as capsule limbs, a capsule torso and a sphere head.
//
// The pose is a root transform plus one local rotation per bone; the animation player sets the
// rotations (running, dancing, dying) and FigureBones turns them into world transforms by walking
// the chain hips -> spine -> head / arms, hips -> legs. In the rest pose (all rotations identity)
// the figure stands on y = 0 of its root, facing +Z, arms hanging down.

#include "engine/render/Material.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include <array>
#include <cstdint>

namespace Engine {

struct DrawList;

enum class FigureBone : std::uint8_t {
  Hips,
  Spine,
  Head,
  UpperArmLeft,
  LowerArmLeft,
  UpperArmRight,
  LowerArmRight,
  UpperLegLeft,
  LowerLegLeft,
  UpperLegRight,
  LowerLegRight,
};
inline constexpr int FigureBoneCount = 11;

// Body measures in metres for a figure of the given height (default a 1.8 m adult).
struct FigureProportions {
  float height = 1.8f;
  float limbThickness = 0.14f; // diameter of arm and leg capsules
  float torsoThickness = 0.28f;
};

struct FigurePose {
  glm::mat4 root{1}; // where the figure stands (feet at its origin) and which way it faces
  std::array<glm::quat, FigureBoneCount> local{};

  FigurePose() { local.fill(glm::quat(1, 0, 0, 0)); }
  glm::quat& operator[](FigureBone bone) { return local[static_cast<int>(bone)]; }
  const glm::quat& operator[](FigureBone bone) const { return local[static_cast<int>(bone)]; }
};

// World transform of each bone's joint; limbs extend along their joint's -Y, spine and head along +Y.
std::array<glm::mat4, FigureBoneCount> FigureBones(const FigurePose& pose, const FigureProportions& proportions = {});

struct FigureLook {
  Material body;
  Material head;
  Material limbs;
};

// Appends the figure's capsules and head to the draw list (11 items), all on one layer.
void AppendFigure(DrawList& list, const FigurePose& pose, const FigureLook& look, std::uint32_t layer = 0,
                  bool castShadow = true, const FigureProportions& proportions = {});

} // namespace Engine
