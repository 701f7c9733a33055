/*
 * Draws small hand-made scenes offscreen and checks them by probing single pixels, on desktop GL
 * and on GLES. A rendering test fills a DrawList from FlatList, so that material colours reach the
 * screen unlit, renders it, calls Read once and then asks Pixel or Centre, which index that last
 * read. A probe taken after a new Render but before a new Read would still see the older picture.
 * LastStats belongs to the latest Render, so it is checked before the next one. The last test
 * stands apart: it opens a context of its own with an unusable video driver.
 */
#include "RenderTestSupport.h"

#include "engine/core/Log.h"
#include "engine/render/ParticleEmitter.h"
#include "support/TempDir.h"

#include <glm/ext/matrix_transform.hpp>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <functional>

using namespace Engine;
using RenderTest::Near;
using RenderTest::Rgba;

namespace {

constexpr Rgba Red{255, 0, 0, 255};
constexpr Rgba Blue{0, 0, 255, 255};
constexpr Rgba Green{0, 255, 0, 255};

// Gives this file a suite name of its own, so that the parameter list at the end applies to these
// tests alone.
class RendererTest : public RenderTest::OffscreenTest {};

TEST_P(RendererTest, ContextIsTheApiAsked) {
  const std::string& version = Context().VersionString();
  // A GLES version string names "OpenGL ES" and a desktop one does not. The check wants exactly
  // 3.0, so a driver that answers with a later ES version fails here until it is capped.
  if (GetParam() == GraphicsApi::Gles)
    EXPECT_NE(version.find("OpenGL ES 3.0"), std::string::npos)
        << version << " (MESA_GLES_VERSION_OVERRIDE=3.0 caps it)";
  else
    EXPECT_EQ(version.find("OpenGL ES"), std::string::npos) << version;
  EXPECT_EQ(Context().DrawableSize(), glm::ivec2(Width, Height));
}

TEST_P(RendererTest, RedBoxInFrontOfBlueClear) {
  DrawList list = FlatList();
  list.items.push_back(Box({0, 0, 0}, {1, 0, 0, 1}));
  Renderer().Render(FrontCamera(), list);
  Read();
  EXPECT_TRUE(Near(Centre(), Red));
  EXPECT_TRUE(Near(Pixel(0, 0), Blue));
  EXPECT_TRUE(Near(Pixel(Width - 1, Height - 1), Blue));
}

// Right is +X and up is +Y on screen; faces seen from their back are culled.
TEST_P(RendererTest, AxesAndFaceCulling) {
  DrawList list = FlatList();
  list.items.push_back(Box({0.6f, 0, 0}, {1, 0, 0, 1}, 0.5f));
  list.items.push_back(Box({0, 0.9f, 0}, {0, 1, 0, 1}, 0.5f));
  Renderer().Render(FrontCamera(), list);
  Read();
  // Probes count from the bottom left, so this one is (195, 240) and the next (135, 330): a larger
  // y is higher on the screen.
  EXPECT_TRUE(Near(Pixel(Width / 2 + 60, Height / 2), Red)) << "+X should be on the right";
  EXPECT_TRUE(Near(Pixel(Width / 2, Height / 2 + 90), Green)) << "+Y should be up";

  struct Case {
    const char* name;
    float cameraY;
    bool visible;
  };
  // The same plane is seen from both sides. From y = -3 its back faces the camera and is culled,
  // so the blue clear colour shows instead of red.
  for (const Case& c : {Case{"from above", 3, true}, Case{"from below", -3, false}}) {
    DrawList ground = FlatList();
    DrawItem plane;
    plane.mesh = MeshKind::Plane;
    plane.material = Material::Opaque({1, 0, 0, 1});
    plane.model = glm::scale(glm::mat4(1), glm::vec3(4));
    ground.items.push_back(plane);
    RenderCamera camera = FrontCamera();
    // The small z keeps the view from being exactly vertical, where the view direction would be
    // parallel to the Y axis and leave the camera's roll undefined.
    camera.position = {0, c.cameraY, 0.01f};
    camera.rotation = RenderCamera::LookRotation(camera.position, {0, 0, 0});
    Renderer().Render(camera, ground);
    Read();
    EXPECT_TRUE(Near(Centre(), c.visible ? Red : Blue)) << c.name;
  }
}

TEST_P(RendererTest, CullingMaskHidesLayers) {
  struct Case {
    std::uint32_t mask;
    Rgba expected;
  };
  // Bit n of the mask stands for layer n. Both things drawn are on layer 3, so they show with all
  // bits set or with bit 3 alone, and vanish when bit 3 is cleared or only bit 4 is set.
  for (const Case& c : {Case{~0u, Red}, Case{~(1u << 3), Blue}, Case{1u << 3, Red}, Case{1u << 4, Blue}}) {
    DrawList list = FlatList();
    DrawItem box = Box({0, 0, 0}, {1, 0, 0, 1});
    box.layer = 3;
    list.items.push_back(box);
    // Batches are a separate list from items, so the mask is tested on one as well. It sits 1 m
    // above the box, where the second probe, 100 pixels over the centre, finds it.
    InstancedBatch batch;
    batch.material = Material::Opaque({1, 0, 0, 1});
    batch.layer = 3;
    batch.transforms.push_back(glm::translate(glm::mat4(1), {0, 1.0f, 0}));
    list.batches.push_back(batch);
    RenderCamera camera = FrontCamera();
    camera.cullingMask = c.mask;
    Renderer().Render(camera, list);
    Read();
    EXPECT_TRUE(Near(Centre(), c.expected)) << "mask " << std::hex << c.mask;
    EXPECT_TRUE(Near(Pixel(Width / 2, Height / 2 + 100), c.expected)) << "batch, mask " << std::hex << c.mask;
  }
}

TEST_P(RendererTest, AlphaBlendingMixesWithWhatIsBehind) {
  DrawList list = FlatList();
  // The transparent box is listed first on purpose: opaque items have to be drawn before it
  // whatever the list order. Half red over full green gives 127.5 in both channels, hence the
  // expected (128, 128, 0); blended too early, the red would mix with the blue clear colour.
  list.items.push_back(Box({0, 0, -1}, {1, 0, 0, 0.5f}, 0.5f)); // nearer, transparent
  list.items.push_back(Box({0, 0, 2}, {0, 1, 0, 1}, 2));        // behind it, opaque, listed after
  Renderer().Render(FrontCamera(), list);
  Read();
  EXPECT_TRUE(Near(Centre(), {128, 128, 0, 255}));
  EXPECT_TRUE(Near(Pixel(Width / 2, Height / 2 + 60), Green)) << "outside the glass";
  EXPECT_TRUE(Near(Pixel(0, 0), Blue));
}

TEST_P(RendererTest, MaterialColourChangesBetweenFrames) {
  DrawList list = FlatList();
  list.items.push_back(Box({0, 0, 0}, {1, 0, 0, 1}));
  Renderer().Render(FrontCamera(), list);
  Read();
  EXPECT_TRUE(Near(Centre(), Red));
  // The same list is drawn again with only the colour changed, so a colour kept from the first
  // frame would still read red. 0.5 must come out as 128, which also shows that no sRGB curve is
  // applied on output; that would give about 188.
  list.items[0].material.baseColor = {0.5f, 0.5f, 0.5f, 1};
  Renderer().Render(FrontCamera(), list);
  Read();
  EXPECT_TRUE(Near(Centre(), {128, 128, 128, 255}));
}

// Counts runs of reddish pixels along one row.
int CountRedRuns(const std::function<Rgba(int)>& pixelAt, int width) {
  int runs = 0;
  bool inside = false;
  for (int x = 0; x < width; ++x) {
    const Rgba p = pixelAt(x);
    const bool red = p.r > 128 && p.b < 100;
    // A run is counted at its first pixel only: blue, red, red, blue, red gives 2. Boxes that
    // touched would merge into one run, so callers must leave a visible gap.
    if (red && !inside) ++runs;
    inside = red;
  }
  return runs;
}

TEST_P(RendererTest, InstancedBatchDrawsEveryCopyInOneCall) {
  for (int n : {1, 5, 9}) {
    DrawList list = FlatList();
    InstancedBatch batch;
    batch.material = Material::Opaque({1, 0, 0, 1});
    for (int i = 0; i < n; ++i) {
      // Centres the row on x = 0: for n = 5 the boxes stand at -0.5, -0.25, 0, 0.25 and 0.5. They
      // are 0.12 wide and 0.25 apart, which leaves the 0.13 gap that CountRedRuns needs.
      const float x = (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * 0.25f;
      // Scaling is applied before the translation, so the boxes shrink in place and their spacing
      // stays as computed.
      batch.transforms.push_back(glm::scale(glm::translate(glm::mat4(1), {x, 0, 0}), glm::vec3(0.12f)));
    }
    list.batches.push_back(batch);
    Renderer().Render(FrontCamera(), list);
    // The batch is the only thing in the list, so the total must stay at one call for 1, 5 and 9
    // copies alike.
    EXPECT_EQ(Renderer().LastStats().drawCalls, 1);
    EXPECT_EQ(Renderer().LastStats().instances, n);
    Read();
    EXPECT_EQ(CountRedRuns([&](int x) { return Pixel(x, Height / 2); }, Width), n) << n << " boxes";
  }
}

TEST_P(RendererTest, PerInstanceTintsColourTheCopies) {
  DrawList list = FlatList();
  InstancedBatch batch;
  batch.transforms = {glm::translate(glm::mat4(1), {-0.8f, 0, 0}), glm::translate(glm::mat4(1), {0.8f, 0, 0})};
  // Tints pair with transforms by index: the first colours the left copy, the second the right
  // one.
  batch.tints = {{1, 0, 0, 1}, {0, 1, 0, 1}};
  list.batches.push_back(batch);
  Renderer().Render(FrontCamera(), list);
  Read();
  EXPECT_TRUE(Near(Pixel(Width / 2 - 55, Height / 2), Red));
  EXPECT_TRUE(Near(Pixel(Width / 2 + 55, Height / 2), Green));
}

TEST_P(RendererTest, BlobShadowDarkensTheGroundUnderACaster) {
  // Renders the ground with or without the ball and returns the red channel of one pixel. The
  // ground is grey, so one channel is enough, but the ball is red, so the probe has to miss it and
  // land only in its shadow.
  const auto groundBrightness = [&](bool withCaster) {
    DrawList list = FlatList();
    DrawItem ground;
    ground.mesh = MeshKind::Plane;
    ground.material = Material::Opaque({0.8f, 0.8f, 0.8f, 1});
    ground.model = glm::scale(glm::mat4(1), glm::vec3(20));
    list.items.push_back(ground);
    if (withCaster) {
      DrawItem ball = Box({0, 1, 0}, {1, 0, 0, 1}, 0.2f);
      ball.mesh = MeshKind::Sphere;
      ball.castShadow = true;
      ball.shadowRadius = 1.5f;
      list.items.push_back(ball);
    }
    RenderCamera camera = FrontCamera();
    camera.position = {0, 6, 0.01f};
    camera.rotation = RenderCamera::LookRotation(camera.position, {0, 0, 0});
    Renderer().Render(camera, list);
    Read();
    return Pixel(Width / 2 + 25, Height / 2).r; // beside the ball, inside its blob
  };
  const int lit = groundBrightness(false);
  // The frame with the caster has to be the later one, because the blob count below is read from
  // the last Render.
  const int shaded = groundBrightness(true);
  // The ground's 0.8 grey is 0.8 * 255 = 204 when nothing darkens it.
  EXPECT_NEAR(lit, 204, 12);
  EXPECT_LT(shaded, lit - 40);
  EXPECT_EQ(Renderer().LastStats().shadowBlobs, 1);
}

TEST_P(RendererTest, FogFadesFarThingsToTheHorizonColour) {
  DrawList list = FlatList();
  // Fog begins at 5 m and is complete at 10 m. Both boxes are red and the clear colour is blue, so
  // green at the far box can come only from the fog.
  list.fog = {true, {0, 1, 0}, 5, 10};
  list.items.push_back(Box({-0.6f, 0, 0}, {1, 0, 0, 1}, 0.5f)); // 4 m away: no fog
  list.items.push_back(Box({3, 0, 30}, {1, 0, 0, 1}, 3));       // ~34 m away: all fog
  Renderer().Render(FrontCamera(), list);
  Read();
  EXPECT_TRUE(Near(Pixel(Width / 2 - 65, Height / 2), Red));
  EXPECT_TRUE(Near(Pixel(Width / 2 + 26, Height / 2), Green));
}

TEST_P(RendererTest, ParticlesAreDrawnAsBillboards) {
  ParticleSettings settings;
  settings.loop = false;
  // With no steady emission, the burst at time 0 is the only source of particles. Zero speed and
  // gravity keep all 50 at the emitter, and equal start and end values make their look independent
  // of age.
  settings.emissionRate = 0;
  settings.bursts = {{0, 50}};
  settings.startSpeed = 0;
  settings.gravity = {0, 0, 0};
  settings.startSize = settings.endSize = 1;
  settings.startColor = settings.endColor = {1, 1, 0, 1};
  settings.lifetime = 5;
  ParticleEmitter particles(settings);
  particles.Play();
  // Nothing has been simulated yet, so this also pins down that Play itself releases a burst set
  // for time 0.
  ASSERT_EQ(particles.AliveCount(), 50);

  DrawList list = FlatList();
  // The list holds a pointer, so the emitter has to outlive the Render call.
  list.particles.push_back(&particles);
  Renderer().Render(FrontCamera(), list);
  EXPECT_EQ(Renderer().LastStats().particles, 50);
  Read();
  EXPECT_TRUE(Near(Centre(), {255, 255, 0, 255}, 20));
  EXPECT_TRUE(Near(Pixel(0, 0), Blue));
}

// A particle just in front of a wall: through a camera with a depth texture and a soft distance
// it fades where it meets the wall; without either, or far enough in front, it keeps its colour.
TEST_P(RendererTest, SoftParticlesFadeWhereTheyMeetTheDepthTexture) {
  struct Case {
    const char* name;
    bool depthTexture;
    float softDistance;
    float z; // the wall's face is at z = -2
    bool faded;
  };
  const Case cases[] = {
      {"no depth texture", false, 1, -2.1f, false},
      {"hard particles", true, 0, -2.1f, false},
      {"soft, 0.1 m before the wall", true, 1, -2.1f, true},
      {"soft, 1.5 m before the wall", true, 1, -3.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSettings settings;
    settings.loop = false;
    settings.emissionRate = 0;
    settings.bursts = {{0, 1}};
    settings.startSpeed = 0;
    settings.gravity = {0, 0, 0};
    settings.startSize = settings.endSize = 0.4f;
    settings.startColor = settings.endColor = {1, 1, 0, 1};
    settings.lifetime = 5;
    // The wall is a 4 m box around the origin, so its near face is at z = -2. A particle at -2.1
    // has 0.1 m of the 1 m soft distance and nearly vanishes; one at -3.5 is 1.5 m clear and keeps
    // its full colour.
    settings.softDistance = c.softDistance;
    ParticleEmitter particles(settings);
    particles.SetEmitter({0, 0, c.z});
    particles.Play();
    DrawList list = FlatList();
    list.items.push_back(Box({0, 0, 0}, {1, 0, 0, 1}, 4));
    list.particles.push_back(&particles);
    RenderCamera camera = FrontCamera();
    camera.depthTexture = c.depthTexture;
    Renderer().Render(camera, list);
    Read();
    const Rgba centre = Centre();
    // Yellow and the red wall differ only in green, so this channel measures how much of the
    // particle is left.
    if (c.faded)
      EXPECT_LT(centre.g, 80) << "mostly the red wall behind";
    else
      EXPECT_GT(centre.g, 200) << "the particle's yellow";
    EXPECT_TRUE(Near(Pixel(Width / 2, Height - 4), Red)) << "the wall around it";
  }
}

TEST_P(RendererTest, DebugLinesAreDrawn) {
  DrawList list = FlatList();
  list.lines.push_back({{-5, 0, 0}, {5, 0, 0}, {0, 1, 0, 1}});
  Renderer().Render(FrontCamera(), list);
  Read();
  int green = 0;
  // A thin line on the middle of an even height may land on either neighbouring row, so five rows
  // are searched and one hit is enough.
  for (int y = Height / 2 - 2; y <= Height / 2 + 2; ++y) green += Near(Pixel(40, y), Green) ? 1 : 0;
  EXPECT_GE(green, 1);
  EXPECT_TRUE(Near(Pixel(40, Height / 2 + 20), Blue));
}

// A line behind a box: hidden where the box covers it, unless it is an overlay line.
TEST_P(RendererTest, OverlayLinesShowThroughTheScene) {
  for (const bool overlay : {false, true}) {
    SCOPED_TRACE(overlay ? "overlay line" : "scene line");
    DrawList list = FlatList();
    list.items.push_back(Box({0, 0, 0}, {1, 0, 0, 1}));
    (overlay ? list.overlayLines : list.lines).push_back({{-5, 0, 2}, {5, 0, 2}, {0, 1, 0, 1}});
    Renderer().Render(FrontCamera(), list);
    Read();
    int green = 0;
    for (int y = Height / 2 - 2; y <= Height / 2 + 2; ++y) green += Near(Pixel(Width / 2, y), Green) ? 1 : 0;
    // The line lies at z = 2, behind the box. It must be seen at the centre exactly when it is an
    // overlay line, and the probe 20 pixels higher shows that the box itself is drawn either way.
    EXPECT_EQ(green > 0, overlay);
    EXPECT_TRUE(Near(Pixel(Width / 2, Height / 2 + 20), Red));
  }
}

TEST_P(RendererTest, RenderTextureTakesTheCameraAndShowsOnAQuad) {
  const RenderTargetHandle target = Renderer().CreateRenderTexture(64, 32);
  RenderCamera effect = FrontCamera();
  effect.target = target;
  effect.clearColor = {0, 1, 0, 1};
  DrawList list = FlatList();
  list.items.push_back(Box({0, 0, 0}, {1, 0, 0, 1}));
  Renderer().Render(effect, list);
  // From here Pixel and Centre refer to the 64 x 32 target: its last pixel is (63, 31) and its
  // centre (32, 16).
  Read(target);
  EXPECT_TRUE(Near(Pixel(0, 0), Green));
  EXPECT_TRUE(Near(Pixel(63, 31), Green));
  EXPECT_TRUE(Near(Centre(), Red));

  Renderer().Render(FrontCamera(), FlatList());
  // Drawn after the screen camera, whose clear would otherwise wipe it. The rectangle is x, y,
  // width and height in pixels from the bottom left, so it covers x 10 to 73 and y 20 to 51; the
  // last two probes lie outside it.
  Renderer().DrawTexture(Renderer().ColorTexture(target), {10, 20, 64, 32});
  Read();
  EXPECT_TRUE(Near(Pixel(12, 22), Green));
  EXPECT_TRUE(Near(Pixel(10 + 32, 20 + 16), Red));
  EXPECT_TRUE(Near(Pixel(5, 5), Blue));
  EXPECT_TRUE(Near(Pixel(100, 100), Blue));
}

TEST_P(RendererTest, TexturesLoadFromImageFiles) {
  TestSupport::TempDir dir;
  const std::string path = (dir / "green.png").string();
  const std::uint8_t pixels[4 * 4 * 3] = {0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0,
                                          0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0,
                                          0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0};
  // The final 12 is the row stride in bytes: 4 pixels of 3 channels.
  ASSERT_TRUE(stbi_write_png(path.c_str(), 4, 4, 3, pixels, 12));
  auto texture = Renderer().LoadTexture(path);
  ASSERT_TRUE(texture.Ok()) << texture.Error();
  auto again = Renderer().LoadTexture(path);
  ASSERT_TRUE(again.Ok());
  EXPECT_EQ(*again, *texture) << "one texture per path";

  DrawList list = FlatList();
  // The white base colour leaves the texture's own colour unchanged.
  DrawItem box = Box({0, 0, 0}, {1, 1, 1, 1});
  box.material.texture = *texture;
  list.items.push_back(box);
  Renderer().Render(FrontCamera(), list);
  Read();
  EXPECT_TRUE(Near(Centre(), Green));

  auto missing = Renderer().LoadTexture((dir / "nothing.png").string());
  ASSERT_FALSE(missing.Ok());
  EXPECT_NE(missing.Error().find("nothing.png"), std::string::npos) << missing.Error();
}

TEST_P(RendererTest, ScreenshotWritesATopFirstPng) {
  RenderCamera bottom = FrontCamera();
  RenderCamera top = FrontCamera();
  top.viewport = {0, 0.5f, 1, 0.5f};
  top.clearColor = {1, 0, 0, 1};
  // The order matters: this camera clears the whole screen to blue, and the next one then clears
  // only its viewport, the upper half, to red. Swapped, the blue would cover the red.
  Renderer().Render(bottom, FlatList());
  Renderer().Render(top, FlatList());
  TestSupport::TempDir dir;
  const std::string path = (dir / "shot.png").string();
  ASSERT_TRUE(Renderer().SaveScreenshot(path).Ok());

  int w = 0, h = 0, channels = 0;
  stbi_uc* image = stbi_load(path.c_str(), &w, &h, &channels, 3);
  ASSERT_NE(image, nullptr) << stbi_failure_reason();
  EXPECT_EQ(w, Width);
  EXPECT_EQ(h, Height);
  // Here y counts from the top row of the image, the reverse of Pixel. The load asked for 3
  // channels, so a pixel is 3 bytes, and alpha is filled in as 255.
  const auto at = [&](int x, int y) {
    const stbi_uc* p = image + (static_cast<std::size_t>(y) * w + x) * 3;
    return Rgba{p[0], p[1], p[2], 255};
  };
  EXPECT_TRUE(Near(at(5, 5), Red)) << "the image's first row is the top of the screen";
  EXPECT_TRUE(Near(at(5, h - 5), Blue));
  stbi_image_free(image);

  EXPECT_FALSE(Renderer().SaveScreenshot((dir / "no-such-folder" / "shot.png").string()).Ok());
}

INSTANTIATE_TEST_SUITE_P(Apis, RendererTest, ::testing::Values(GraphicsApi::Desktop, GraphicsApi::Gles),
                         RenderTest::ApiName);

TEST(GraphicsContextTest, NoVideoDriverFailsWithOneLine) {
  const char* previous = std::getenv("SDL_VIDEODRIVER");
  // The value is copied because the setenv below may invalidate the pointer that getenv returned.
  const std::string saved = previous ? previous : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  ContextOptions options;
  options.kind = ContextKind::Window;
  auto context = GraphicsContext::Open(options);
  // The environment is restored before any assertion, since a failing ASSERT leaves the function
  // and later tests in the process would inherit the bad driver. A variable that was not set is
  // removed rather than set to an empty value.
  if (previous)
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
  ASSERT_FALSE(context.Ok());
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(context.Error().rfind("No graphics: ", 0), 0u) << context.Error();
  EXPECT_EQ(context.Error().find('\n'), std::string::npos) << context.Error();
}

} // namespace
