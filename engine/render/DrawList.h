#pragma once
// Everything one frame draws, as plain data: the renderer's whole input besides the camera.
//
// Filled by the game side (later the per-scene render system) each frame, read by Renderer::Render.
// Pointers in `particles` must stay valid for the Render call; nothing here is kept after it.

#include "engine/core/DebugLine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

class ParticleEmitter;

struct DrawItem {
  MeshKind mesh = MeshKind::Box;
  Material material;
  glm::mat4 model{1};      // translation, rotation, scale (no shear: normals assume it)
  std::uint32_t layer = 0; // 0..31, tested against the camera's culling mask
  bool castShadow = false; // draws a blob shadow on the ground under the item
  float shadowRadius = 0;  // 0: from the item's size
};

// Many copies of one mesh and material in one draw call (crops, crates, bullets).
struct InstancedBatch {
  MeshKind mesh = MeshKind::Box;
  Material material;
  std::vector<glm::mat4> transforms;
  std::vector<glm::vec4> tints; // empty, or one colour per transform multiplied with the material's
  std::uint32_t layer = 0;
  bool castShadow = false;
};

struct DirectionalLight {
  glm::vec3 direction{-0.4f, -1, 0.35f}; // where the light travels (toward the ground)
  glm::vec3 color{1, 0.96f, 0.88f};
  float intensity = 0.85f;
  // Soft ambient: a blend from ground to sky colour by the surface's facing.
  glm::vec3 skyAmbient{0.50f, 0.56f, 0.66f};
  glm::vec3 groundAmbient{0.30f, 0.27f, 0.24f};
};

struct Fog {
  bool enabled = true;
  glm::vec3 color{0.72f, 0.82f, 0.92f}; // usually the sky: far things fade into the horizon
  float start = 25;                     // distance from the camera where fog begins
  float end = 120;                      // and where it is total
};

struct BlobShadows {
  float groundHeight = 0; // blobs lie on this horizontal plane
  float opacity = 0.45f;  // darkness of a blob right under its caster
  float fadeHeight = 8;   // casters this far above the ground leave the faintest blob
};

struct DrawList {
  std::vector<DrawItem> items;
  std::vector<InstancedBatch> batches;
  std::vector<const ParticleEmitter*> particles;
  std::vector<DebugLine> lines;        // depth-tested against the scene, unlit, no fog
  std::vector<DebugLine> overlayLines; // over everything the camera drew (the debug overlay), unlit, no fog
  DirectionalLight light;
  Fog fog;
  BlobShadows shadows;

  void Clear() {
    items.clear();
    batches.clear();
    particles.clear();
    lines.clear();
    overlayLines.clear();
  }
};

} // namespace Engine
