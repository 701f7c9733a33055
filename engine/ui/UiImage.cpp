/*
 * Turns an image's settings into a shape in 0..1 coordinates and hands it to the painter. A simple
 * image goes out as one quad; a filled one goes through FillPolygon, whose points Paint passes on
 * to be drawn as a fan, which is why the radial case puts the centre first. Clamping happens on
 * local copies, so the stored fields keep the values they were given.
 */
#include "engine/ui/UiImage.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

namespace {
constexpr EnumEntry kImageTypes[] = {{0, "Simple"}, {1, "Filled"}};
constexpr EnumEntry kFillMethods[] = {{0, "Horizontal"}, {1, "Vertical"}, {2, "Radial360"}};

// Where a ray from the centre (0.5, 0.5) at `angle` (radians, 0 = right, counter-clockwise) leaves the unit square.
glm::vec2 EdgePoint(float angle) {
  const glm::vec2 direction(std::cos(angle), std::sin(angle));
  // Scales the direction until its larger component reaches a side: at 45 degrees 0.5 / 0.707 is
  // 0.707, which lands on the corner (1, 1).
  const float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
  return glm::vec2(0.5f) + direction * reach;
}
} // namespace

std::span<const EnumEntry> EnumEntries(UiImageType) { return kImageTypes; }
std::span<const EnumEntry> EnumEntries(UiFillMethod) { return kFillMethods; }

std::vector<glm::vec2> UiImage::FillPolygon() const {
  if (type == UiImageType::Simple) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0) return {};
  switch (fillMethod) {
  case UiFillMethod::Horizontal: {
    // An amount of 0.25 spans 0 to 0.25, or 0.75 to 1 for origin 1; other origin values count as
    // 0.
    const float from = fillOrigin == 1 ? 1 - amount : 0, to = fillOrigin == 1 ? 1 : amount;
    return {{from, 0}, {to, 0}, {to, 1}, {from, 1}};
  }
  case UiFillMethod::Vertical: {
    const float from = fillOrigin == 1 ? 1 - amount : 0, to = fillOrigin == 1 ? 1 : amount;
    return {{0, from}, {1, from}, {1, to}, {0, to}};
  }
  case UiFillMethod::Radial360: {
    if (amount >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    constexpr float kPi = 3.14159265358979f;
    // Origins: bottom, right, top, left, as angles from the centre.
    constexpr std::array<float, 4> kStart = {-kPi / 2, 0, kPi / 2, kPi};
    const float start = kStart[static_cast<std::size_t>(std::clamp(fillOrigin, 0, 3))];
    // Angles grow counter-clockwise, so a clockwise sweep is negative: a quarter from the bottom
    // runs from -90 to -180 degrees, the left side.
    const float sweep = amount * 2 * kPi * (fillClockwise ? -1.0f : 1.0f);
    // Enough steps that every square corner crossed lies on the outline.
    const int steps = std::max(2, static_cast<int>(std::ceil(amount * 64)));
    std::vector<glm::vec2> fan{{0.5f, 0.5f}};
    float previous = start;
    fan.push_back(EdgePoint(start));
    for (int i = 1; i <= steps; ++i) {
      const float angle = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
      // Insert a square corner when the sweep passes one, so edges stay straight.
      for (int k = -8; k <= 8; ++k) {
        // The range of k reaches two turns either way, beyond any start plus one full sweep. The
        // strict comparisons leave a corner that equals a step's angle to the push after this
        // loop.
        const float corner = kPi / 4 + static_cast<float>(k) * kPi / 2;
        const bool between =
            fillClockwise ? (corner < previous && corner > angle) : (corner > previous && corner < angle);
        if (between) fan.push_back(EdgePoint(corner));
      }
      fan.push_back(EdgePoint(angle));
      previous = angle;
    }
    return fan;
  }
  }
  return {};
}

void UiImage::Paint(UiPainter& painter, const UiRect& rect, float, float alpha) {
  const UiSprite picture = sprite.empty() ? UiSprite{} : painter.Sprite(sprite);
  const glm::vec4 tint = Tinted(alpha);
  if (type == UiImageType::Simple) {
    painter.Quad(rect, picture, tint);
    return;
  }
  const std::vector<glm::vec2> polygon = FillPolygon();
  if (polygon.size() >= 3) painter.Polygon(rect, polygon, picture, tint);
}

void UiImage::VisitFields(FieldVisitor& v) {
  UiGraphic::VisitFields(v);
  v.Field("sprite", sprite);
  v.Field("type", type);
  v.Field("fillMethod", fillMethod);
  v.Field("fillOrigin", fillOrigin);
  v.Field("fillAmount", fillAmount);
  v.Field("fillClockwise", fillClockwise);
}

} // namespace Engine
