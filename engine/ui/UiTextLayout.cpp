/*
 * Splits UTF-8 text into tokens and places measured tokens as quads in an area. ParseUiText runs
 * first and leaves images, advances and glyph boxes empty; the caller fills those in before
 * PlaceUiText. PlaceUiText then works in two passes, first cutting the tokens into lines by width,
 * then walking each line with a pen that adds kerning and advances. Positions have y up from the
 * area's bottom edge, while glyph boxes come in with y down.
 */
#include "engine/ui/UiTextLayout.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Decodes one UTF-8 sequence at `i`, moving past it; bad bytes read as U+FFFD.
int NextCodepoint(const std::string& text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // The mask keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and the mask 0F, so code
  // goes from 2 to 82 to 20AC (hex).
  int code = lead & (0x3F >> extra);
  for (; extra > 0; --extra) {
    // The offending byte is not consumed, so it is decoded afresh: C3 followed by 'A' gives U+FFFD
    // and then 'A'.
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    code = (code << 6) | (byte(i++) & 0x3F);
  }
  return code;
}

// Reads `<sprite name="coin">` at `i`; on success moves past it and returns the name.
bool ReadSpriteTag(const std::string& text, std::size_t& i, std::string& name) {
  static const std::string open = "<sprite name=";
  // `i` moves only on success, so after a failed match the caller reads the '<' as an ordinary
  // character.
  if (text.compare(i, open.size(), open) != 0) return false;
  std::size_t k = i + open.size();
  const bool quoted = k < text.size() && (text[k] == '"' || text[k] == '\'');
  const char quote = quoted ? text[k++] : '\0';
  const std::size_t start = k;
  while (k < text.size() && text[k] != '>' && (quoted ? text[k] != quote : text[k] != ' ')) ++k;
  if (k >= text.size()) return false;
  std::string found = text.substr(start, k - start);
  if (quoted) {
    if (text[k] != quote) return false;
    ++k;
  }
  while (k < text.size() && text[k] == ' ') ++k;
  if (k >= text.size() || text[k] != '>' || found.empty()) return false;
  name = std::move(found);
  i = k + 1;
  return true;
}

struct Line {
  std::size_t begin = 0, end = 0;
  float width = 0;
};

} // namespace

std::vector<UiTextToken> ParseUiText(const std::string& text) {
  std::vector<UiTextToken> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    UiTextToken token;
    if (text[i] == '<' && ReadSpriteTag(text, i, token.sprite)) {
      token.codepoint = -1;
    } else {
      token.codepoint = NextCodepoint(text, i);
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

glm::vec2 PlaceUiText(const std::vector<UiTextToken>& tokens, const UiKerning& kern, const UiTextMetrics& metrics,
                      const UiTextSettings& settings, glm::vec2 area, std::vector<UiGlyphQuad>& out) {
  const auto isSpace = [&](std::size_t i) { return tokens[i].codepoint == ' '; };
  // Width of tokens [begin, end), trailing spaces left out.
  const auto measure = [&](std::size_t begin, std::size_t end) {
    while (end > begin && isSpace(end - 1)) --end;
    float width = 0;
    for (std::size_t i = begin; i < end; ++i)
      width += tokens[i].advance + (i > begin ? kern(tokens[i - 1], tokens[i]) : 0.0f);
    return width;
  };

  std::vector<Line> lines;
  std::size_t begin = 0;
  std::size_t lastSpace = static_cast<std::size_t>(-1);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].codepoint == '\n') {
      lines.push_back({begin, i, measure(begin, i)});
      begin = i + 1;
      lastSpace = static_cast<std::size_t>(-1);
      continue;
    }
    // Spaces never force a break, and `i > begin` leaves at least one token on each line even if
    // it is wider than the area. The small margin absorbs rounding in the summed widths.
    if (settings.wrap && !isSpace(i) && i > begin && measure(begin, i + 1) > area.x + 0.01f) {
      // Break at the last space of the line, or (one long word) before this character.
      const std::size_t cut = lastSpace != static_cast<std::size_t>(-1) && lastSpace > begin ? lastSpace : i;
      lines.push_back({begin, cut, measure(begin, cut)});
      // The space at the cut belongs to neither line. With advances of 10, no kerning and width
      // 40, "aa bb" overflows at the last b, is cut at index 2, and the new line begins at 3.
      begin = cut == i ? i : cut + 1;
      while (begin < i && isSpace(begin)) ++begin;
      lastSpace = static_cast<std::size_t>(-1);
    }
    if (isSpace(i)) lastSpace = i;
  }
  // Added without a condition, so empty text still has one line and a final '\n' leaves a blank
  // one.
  lines.push_back({begin, tokens.size(), measure(begin, tokens.size())});

  const float lineHeight = metrics.LineHeight();
  // The gap counts only between lines: three lines with ascent 8, descent -2 and gap 1 are 32
  // high. Centred in 100, the block's top is at 66, with 34 free on both sides.
  const float blockHeight = static_cast<float>(lines.size()) * lineHeight - metrics.lineGap;
  float top = area.y;
  if (settings.vertical == UiVerticalAlign::Middle) top = (area.y + blockHeight) / 2;
  if (settings.vertical == UiVerticalAlign::Bottom) top = blockHeight;

  glm::vec2 extent(0, blockHeight);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    const float lineTop = top - static_cast<float>(n) * lineHeight;
    const float baseline = std::round(lineTop - metrics.ascent);
    // Both edges are tested because a centred or bottom-aligned block can stick out at the top.
    // Dropped lines do not widen the extent but still count in its height.
    if (settings.overflow == UiTextOverflow::Truncate &&
        (lineTop > area.y + 0.5f || baseline + metrics.descent < -0.5f))
      continue;
    extent.x = std::max(extent.x, line.width);
    float pen = 0;
    if (settings.horizontal == UiHorizontalAlign::Center) pen = (area.x - line.width) / 2;
    if (settings.horizontal == UiHorizontalAlign::Right) pen = area.x - line.width;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const UiTextToken& token = tokens[i];
      if (i > line.begin) pen += kern(tokens[i - 1], token);
      if (token.codepoint < 0) {
        const float height = metrics.ascent - metrics.descent;
        if (token.image)
          out.push_back({{{std::round(pen), baseline + metrics.descent}, {token.advance, height}}, token.image, true});
      } else if (token.image && token.glyph.z > token.glyph.x && token.glyph.w > token.glyph.y) {
        // Turns the y-down box over: with baseline 20, y0 -7 and y1 2, the quad runs from 18 up to
        // 27. Only the placed position is rounded; the pen keeps its fractions so errors do not
        // add up.
        const glm::vec2 min(std::round(pen + token.glyph.x), baseline - token.glyph.w);
        out.push_back({{min, {token.glyph.z - token.glyph.x, token.glyph.w - token.glyph.y}}, token.image, false});
      }
      pen += token.advance;
    }
  }
  return extent;
}

} // namespace Engine
