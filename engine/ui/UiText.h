#pragma once
// UiText: a text in its rectangle, drawn from the UI atlas with a TrueType font from data/
// (default "fonts/DejaVuSans.ttf").
//
// `fontSize` is the line's glyph height (ascent to descent) in canvas units. Glyphs are rasterised
// at the size they show on screen, once: a font size is first packed with the printable ASCII
// range (digits, letters, signs), other characters as they appear; after that a changing text
// (a counter, an FPS label) only rebuilds its vertices, never a texture. Letter pairs are kerned.
//
// Layout: lines break at '\n' and, with `wrap`, before a word that would cross the right edge.
// Lines align left/centre/right; the block aligns top/middle/bottom. `overflow` Overflow draws every
// line even past the rectangle; Truncate drops the lines that do not fit vertically.
// Inline sprites: `<sprite name="coin">` in the text draws data/ui/coin.png as a glyph as tall as
// the line, keeping its aspect, in its own colours (only alpha is applied). Other tags are text.

#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiPainter.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

struct EnumEntry;

enum class UiHorizontalAlign { Left, Center, Right };
enum class UiVerticalAlign { Top, Middle, Bottom };
enum class UiTextOverflow { Overflow, Truncate };
std::span<const EnumEntry> EnumEntries(UiHorizontalAlign);
std::span<const EnumEntry> EnumEntries(UiVerticalAlign);
std::span<const EnumEntry> EnumEntries(UiTextOverflow);

// One laid-out glyph or inline sprite, relative to the rectangle's bottom-left corner.
struct UiGlyphQuad {
  UiRect rect;
  UiSprite image;
  bool isSprite = false; // inline sprite: own colours
};

// The last layout of a text and what it was made from; kept by the text, filled by the UiRenderer.
struct UiTextLayoutCache {
  std::uint64_t rendererId = 0;
  std::string text;
  std::string font;
  float pixelSize = 0;
  glm::vec2 rectSize{0};
  int align = -1;
  bool wrap = false;
  UiTextOverflow overflow = UiTextOverflow::Overflow;
  std::vector<UiGlyphQuad> quads;
  glm::vec2 extent{0}; // width of the widest line and height of all lines, in pixels
  int builds = 0;      // how often the layout was rebuilt (tests)
};

class UiText : public UiGraphic {
public:
  std::string text;
  std::string font = "fonts/DejaVuSans.ttf";
  float fontSize = 36;
  UiHorizontalAlign horizontalAlign = UiHorizontalAlign::Left;
  UiVerticalAlign verticalAlign = UiVerticalAlign::Top;
  bool wrap = true;
  UiTextOverflow overflow = UiTextOverflow::Overflow;

  void SetText(std::string value) { text = std::move(value); }
  const std::string& Text() const { return text; }

  void Paint(UiPainter& painter, const UiRect& rect, float pixelScale, float alpha) override;
  void VisitFields(FieldVisitor& v) override;

  UiTextLayoutCache& LayoutCache() { return _layout; }
  const UiTextLayoutCache& LayoutCache() const { return _layout; }

private:
  UiTextLayoutCache _layout;
};

} // namespace Engine
