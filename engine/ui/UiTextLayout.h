#pragma once
// Text layout of UiText, apart from fonts and GL: tokens (characters and inline sprites), line
// breaking, alignment and glyph placement. Used by the UiRenderer, which measures the tokens with
// its font first. Private to engine/ui.

#include "engine/ui/UiText.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

struct UiTextToken {
  int codepoint = 0;  // -1: an inline sprite
  std::string sprite; // its name
  UiSprite image;     // the glyph's or sprite's place in the atlas
  float advance = 0;  // pen movement in pixels
  int glyphPage = -1;
  glm::vec4 glyph{0}; // glyph box relative to the pen on the baseline: x0, y0, x1, y1 with y down
};

struct UiTextMetrics {
  float ascent = 0;  // pixels above the baseline
  float descent = 0; // pixels below it (negative)
  float lineGap = 0;
  float LineHeight() const { return ascent - descent + lineGap; }
};

struct UiTextSettings {
  UiHorizontalAlign horizontal = UiHorizontalAlign::Left;
  UiVerticalAlign vertical = UiVerticalAlign::Top;
  bool wrap = true;
  UiTextOverflow overflow = UiTextOverflow::Overflow;
};

// UTF-8 text to tokens; `<sprite name="x">` (quotes optional) becomes a sprite token.
std::vector<UiTextToken> ParseUiText(const std::string& text);

using UiKerning = std::function<float(const UiTextToken& left, const UiTextToken& right)>;

// Breaks and aligns measured tokens inside `area` (pixels) and appends their quads, relative to the
// area's bottom-left corner. Returns the widest line's width and the lines' total height.
glm::vec2 PlaceUiText(const std::vector<UiTextToken>& tokens, const UiKerning& kern, const UiTextMetrics& metrics,
                      const UiTextSettings& settings, glm::vec2 area, std::vector<UiGlyphQuad>& out);

} // namespace Engine
