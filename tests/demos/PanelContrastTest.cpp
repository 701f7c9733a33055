// What a player can read on the shipped panels, and the light behind the unlock panel. Each panel
// is reached the way a player reaches it (scripted input on the shipped scenes) and drawn
// offscreen at 540 x 960; every text on it must stand out from what is behind it by a contrast of
// at least 4.5 : 1 (WCAG 2, normal text).
//
// A text's ink is found by drawing it once in white and once in black: the pixels that differ are
// the ones its glyphs cover (inline sprites keep their colours and drop out). Its colour is the
// median luminance of the most covered pixels as the frame shows them, its background the median
// luminance of the same pixels in the frame drawn without the text, so a gradient, a picture or
// the 3D level behind a text count as they show.

#include "core/CommonGameplayFacade.h"
#include "core/GameStateMachine.h"
#include "demos/DemoTypes.h"
#include "game/GameTypes.h"
#include "persistence/ApplicationStart.h"

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "support/InstalledSave.h"
#include "support/OffscreenGl.h"
#include "support/SceneSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr double kMinimumContrast = 4.5;

// One panel as a player reaches it: the scene, the scripted input (1080 x 1920 screen, origin
// bottom left), whether the level is lost from code at 1.5 s (no script loses that quickly), the
// seconds played and the object whose texts are measured.
struct PanelCase {
  const char* panel;
  const char* scene;
  const char* input;
  bool lose;
  double seconds;
  const char* root;
};

constexpr const char* kContinue = "0.2s pointer down 540 100\n0.3s pointer up 540 100\n";
constexpr const char* kSquadButton = "0.2s pointer down 540 1360\n0.3s pointer up 540 1360\n";

const PanelCase kPanels[] = {
    {"start menu", "game", "", false, 1.0, "Start menu"},
    {"squad gallery", "game", kSquadButton, false, 1.5, "Members gallery"},
    {"unlock panel", "game", "@tests/data/game_flow.input", false, 8.5, "Unlock panel"},
    {"win window", "game", "@tests/data/game_flow.input", false, 9.5, "Win window"},
    {"lose window", "game", kContinue, true, 3.5, "Lose window"},
    {"level-up offers", "levelup", "@tests/data/levelup_walk.input", false, 3.2, "Upgrade UI"},
};

