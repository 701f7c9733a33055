/*
 * Checks text layout on its own, without a font or a GL context: strings are parsed into tokens,
 * each token gets made-up round metrics, and the resulting quads are compared with positions
 * worked out by hand. Measured does the parsing and measuring, and Place runs its tokens through
 * PlaceUiText with shared metrics and returns the quads together with the extent. The tests then
 * read the quads by index, so they rely on quads coming out in text order. The parser test and the
 * inline sprite test call the engine functions directly, because they need raw tokens or tokens
 * with their own sizes.
 */
#include "engine/ui/UiTextLayout.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Every character 10 pixels wide with a 10 x 20 glyph box; lines 30 pixels (ascent 20, descent -8, gap 2).
std::vector<UiTextToken> Measured(const std::string& text) {
  std::vector<UiTextToken> tokens = ParseUiText(text);
  for (UiTextToken& token : tokens) {
    // A newline has no width of its own, so it cannot push a line over the limit or widen the
    // extent.
    token.advance = token.codepoint == '\n' ? 0 : 10;
    token.image = UiSprite{0, {0, 0, 1, 1}, {10, 20}};
    // The box is relative to the pen on the baseline, with y growing downwards: -20 is the top and
    // 0 the bottom, so a quad's rect.min.y equals the baseline. The empty box of a space produces
    // no quad, which is why "aa bb cc" yields 6 quads and not 8.
    token.glyph = token.codepoint == ' ' ? glm::vec4(0) : glm::vec4(0, -20, 10, 0);
  }
  return tokens;
}

// Baselines are 20 + 8 + 2 = 30 apart, but the gap counts only between lines: one line is 28 high,
// two are 58.
const UiTextMetrics kMetrics{20, -8, 2};
const UiKerning kNoKerning = [](const UiTextToken&, const UiTextToken&) { return 0.0f; };

struct Placed {
  std::vector<UiGlyphQuad> quads;
  glm::vec2 extent;
};

// The area is the box to wrap and align in, with y pointing up, so the top line of a 100 high area
// has its baseline at 80. Default settings wrap, as the first wrapping case relies on.
Placed Place(const std::string& text, glm::vec2 area, UiTextSettings settings = {},
             const UiKerning& kern = kNoKerning) {
  Placed placed;
  placed.extent = PlaceUiText(Measured(text), kern, kMetrics, settings, area, placed.quads);
  return placed;
}

