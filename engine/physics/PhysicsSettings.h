#pragma once
// Layer names, the layer collision matrix and the global physics switches, loaded from
// data/settings/PhysicsSettings.json. Fields in the file:
//   "_layers": up to 32 names, by index ("" leaves a layer unnamed)
//   "_ignoredCollisions": [["A", "B"], ...] pairs of layer names that never touch
//   "_queriesHitTriggers": bool (default true), "_gravity": [x, y, z] (default 0, -9.81, 0)
// A missing field keeps its default (every layer collides with every layer).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Result.h"
#include "engine/scene/Layers.h"

namespace Engine {

constexpr int kLayerCount = 32;

class PhysicsSettings {
public:
  PhysicsSettings();

  // `source` names the file in error messages.
  static Result<PhysicsSettings> Parse(std::string_view json, std::string_view source);
  static Result<PhysicsSettings> Load(const std::string& path);

  const std::string& LayerName(int layer) const;
  // -1 when no layer has that name.
  int LayerIndex(std::string_view name) const;
  void SetLayerName(int layer, std::string name);
  // Mask of the named layers; unknown names are skipped with an error in the log.
  LayerMask MaskOf(std::initializer_list<std::string_view> names) const;

  bool LayersCollide(int a, int b) const;
  void SetLayersCollide(int a, int b, bool collide);
  // Bits of the layers that `layer` collides with.
  std::uint32_t CollisionMask(int layer) const;

  bool queriesHitTriggers = true;
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};

private:
  std::array<std::string, kLayerCount> _names;
  std::array<std::uint32_t, kLayerCount> _masks;
};

} // namespace Engine