double Linear(double channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// WCAG 2's relative luminance of an 8-bit sRGB pixel.
double Luminance(const std::uint8_t* rgba) {
  return 0.2126 * Linear(rgba[0]) + 0.7152 * Linear(rgba[1]) + 0.0722 * Linear(rgba[2]);
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// The alpha a graphic is drawn with: its own times that of every canvas group above it.
float DrawnAlpha(const Engine::UiGraphic& graphic) {
  float alpha = graphic.color.a;
  for (const Engine::Transform* t = &graphic.GetGameObject().GetTransform(); t; t = t->Parent())
    if (const auto* group = t->GetGameObject().GetComponent<Engine::CanvasGroup>()) alpha *= group->alpha;
  return alpha;
}

// The visible texts under an object, in hierarchy order.
std::vector<Engine::UiText*> VisibleTexts(Engine::GameObject& root) {
  std::vector<Engine::UiText*> texts;
  std::vector<Engine::Transform*> open{&root.GetTransform()};
  while (!open.empty()) {
    Engine::Transform* t = open.back();
    open.pop_back();
    if (!t->GetGameObject().ActiveInHierarchy()) continue;
    for (auto* text : t->GetGameObject().GetComponents<Engine::UiText>())
      if (text->IsActiveAndEnabled() && !text->Text().empty() && DrawnAlpha(*text) > 0.01f) texts.push_back(text);
    open.insert(open.end(), t->Children().rbegin(), t->Children().rend());
  }
  return texts;
}

// A shipped scene played headless the way the app plays it, with a save of its own.
class PlayedScene {
public:
  explicit PlayedScene(const PanelCase& c) : _save("cropfire-panels") {
    RegisterGameTypes();
    RegisterDemoTypes();
    Engine::UiScreen::SetSize({1080, 1920});
    Engine::UiScreen::ResetSafeArea();
    EXPECT_TRUE(Engine::Platform::Install(runtime, Engine::PlatformOptions{true}).Ok());
    const std::string input = c.input;
    auto script = input.starts_with('@')
                      ? Engine::ScriptedInput::Load(std::string(CROPFIRE_SOURCE_DIR) + "/" + input.substr(1))
                      : Engine::ScriptedInput::Parse(input, "panel.input");
    EXPECT_TRUE(script.Ok()) << script.Error();
    if (script.Ok())
      Engine::InputSystem::Install(runtime).SetSource(
          std::make_unique<Engine::ScriptedInput>(std::move(script.Value())));
    Quarn::Databases::ApplicationStart::Install(runtime);
    auto loaded = runtime.LoadSceneNow(c.scene);
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    const int frames = static_cast<int>(c.seconds * 60 + 0.5);
    for (int frame = 0; frame < frames; ++frame) {
      if (c.lose && frame == 90) Quarn::Core::CommonGameplayFacade::_stateMachine()->Push<Quarn::Core::LoseState>();
      runtime.Frame();
    }
  }

  TestSupport::InstalledSave _save;
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
};

class PanelContrast : public ::testing::Test {
protected:
  void SetUp() override {
    auto gl = TestSupport::OpenOffscreenGl(Engine::GraphicsApi::Desktop, kWidth, kHeight);
    ASSERT_TRUE(gl.Ok()) << gl.Error();
    _gl = std::move(gl.Value());
    auto ui = Engine::UiRenderer::Create(*_gl.renderer, CROPFIRE_DATA_DIR);
    ASSERT_TRUE(ui.Ok()) << ui.Error();
    _ui = std::move(ui.Value());
  }
  void TearDown() override {
    _ui.reset(); // before the renderer and the context it draws with
    _gl.renderer.reset();
    _gl.context.reset();
  }

  // The frame as the app's screenshot draws it: the cameras, then the UI; RGBA rows bottom first.
  std::vector<std::uint8_t> Draw(Engine::Runtime& runtime) {
    runtime.ActiveScene().Service<Engine::RenderSystem>().Render(*_gl.renderer);
    runtime.ActiveScene().Service<Engine::UiSystem>().Draw(*_ui);
    return _gl.renderer->ReadPixels();
  }

  // Where a text's glyphs cover the frame: the text drawn once in white and once in black (its
  // alpha kept) differs by its coverage of each pixel; inline sprites keep their own colours and
  // drop out. `behind` is the frame without the text. The ink is the pixels covered at least three
  // quarters as much as the most covered one: the glyphs' cores, not their anti-aliased edges.
  struct Ink {
    std::vector<std::size_t> pixels; // byte offsets into the frames
    int covered = 0;                 // pixels the glyphs touch at all
  };
  Ink InkOf(Engine::Runtime& runtime, Engine::UiText& text, std::vector<std::uint8_t>& behind) {
    const Engine::Color color = text.color;
    text.color = {1, 1, 1, color.a};
    const std::vector<std::uint8_t> white = Draw(runtime);
    text.color = {0, 0, 0, color.a};
    const std::vector<std::uint8_t> black = Draw(runtime);
    text.color = color;
    text.SetEnabled(false);
    behind = Draw(runtime);
    text.SetEnabled(true);

    std::vector<std::pair<std::size_t, int>> coverage;
    for (std::size_t i = 0; i < white.size(); i += 4) {
      int cover = 0;
      for (int c = 0; c < 3; ++c) cover = std::max(cover, white[i + c] - black[i + c]);
      if (cover > 24) coverage.emplace_back(i, cover);
    }
    Ink ink;
    ink.covered = static_cast<int>(coverage.size());
    int strongest = 0;
    for (const auto& [i, cover] : coverage) strongest = std::max(strongest, cover);
    for (const auto& [i, cover] : coverage)
      if (cover * 4 >= strongest * 3) ink.pixels.push_back(i);
    return ink;
  }

  TestSupport::OffscreenGl _gl;
  std::unique_ptr<Engine::UiRenderer> _ui;
};

TEST_F(PanelContrast, EveryTextOnEveryPanelStandsOutFromWhatIsBehindIt) {
  for (const PanelCase& c : kPanels) {
    SCOPED_TRACE(c.panel);
    PlayedScene played(c);
    Engine::Runtime& runtime = played.runtime;
    const std::vector<std::uint8_t> frame = Draw(runtime);
    Engine::GameObject* root = TestSupport::FindAnyObject(runtime.ActiveScene(), c.root);
    ASSERT_NE(root, nullptr) << c.panel << ": no object \"" << c.root << "\"";
    ASSERT_TRUE(root->ActiveInHierarchy()) << c.panel << " is not open after " << c.seconds << " s";
    const std::vector<Engine::UiText*> texts = VisibleTexts(*root);
    EXPECT_FALSE(texts.empty()) << c.panel << " shows no text";
    for (Engine::UiText* text : texts) {
      std::string shown = text->Text();
      std::replace(shown.begin(), shown.end(), '\n', '/');
      const std::string name = std::string(c.panel) + ": \"" + text->GetGameObject().Name() + "\" (" + shown + ")";
      std::vector<std::uint8_t> behind;
      const Ink ink = InkOf(runtime, *text, behind);
      if (ink.covered < 10) {
        ADD_FAILURE() << name << " covers no pixel of the screen (" << ink.covered << ")";
        continue;
      }
      std::vector<double> inkLuminance, backLuminance;
      for (std::size_t i : ink.pixels) {
        inkLuminance.push_back(Luminance(&frame[i]));
        backLuminance.push_back(Luminance(&behind[i]));
      }
      const double contrast = Contrast(Median(inkLuminance), Median(backLuminance));
      EXPECT_GE(contrast, kMinimumContrast)
          << name << ": contrast " << contrast << " : 1 (ink luminance " << Median(inkLuminance) << ", background "
          << Median(backLuminance) << ", " << ink.pixels.size() << " ink pixels)";
    }
  }
}

// The rays behind the unlock panel's picture: what the rays image adds to the frame, read along
// the upper half of a circle between the picture and the image's edge, is bright and dark in turn
// (a plain square would light the whole arc), and its corners stay as they were.
TEST_F(PanelContrast, TheUnlockPanelsRaysShineOutFromItsCenterAsRays) {
  PlayedScene played(kPanels[2]);
  Engine::Runtime& runtime = played.runtime;
  const std::vector<std::uint8_t> frame = Draw(runtime);
  Engine::GameObject* rays = TestSupport::FindAnyObject(runtime.ActiveScene(), "Rays");
  ASSERT_NE(rays, nullptr);
  ASSERT_TRUE(rays->ActiveInHierarchy());
  auto* image = rays->GetComponent<Engine::UiImage>();
  image->SetEnabled(false);
  const std::vector<std::uint8_t> without = Draw(runtime);
  image->SetEnabled(true);
  const auto lit = [&](glm::vec2 p) {
    const std::size_t i = (static_cast<std::size_t>(p.y) * kWidth + static_cast<std::size_t>(p.x)) * 4;
    int change = 0;
    for (int c = 0; c < 3; ++c) change = std::max(change, std::abs(frame[i + c] - without[i + c]));
    return change > 6;
  };
  const Engine::UiRect& rect = rays->GetComponent<Engine::RectTransform>()->ScreenRect();
  const glm::vec2 center = rect.min + rect.size * 0.5f;
  const float radius = rect.size.x * 0.4f;
  int litSamples = 0, runs = 0;
  bool was = false;
  constexpr int kSamples = 360;
  for (int s = 0; s <= kSamples; ++s) {
    const float angle = 3.14159265f * static_cast<float>(s) / kSamples;
    const bool on = lit(center + radius * glm::vec2(std::cos(angle), std::sin(angle)));
    litSamples += on;
    runs += on && !was;
    was = on;
  }
  EXPECT_GE(runs, 4) << "separate rays along the arc";
  EXPECT_GT(litSamples, kSamples / 5) << "the rays show";
  EXPECT_LT(litSamples, kSamples * 4 / 5) << "dark between the rays";
  for (const glm::vec2 corner : {rect.min + glm::vec2(2, 2), rect.min + glm::vec2(rect.size.x - 3, 2),
                                 rect.min + glm::vec2(2, rect.size.y - 3), rect.min + rect.size - glm::vec2(3, 3)})
    EXPECT_FALSE(lit(corner)) << "the image's corner at " << corner.x << ", " << corner.y << " is drawn on";
}

} // namespace
