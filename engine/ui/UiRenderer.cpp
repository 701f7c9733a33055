/*
 * Collects a frame's UI triangles in memory and draws them in paint order at the end. Begin
 * empties the lists, paint calls append vertices and extend or open batches, and End uploads
 * changed atlas pages, fills the GL buffers and walks the batches. Sprites and glyphs are packed
 * when a paint call first asks for them, and both share the same pages. Text keeps its layout in a
 * cache held by the text object, so unchanged text just replays its quads. Batches hold offsets
 * into the frame's lists, so nothing may clear those between Begin and End.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/GlHelpers.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTextLayout.h"

// The rect packer first, so stb_truetype's packer uses it (the atlas shares it with sprites).
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {

constexpr int kPageSize = 1024;
constexpr int kFirstAscii = 32;
constexpr int kAsciiCount = 95; // ' ' .. '~'

// Ids count up and are not reused, so a text layout cached for a destroyed renderer does not match
// a new one, whose atlas is packed differently.
std::atomic<std::uint64_t> nextRendererId{1};

// Maps screen pixels to clip space: on a 1920 pixel wide screen x = 0 becomes -1, 960 becomes 0
// and 1920 becomes 1.
const char* const kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aRadii;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec4 vRadii;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  vRadii = aRadii;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vShape: the fragment's position relative to a rounded rectangle's centre (xy) and its half size
// (zw; z <= 0 for everything else). vRadii: top left, top right, bottom right, bottom left.
const char* const kFragmentShader = R"(
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec4 vRadii;
out vec4 fragColor;
void main() {
  vec4 color = texture(uAtlas, vUv) * vColor;
  if (vShape.z > 0.0) {
    vec2 p = vShape.xy;
    float r = p.x > 0.0 ? (p.y > 0.0 ? vRadii.y : vRadii.z) : (p.y > 0.0 ? vRadii.x : vRadii.w);
    vec2 q = abs(p) - vShape.zw + r;
    float d = min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - r;
    color.a *= clamp(0.5 - d, 0.0, 1.0);
  }
  fragColor = color;
}
)";

// Images, glyphs and rounded rectangles all use this one layout, which lets them share a batch.
// Build describes the fields to GL by offset, so a new or retyped field needs a matching attribute
// there and in the shader.
struct Vertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
  glm::vec4 shape;
  glm::vec4 radii;
};

// One page of the atlas: RGBA pixels for the GPU, a coverage plane stb_truetype renders glyphs into,
// and the packer both share.
struct Page {
  GLuint texture = 0;
  std::vector<std::uint8_t> rgba;
  std::vector<std::uint8_t> coverage;
  stbtt_pack_context pack{};
  // Starts true so that the first End uploads the page even if nothing more is packed into it.
  bool dirty = true;
  UiSprite white;
};

struct Glyph {
  int page = -1;
  stbtt_packedchar box{};
};

struct FontSize {
  std::unordered_map<int, Glyph> glyphs;
};

struct Font {
  // The font info points into these bytes, so they must stay unchanged for as long as the info is
  // used.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
  std::map<int, FontSize> sizes;
};

// Where a batch's indices start and what they sample.
struct Batch {
  int page = -1; // atlas page, or -1 for a raw texture
  TextureHandle raw;
  bool premultiplied = false;
  // The rectangle and colour are read for raw textures alone; atlas batches carry both in their
  // vertices.
  UiRect rect;
  glm::vec4 color{1};
  std::size_t firstIndex = 0;
  std::size_t indexCount = 0;
};

} // namespace

struct UiRenderer::Impl final : UiPainter {
  Renderer* renderer = nullptr;
  std::filesystem::path dataDir;
  std::uint64_t id = nextRendererId++;
  GLuint program = 0, vao = 0, vertexBuffer = 0, indexBuffer = 0;
  GLint screenUniform = -1, atlasUniform = -1;

  // Held by pointer so a page stays at its address when the vector grows; references to a page and
  // its packer survive AddPage.
  std::vector<std::unique_ptr<Page>> pages;
  std::map<std::string, UiSprite, std::less<>> sprites;
  // A null entry records a font that could not be read.
  std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;
  std::set<std::string, std::less<>> reported;

  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<Batch> batches;
  int uploads = 0;
  int glyphsRasterized = 0;
  int graphics = 0;

  // Handles still at zero are skipped, so this also cleans up after a Build that failed partway.
  // The GL context must still be current here.
  ~Impl() override {
    for (auto& page : pages) {
      stbtt_PackEnd(&page->pack);
      if (page->texture) glDeleteTextures(1, &page->texture);
    }
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
    if (vao) glDeleteVertexArrays(1, &vao);
    if (program) glDeleteProgram(program);
  }

  Result<void> Build() {
    auto linked = Gl::LinkProgram("UI", kVertexShader, kFragmentShader);
    if (!linked) return Failure{linked.Error()};
    program = *linked;
    screenUniform = glGetUniformLocation(program, "uScreen");
    atlasUniform = glGetUniformLocation(program, "uAtlas");

    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // The vertex array remembers this index buffer binding and, through the attribute pointers,
    // the vertex buffer. It therefore has to be bound first, and End gets the index buffer back
    // just by binding the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
      glEnableVertexAttribArray(index);
      glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, uv));
    attribute(2, 4, offsetof(Vertex, color));
    attribute(3, 4, offsetof(Vertex, shape));
    attribute(4, 4, offsetof(Vertex, radii));
    glBindVertexArray(0);
    // There is at least one page from here on, which CurrentPage's fallback to page 0 and the uses
    // of the newest page rely on.
    AddPage();
    return {};
  }

  // ---- the atlas ----

  Page& AddPage() {
    auto page = std::make_unique<Page>();
    // Transparent white, so filtering at a glyph's or sprite's edge fades its colour instead of darkening it.
    page->rgba.assign(static_cast<std::size_t>(kPageSize) * kPageSize * 4, 255);
    for (std::size_t i = 3; i < page->rgba.size(); i += 4) page->rgba[i] = 0;
    page->coverage.assign(static_cast<std::size_t>(kPageSize) * kPageSize, 0);
    // The packer keeps a pointer to the coverage plane and draws glyphs straight into it, with one
    // pixel of padding, so the plane must not be resized afterwards.
    stbtt_PackBegin(&page->pack, page->coverage.data(), kPageSize, kPageSize, 0, 1, nullptr);
    page->texture = Gl::CreateTexture({kPageSize, kPageSize}, nullptr, {});
    pages.push_back(std::move(page));
    Page& added = *pages.back();
    const int index = static_cast<int>(pages.size()) - 1;
    // Every page has its own white block, so plain colours and rounded rectangles join any batch.
    std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    // The page has to be in the list already, because PackImage looks it up by index.
    added.white = PackImage(index, 4, 4, white.data());
    const glm::vec2 centre((added.white.uv.x + added.white.uv.z) / 2, (added.white.uv.y + added.white.uv.w) / 2);
    // Both corners collapse to the block's centre, so every interpolated coordinate hits the same
    // spot. With the block at pixels 1 to 4 the centre is 3 / 1024, and linear filtering there
    // reads four white texels.
    added.white.uv = {centre, centre};
    return added;
  }

  // Packs RGBA pixels (top row first) into a page with a pixel of padding; an empty sprite if full.
  UiSprite PackImage(int pageIndex, int width, int height, const std::uint8_t* pixels) {
    Page& page = *pages[static_cast<std::size_t>(pageIndex)];
    stbrp_rect rect{};
    // One pixel on each side is reserved but not written, so it keeps the transparent white from
    // AddPage and filtering does not pick up a neighbour.
    rect.w = width + 2;
    rect.h = height + 2;
    // Uses the same packing context as the glyphs, so images and glyphs on a page do not overlap.
    stbrp_pack_rects(static_cast<stbrp_context*>(page.pack.pack_info), &rect, 1);
    if (!rect.was_packed) return {};
    for (int y = 0; y < height; ++y)
      std::memcpy(&page.rgba[(static_cast<std::size_t>(rect.y + 1 + y) * kPageSize + rect.x + 1) * 4],
                  pixels + static_cast<std::size_t>(y) * width * 4, static_cast<std::size_t>(width) * 4);
    page.dirty = true;
    UiSprite sprite;
    sprite.page = pageIndex;
    sprite.size = {width, height};
    const float s = 1.0f / kPageSize;
    // Rows are stored top first, so the bottom edge has the larger v. A 16 x 16 image packed at
    // (0, 0) gets u from 1 to 17 and v from 17 down to 1, each divided by 1024.
    sprite.uv = {(rect.x + 1) * s, (rect.y + 1 + height) * s, (rect.x + 1 + width) * s, (rect.y + 1) * s};
    return sprite;
  }

  void ReportOnce(const std::string& message) {
    if (reported.insert(message).second) Log::Error(message);
  }

  UiSprite Sprite(const std::string& name) override {
    if (auto found = sprites.find(name); found != sprites.end()) return found->second;
    UiSprite sprite;
    const std::filesystem::path path = dataDir / "ui" / (name + ".png");
    auto image = Gl::LoadImage(path.string(), Gl::RowOrder::TopFirst);
    if (!image) {
      ReportOnce("UI sprite \"" + name + "\" not found: " + image.Error());
    } else if (image->size.x + 2 > kPageSize || image->size.y + 2 > kPageSize) {
      ReportOnce("UI sprite \"" + name + "\" is larger than the UI atlas page (" + std::to_string(kPageSize - 2) +
                 " pixels)");
    } else {
      const glm::ivec2 size = image->size;
      // Tries the newest page alone; gaps left on older pages are not searched again. An empty
      // result means it did not fit, and a fresh page gets one more try.
      sprite = PackImage(static_cast<int>(pages.size()) - 1, size.x, size.y, image->rgba.data());
      if (!sprite) {
        AddPage();
        sprite = PackImage(static_cast<int>(pages.size()) - 1, size.x, size.y, image->rgba.data());
      }
    }
    // Failures are stored too, so a missing file is looked for once and from then on draws as
    // plain colour.
    sprites.emplace(name, sprite);
    return sprite;
  }

  Font* FindFont(const std::string& path) {
    if (auto found = fonts.find(path); found != fonts.end()) return found->second.get();
    std::ifstream file(dataDir / path, std::ios::binary);
    auto font = std::make_unique<Font>();
    if (file) font->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // The empty check comes first so that the font parser is not run on a missing or empty file.
    if (font->data.empty() ||
        !stbtt_InitFont(&font->info, font->data.data(), stbtt_GetFontOffsetForIndex(font->data.data(), 0))) {
      ReportOnce("UI font \"" + path + "\" cannot be read from " + (dataDir / path).string());
      fonts.emplace(path, nullptr);
      return nullptr;
    }
    // These are in the font's own units; LayOut scales them to the pixel size in use.
    stbtt_GetFontVMetrics(&font->info, &font->ascent, &font->descent, &font->lineGap);
    // Moving the pointer leaves the Font itself in place, so the info's pointer into its bytes
    // stays valid.
    return fonts.emplace(path, std::move(font)).first->second.get();
  }

  // Rasterises codepoints [first, first + count) of a font size into the newest page (a fresh one
  // when they do not fit) and records where they went.
  void PackGlyphs(Font& font, int pixelSize, FontSize& size, int first, int count) {
    std::vector<stbtt_packedchar> boxes(static_cast<std::size_t>(count));
    for (int attempt = 0; attempt < 2; ++attempt) {
      Page& page = *pages.back();
      stbtt_pack_range range{};
      range.font_size = static_cast<float>(pixelSize);
      range.first_unicode_codepoint_in_range = first;
      range.num_chars = count;
      range.chardata_for_range = boxes.data();
      // Draws the glyphs into the page's coverage plane and fills boxes with their places and
      // metrics. Zero means that not all of them fitted.
      const int packed = stbtt_PackFontRanges(&page.pack, font.data.data(), 0, &range, 1);
      if (!packed && attempt == 0) {
        AddPage(); // what did fit on the full page stays there unused
        continue;
      }
      const int pageIndex = static_cast<int>(pages.size()) - 1;
      for (int i = 0; i < count; ++i) {
        const stbtt_packedchar& box = boxes[static_cast<std::size_t>(i)];
        // Copies coverage into alpha alone and leaves the colour white, so the vertex colour
        // decides the glyph's colour.
        for (int y = box.y0; y < box.y1; ++y)
          for (int x = box.x0; x < box.x1; ++x)
            page.rgba[(static_cast<std::size_t>(y) * kPageSize + x) * 4 + 3] =
                page.coverage[static_cast<std::size_t>(y) * kPageSize + x];
        size.glyphs[first + i] = Glyph{pageIndex, box};
      }
      page.dirty = true;
      glyphsRasterized += count;
      return;
    }
  }

  const Glyph* FindGlyph(Font& font, int pixelSize, int codepoint) {
    FontSize& size = font.sizes[pixelSize];
    // The first use of a size packs codepoints 32 to 126 together; any other character is packed
    // singly when it first appears. A new size therefore costs the most on the frame that
    // introduces it.
    if (size.glyphs.empty()) PackGlyphs(font, pixelSize, size, kFirstAscii, kAsciiCount);
    auto found = size.glyphs.find(codepoint);
    if (found == size.glyphs.end()) {
      PackGlyphs(font, pixelSize, size, codepoint, 1);
      found = size.glyphs.find(codepoint);
    }
    return found == size.glyphs.end() ? nullptr : &found->second;
  }

  // ---- batching ----

  // Starts a new batch unless the current one samples the same page.
  void UsePage(int page) {
    // The batch starts at the current end of the index list, so this must run before the shape's
    // indices are added. Raw textures have page -1, so a shape after one opens a new batch and
    // stays on top of it.
    if (batches.empty() || batches.back().page != page)
      batches.push_back(Batch{page, {}, false, {}, glm::vec4(1), indices.size(), 0});
  }
  // Plain shapes take the white block of the page already in use, so a panel drawn after a sprite
  // from page 1 does not break the batch.
  int CurrentPage() const { return !batches.empty() && batches.back().page >= 0 ? batches.back().page : 0; }

  void AddVertices(std::initializer_list<Vertex> corners, std::initializer_list<std::uint32_t> triangles) {
    // The corner numbers passed in are relative: with 8 vertices already stored, corner 0 becomes
    // index 8.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), corners);
    for (std::uint32_t index : triangles) indices.push_back(base + index);
    batches.back().indexCount += triangles.size();
  }

  void Quad(const UiRect& rect, const UiSprite& sprite, glm::vec4 color) override {
    const int page = sprite ? sprite.page : CurrentPage();
    UsePage(page);
    const glm::vec4 uv = sprite ? sprite.uv : pages[static_cast<std::size_t>(page)]->white.uv;
    const glm::vec2 lo = rect.min, hi = rect.Max();
    // A half size of -1 fails the shader's z > 0 test and so turns the rounded corner code off.
    const glm::vec4 none(0, 0, -1, -1), radii(0);
    AddVertices({{{lo.x, lo.y}, {uv.x, uv.y}, color, none, radii},
                 {{hi.x, lo.y}, {uv.z, uv.y}, color, none, radii},
                 {{hi.x, hi.y}, {uv.z, uv.w}, color, none, radii},
                 {{lo.x, hi.y}, {uv.x, uv.w}, color, none, radii}},
                {0, 1, 2, 0, 2, 3});
  }

  void Polygon(const UiRect& rect, std::span<const glm::vec2> points, const UiSprite& sprite,
               glm::vec4 color) override {
    // Also protects the count below, where size() - 2 is unsigned and would wrap for fewer than
    // two points.
    if (points.size() < 3) return;
    const int page = sprite ? sprite.page : CurrentPage();
    UsePage(page);
    const glm::vec4 uv = sprite ? sprite.uv : pages[static_cast<std::size_t>(page)]->white.uv;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (glm::vec2 p : points)
      vertices.push_back({rect.min + p * rect.size,
                          {uv.x + (uv.z - uv.x) * p.x, uv.y + (uv.w - uv.y) * p.y},
                          color,
                          glm::vec4(0, 0, -1, -1),
                          glm::vec4(0)});
    // Every triangle starts at the first point, so n points make n - 2 triangles: 5 points give 3
    // triangles and 9 indices.
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) indices.insert(indices.end(), {base, base + i, base + i + 1});
    batches.back().indexCount += (points.size() - 2) * 3;
  }

  void RoundedRect(const UiRect& rect, glm::vec4 radii, glm::vec4 color) override {
    // The shader takes a positive half width as the sign of a rounded rectangle, so an empty one
    // must not get through.
    if (rect.size.x <= 0 || rect.size.y <= 0) return;
    const int page = CurrentPage();
    UsePage(page);
    const glm::vec4 uv = pages[static_cast<std::size_t>(page)]->white.uv;
    const glm::vec2 half = rect.size * 0.5f;
    // A radius may not pass half the shorter side: in a 100 x 20 rectangle a radius of 50 becomes
    // 10, which gives round ends.
    const glm::vec4 r = glm::clamp(radii, glm::vec4(0), glm::vec4(std::min(half.x, half.y)));
    const glm::vec2 lo = rect.min, hi = rect.Max();
    // The first two values interpolate to each fragment's offset from the centre, while the half
    // size is equal at all four corners. From these the shader gets the distance to the outline
    // and fades alpha over one pixel.
    const auto shape = [&](float x, float y) { return glm::vec4(x, y, half.x, half.y); };
    AddVertices({{{lo.x, lo.y}, {uv.x, uv.y}, color, shape(-half.x, -half.y), r},
                 {{hi.x, lo.y}, {uv.x, uv.y}, color, shape(half.x, -half.y), r},
                 {{hi.x, hi.y}, {uv.x, uv.y}, color, shape(half.x, half.y), r},
                 {{lo.x, hi.y}, {uv.x, uv.y}, color, shape(-half.x, half.y), r}},
                {0, 1, 2, 0, 2, 3});
  }

  void Texture(TextureHandle texture, const UiRect& rect, glm::vec4 color) override {
    batches.push_back(Batch{-1, texture, false, rect, color, indices.size(), 0});
  }

  void Texture(RenderTexture& image, const UiRect& rect, glm::vec4 color) override {
    // Adds no batch when this renderer has not drawn into the image, so whatever lies beneath
    // stays visible.
    if (image.DrawnBy(*renderer))
      batches.push_back(Batch{-1, image.Color(*renderer), true, rect, color, indices.size(), 0});
  }

  void Text(UiText& text, const UiRect& rect, float pixelScale, glm::vec4 color) override {
    UiTextLayoutCache& cache = text.LayoutCache();
    // Rounding keeps nearby scales on one glyph set: size 14 at scale 1.5 gives 21 pixels. The
    // lower limit keeps the size from reaching zero.
    const float pixelSize = std::max(1.0f, std::round(text.fontSize * pixelScale));
    // Packs both alignments into one number, which stays unique while the vertical values are
    // below 3.
    const int align = static_cast<int>(text.horizontalAlign) * 3 + static_cast<int>(text.verticalAlign);
    // Everything that affects the layout is compared here. Colour and the rectangle's position are
    // left out because they are applied when the quads are replayed, so fading or moving a text
    // does not lay it out again. A new layout input has to be added both here and to the
    // assignments below.
    if (cache.rendererId != id || cache.text != text.text || cache.font != text.font || cache.pixelSize != pixelSize ||
        cache.rectSize != rect.size || cache.align != align || cache.wrap != text.wrap ||
        cache.overflow != text.overflow) {
      // The key is stored before the font is looked up, so a text whose font cannot be read stays
      // empty without a new attempt until one of these values changes.
      cache.rendererId = id;
      cache.text = text.text;
      cache.font = text.font;
      cache.pixelSize = pixelSize;
      cache.rectSize = rect.size;
      cache.align = align;
      cache.wrap = text.wrap;
      cache.overflow = text.overflow;
      cache.quads.clear();
      cache.extent = {0, 0};
      ++cache.builds;
      if (Font* font = FindFont(text.font)) LayOut(*font, static_cast<int>(pixelSize), text, rect.size, cache);
    }
    // Whole pixels, so glyphs rasterised on the pixel grid stay sharp.
    const glm::vec2 origin = glm::floor(rect.min + 0.5f);
    // The cached rectangles are relative to the text's corner. Sprites inside text keep their own
    // colours and take just the text's alpha.
    for (const UiGlyphQuad& quad : cache.quads)
      Quad({origin + quad.rect.min, quad.rect.size}, quad.image, quad.isSprite ? glm::vec4(1, 1, 1, color.a) : color);
  }

  // Gives every token except line breaks a width and a picture, loading or rasterising as needed,
  // then lets PlaceUiText turn the tokens into quads in the cache.
  void LayOut(Font& font, int pixelSize, const UiText& text, glm::vec2 area, UiTextLayoutCache& cache) {
    // Pixels per font unit: with ascent 1600 and descent -400, a size of 20 gives 0.01, so the
    // ascent becomes 16 pixels and the descent -4.
    const float scale = stbtt_ScaleForPixelHeight(&font.info, static_cast<float>(pixelSize));
    UiTextMetrics metrics;
    metrics.ascent = static_cast<float>(font.ascent) * scale;
    metrics.descent = static_cast<float>(font.descent) * scale;
    metrics.lineGap = static_cast<float>(font.lineGap) * scale;

    std::vector<UiTextToken> tokens = ParseUiText(text.text);
    for (UiTextToken& token : tokens) {
      if (!token.sprite.empty()) {
        token.image = Sprite(token.sprite);
        const float height = metrics.ascent - metrics.descent;
        // An icon is as tall as the line from ascent to descent and keeps its proportions: 32 x 16
        // pixels on a 20 pixel line advances by 40. A missing one takes a square.
        const float aspect =
            token.image ? static_cast<float>(token.image.size.x) / static_cast<float>(token.image.size.y) : 1.0f;
        token.advance = height * aspect;
        continue;
      }
      if (token.codepoint == '\n') continue;
      if (const Glyph* glyph = FindGlyph(font, pixelSize, token.codepoint)) {
        token.advance = glyph->box.xadvance;
        token.glyphPage = glyph->page;
        token.glyph = {glyph->box.xoff, glyph->box.yoff, glyph->box.xoff2, glyph->box.yoff2};
        const float s = 1.0f / kPageSize;
        // The top and bottom rows are swapped as in PackImage, since glyph boxes also count rows
        // from the top.
        token.image = UiSprite{glyph->page,
                               {glyph->box.x0 * s, glyph->box.y1 * s, glyph->box.x1 * s, glyph->box.y0 * s},
                               {glyph->box.x1 - glyph->box.x0, glyph->box.y1 - glyph->box.y0}};
      }
    }
    const auto kern = [&](const UiTextToken& a, const UiTextToken& b) {
      // Tokens with a negative codepoint have no entry in the font, so no kerning applies beside
      // them.
      if (a.codepoint < 0 || b.codepoint < 0) return 0.0f;
      return static_cast<float>(stbtt_GetCodepointKernAdvance(&font.info, a.codepoint, b.codepoint)) * scale;
    };
    UiTextSettings settings{text.horizontalAlign, text.verticalAlign, text.wrap, text.overflow};
    cache.extent = PlaceUiText(tokens, kern, metrics, settings, area, cache.quads);
  }

  // ---- the frame ----

  void Begin() {
    // Clearing keeps the vectors' capacity, so later frames of similar size need no new
    // allocations. The atlas and its caches are left alone.
    vertices.clear();
    indices.clear();
    batches.clear();
    graphics = 0;
  }

  void SetState(glm::ivec2 screen) {
    Gl::ScreenOverlayState(screen);
    glUseProgram(program);
    glUniform2f(screenUniform, static_cast<float>(screen.x), static_cast<float>(screen.y));
    glUniform1i(atlasUniform, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao);
  }

  UiDrawStats End() {
    UiDrawStats stats;
    stats.vertices = static_cast<int>(vertices.size());
    stats.graphics = graphics;
    // Uploads come before the draws because painting may have packed pictures that this very frame
    // samples. They also come before the early return, so a frame without batches still brings the
    // pages up to date.
    for (auto& page : pages) {
      if (!page->dirty) continue;
      glBindTexture(GL_TEXTURE_2D, page->texture);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kPageSize, kPageSize, GL_RGBA, GL_UNSIGNED_BYTE, page->rgba.data());
      page->dirty = false;
      ++uploads;
    }
    if (batches.empty()) return stats;
    const glm::ivec2 screen = renderer->TargetSize({});
    // Must be bound before the index upload, which goes to whichever index buffer the bound vertex
    // array holds.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
    SetState(screen);
    for (const Batch& batch : batches) {
      if (batch.page < 0) {
        renderer->DrawTexture(batch.raw, {batch.rect.min, batch.rect.size}, batch.color, batch.premultiplied);
        ++stats.drawCalls;
        // The Renderer's own draw may change the program, vertex array and blending, so the UI
        // state is set again before the next batch.
        SetState(screen);
        continue;
      }
      if (batch.indexCount == 0) continue;
      glBindTexture(GL_TEXTURE_2D, pages[static_cast<std::size_t>(batch.page)]->texture);
      // The offset is in bytes: a batch whose first index is 6 starts at byte 24.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint32_t)));
      ++stats.drawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return stats;
  }
};

UiRenderer::UiRenderer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
UiRenderer::~UiRenderer() = default;

// Needs a current GL context, since Build creates GL objects at once. On failure the half-built
// Impl is destroyed on return and frees what it had made.
Result<std::unique_ptr<UiRenderer>> UiRenderer::Create(Renderer& renderer, std::filesystem::path dataDir) {
  auto impl = std::make_unique<Impl>();
  impl->renderer = &renderer;
  impl->dataDir = std::move(dataDir);
  auto built = impl->Build();
  if (!built.Ok()) return Failure{built.Error()};
  return std::unique_ptr<UiRenderer>(new UiRenderer(std::move(impl)));
}

glm::ivec2 UiRenderer::ScreenSize() const { return _impl->renderer->TargetSize({}); }
void UiRenderer::Begin() { _impl->Begin(); }
UiPainter& UiRenderer::Painter() {
  // Each call counts as one painted graphic, so it should be called once per graphic and not kept
  // across several.
  ++_impl->graphics;
  return *_impl;
}
UiDrawStats UiRenderer::End() { return _impl->End(); }
// Begin does not reset this total or the glyph count; both run for the renderer's whole life.
int UiRenderer::TextureUploads() const { return _impl->uploads; }
int UiRenderer::GlyphsRasterized() const { return _impl->glyphsRasterized; }
int UiRenderer::AtlasPages() const { return static_cast<int>(_impl->pages.size()); }
std::uint64_t UiRenderer::Id() const { return _impl->id; }

} // namespace Engine
