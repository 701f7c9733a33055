#pragma once
// SurfaceGenerator: the ground tile that follows the squad on a coarse grid. On frames whose
// number is a whole multiple of `checkFrames` its position becomes SnapCalculate of the squad
// formation's position: (x - fmod(x, Grid.x), 0, z - fmod(z, Grid.z)), the remainder taking the
// sign of x, so negative coordinates snap towards zero (x = -10 gives 0, x = 50 gives 40 with a
// grid of 40). Grid.x and Grid.z must be above 0 and checkFrames at least 1 (else the load
// fails). Without a squad or formation the tile stays put. Frame-loop thread only.

#include "engine/scene/AssetRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Instantiate.h"

#include <glm/vec3.hpp>

class SurfaceGenerator : public Engine::Component {
public:
  Engine::AssetRef<Engine::ObjectTemplate> surfaceTemplate; // designer data, not read
  glm::vec3 Grid{40, 0, 40};
  int checkFrames = 4;

  glm::vec3 SnapCalculate(const glm::vec3& playerPos) const;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Update() override;
};
