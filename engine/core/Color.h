/*
 * Plain value type for colours, opaque white by default. The vec4 conversions keep the order r, g,
 * b, a as x, y, z, w. Components are stored as given, without clamping.
 */
#pragma once
// An RGBA colour with components in 0..1. Written in data as [r, g, b, a], [r, g, b] or "#RRGGBB(AA)".

#include <glm/vec4.hpp>

namespace Engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
  explicit Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  glm::vec4 ToVec4() const { return {r, g, b, a}; }

  // Blends all four components, alpha included. t is not limited: from 0 to 1, t = 0.25 gives 0.25
  // and t = 1.5 gives 1.5.
  static Color Lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
  }
  friend bool operator==(const Color&, const Color&) = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

} // namespace Engine
