#pragma once
// UiImage: a coloured rectangle, optionally showing a sprite from data/ui/ ("coin" is data/ui/coin.png).
//
// Filled images draw only part of themselves, by `fillAmount` (0 = nothing, 1 = whole; values
// outside are clamped when drawn): Horizontal grows from the left (origin 0) or right (1); Vertical
// from the bottom (0) or top (1); Radial360 sweeps around the centre starting at the bottom (0),
// right (1), top (2) or left (3), clockwise unless `fillClockwise` is false. Fill bars drive it.
// The pointer hits the whole rectangle whatever the fill.

#include "engine/ui/UiGraphic.h"

#include <span>
#include <string>

namespace Engine {

struct EnumEntry;

enum class UiImageType { Simple, Filled };
enum class UiFillMethod { Horizontal, Vertical, Radial360 };
std::span<const EnumEntry> EnumEntries(UiImageType);
std::span<const EnumEntry> EnumEntries(UiFillMethod);

class UiImage : public UiGraphic {
public:
  std::string sprite; // name under data/ui/, without ".png"; empty: plain colour
  UiImageType type = UiImageType::Simple;
  UiFillMethod fillMethod = UiFillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;

  void Paint(UiPainter& painter, const UiRect& rect, float pixelScale, float alpha) override;
  void VisitFields(FieldVisitor& v) override;

  // The drawn part as a polygon in 0..1 coordinates of the rectangle (empty: nothing to draw).
  std::vector<glm::vec2> FillPolygon() const;
};

} // namespace Engine