// Covers the three ways to write a name (double quotes, single quotes, none) and a blank before
// the closing bracket. An empty name or a tag without its closing bracket is not an error: each of
// its characters becomes an ordinary token.
TEST(TextLayoutTest, SpriteTagsBecomeSpriteTokens) {
  const struct {
    const char* text;
    std::vector<std::string> expected; // sprite names, or "c:<char>"
  } cases[] = {
      {"<sprite name=\"coin\">12", {"coin", "c:1", "c:2"}},
      {"a<sprite name=gem>", {"c:a", "gem"}},
      {"<sprite name='coin' >", {"coin"}},
      {"<b>", {"c:<", "c:b", "c:>"}}, // other tags are text
      {"<sprite name=\"\">",
       {"c:<", "c:s", "c:p", "c:r", "c:i", "c:t", "c:e", "c: ", "c:n", "c:a", "c:m", "c:e", "c:=", "c:\"", "c:\"",
        "c:>"}},
      {"<sprite name=\"coin\"",
       {"c:<", "c:s", "c:p", "c:r", "c:i", "c:t", "c:e", "c: ", "c:n", "c:a", "c:m", "c:e", "c:=", "c:\"", "c:c", "c:o",
        "c:i", "c:n", "c:\""}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got;
    // A negative codepoint marks a sprite token. The cast to char holds only for ASCII, so
    // multi-byte text is checked separately below.
    for (const UiTextToken& token : ParseUiText(c.text))
      got.push_back(token.codepoint < 0 ? token.sprite : "c:" + std::string(1, static_cast<char>(token.codepoint)));
    EXPECT_EQ(got, c.expected) << c.text;
  }
  // The two-byte and the three-byte form of UTF-8, five bytes in all, must give two tokens: C3 A9
  // is 0xE9 and E2 82 AC is 0x20AC.
  const std::vector<UiTextToken> accented = ParseUiText("\xc3\xa9\xe2\x82\xac");
  ASSERT_EQ(accented.size(), 2u);
  EXPECT_EQ(accented[0].codepoint, 0xE9);
  EXPECT_EQ(accented[1].codepoint, 0x20AC);
}

TEST(TextLayoutTest, WrapsAtSpacesAndBreaksLongWords) {
  // "aa bb cc" in 55 pixels: "aa bb" (50) fits, "cc" goes to the next line.
  Placed wrapped = Place("aa bb cc", {55, 100});
  // Spaces have no quads, so index 4 is the first "c". The width of 50 also shows that the space
  // at the break is not counted, since "aa bb " would be 60.
  ASSERT_EQ(wrapped.quads.size(), 6u);
  EXPECT_EQ(wrapped.quads[4].rect.min.x, 0) << "the third word starts a line";
  EXPECT_EQ(wrapped.quads[0].rect.min.y - wrapped.quads[4].rect.min.y, 30) << "one line lower";
  EXPECT_EQ(wrapped.extent, glm::vec2(50, 58));

  // Five letters and two spaces precede the last word, so without wrapping "c" would follow "aa bb
  // " at 6 * 10 = 60, beyond the 55 pixel edge.
  Placed unwrapped = Place("aa bb cc", {55, 100}, {UiHorizontalAlign::Left, UiVerticalAlign::Top, false});
  EXPECT_EQ(unwrapped.quads[4].rect.min.x, 60) << "without wrapping one line runs past the edge";

  // Three characters (30) fit in 35 pixels and a fourth (40) does not, so the lines are "abc",
  // "def" and "gh", and quads 3 and 6 start a line.
  Placed longWord = Place("abcdefgh", {35, 100});
  ASSERT_EQ(longWord.quads.size(), 8u);
  EXPECT_EQ(longWord.quads[3].rect.min.x, 0) << "a word longer than the line breaks where it must";
  EXPECT_EQ(longWord.quads[6].rect.min.x, 0);

  Placed newline = Place("a\nb", {100, 100});
  // Index 1 is "b": the newline yields no quad although Measured gave it a glyph box.
  EXPECT_EQ(newline.quads[1].rect.min.x, 0);
  EXPECT_EQ(newline.quads[0].rect.min.y - newline.quads[1].rect.min.y, 30);
}

TEST(TextLayoutTest, AlignsLinesAndTheBlock) {
  const struct {
    UiHorizontalAlign horizontal;
    UiVerticalAlign vertical;
    glm::vec2 firstGlyph; // bottom left of "a" in "ab" within 100 x 100
  } cases[] = {
      {UiHorizontalAlign::Left, UiVerticalAlign::Top, {0, 80}}, // baseline 100 - 20
      {UiHorizontalAlign::Center, UiVerticalAlign::Top, {40, 80}},
      {UiHorizontalAlign::Right, UiVerticalAlign::Top, {80, 80}},
      {UiHorizontalAlign::Left, UiVerticalAlign::Middle, {0, 44}}, // block of 28 centred: top 64, baseline 44
      {UiHorizontalAlign::Left, UiVerticalAlign::Bottom, {0, 8}},  // top 28, baseline 8
  };
  // The line is 20 wide, which leaves 80 to share out: 0 at the left, 40 when centred, 80 at the
  // right.
  for (const auto& c : cases) {
    Placed placed = Place("ab", {100, 100}, {c.horizontal, c.vertical, true});
    ASSERT_EQ(placed.quads.size(), 2u);
    EXPECT_EQ(placed.quads[0].rect.min, c.firstGlyph)
        << static_cast<int>(c.horizontal) << "/" << static_cast<int>(c.vertical);
  }
}

TEST(TextLayoutTest, TruncateDropsLinesThatDoNotFit) {
  UiTextSettings settings;
  settings.overflow = UiTextOverflow::Truncate;
  // 40 pixels hold one line of 28 but not two (58).
  EXPECT_EQ(Place("a\nb\nc", {100, 40}, settings).quads.size(), 1u);
  settings.overflow = UiTextOverflow::Overflow;
  // With Overflow the same three lines, 88 high, all stay although the area is only 40 high.
  EXPECT_EQ(Place("a\nb\nc", {100, 40}, settings).quads.size(), 3u);
}

TEST(TextLayoutTest, KerningMovesThePairsItNames) {
  // The order of the pair matters: "AV" is tightened and "VA" is not. The second letter lands at
  // 10 - 3 = 7, the third at 7 + 10 = 17, and the extent shrinks along with them to 27.
  const UiKerning tight = [](const UiTextToken& a, const UiTextToken& b) {
    return a.codepoint == 'A' && b.codepoint == 'V' ? -3.0f : 0.0f;
  };
  Placed placed = Place("AVA", {100, 100}, {}, tight);
  EXPECT_EQ(placed.quads[1].rect.min.x, 7);
  EXPECT_EQ(placed.quads[2].rect.min.x, 17);
  EXPECT_EQ(placed.extent.x, 27);
}

TEST(TextLayoutTest, InlineSpritesSpanTheLineAndAdvanceByTheirWidth) {
  std::vector<UiTextToken> tokens = ParseUiText("<sprite name=\"coin\">5");
  // The image is 64 x 32, yet the quad must come out 56 x 28: its size follows from the advance
  // and the line, and the image supplies only the aspect of 2.
  tokens[0].image = UiSprite{0, {0, 0, 1, 1}, {64, 32}};
  tokens[0].advance = 56; // (20 + 8) * 2, set by the renderer from the sprite's aspect
  tokens[1].advance = 10;
  tokens[1].image = UiSprite{0, {0, 0, 1, 1}, {10, 20}};
  tokens[1].glyph = {0, -20, 10, 0};
  std::vector<UiGlyphQuad> quads;
  PlaceUiText(tokens, kNoKerning, kMetrics, {}, {200, 100}, quads);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_TRUE(quads[0].isSprite);
  // The baseline is at 100 - 20 = 80, so the sprite reaches from 80 - 8 = 72 up to 100.
  EXPECT_EQ(quads[0].rect, (UiRect{{0, 72}, {56, 28}})) << "from the descent to the ascent of the line";
  EXPECT_EQ(quads[1].rect.min.x, 56);
}

} // namespace
