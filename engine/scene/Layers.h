#pragma once
// The 32 layers (0..31) objects live on, with their names, and layer masks.
// Names come from data/settings/PhysicsSettings.json (set by the physics service at start-up);
// until then only "Default" (0) is named. In data a mask is a number or a list of layer names.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

struct LayerMask {
  std::uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}
  static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask Of(int layer) { return LayerMask(1u << layer); }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
  friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

class Layers {
public:
  static void SetName(int layer, std::string name);
  static const std::string& NameOf(int layer);
  // -1 when no layer has that name.
  static int IndexOf(std::string_view name);
  static LayerMask MaskOf(std::initializer_list<std::string_view> names);
  static void ResetNames();
};

} // namespace Engine
