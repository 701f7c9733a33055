// The debug console's panel as the window draws it over the game, on an offscreen context of
// each GL API: closed it leaves the game's frame untouched; open, the pixels of its rectangle
// differ from the game-only frame and the rest stay as they were; a click on one of its buttons
// runs the game's action. The pointer is scripted: SDL's offscreen driver has no mouse.

#include "engine/platform/DebugConsolePanel.h"
#include "engine/platform/DebugConsole.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/FieldVisitor.h"

#include "support/OffscreenGl.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Engine;

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;

class ConsolePanel : public ::testing::TestWithParam<GraphicsApi> {
protected:
  void SetUp() override {
    auto gl = TestSupport::OpenOffscreenGl(GetParam(), kWidth, kHeight);
    ASSERT_TRUE(gl.Ok()) << gl.Error();
    _gl = std::move(gl.Value());
    Platform::RegisterTypes();
    _runtime = std::make_unique<Runtime>(RuntimeSettings{CROPFIRE_DATA_DIR});
    ASSERT_TRUE(Platform::Install(*_runtime, PlatformOptions{true}).Ok());
    GameObject& eye = _runtime->ActiveScene().CreateObject("camera");
    eye.AddComponent<Camera>().clearColor = {0.1f, 0.6f, 0.2f, 1};
    _console = _runtime->FindSystem<DebugConsole>();
    ASSERT_NE(_console, nullptr);
    auto panel = DebugConsolePanel::Create(*_gl.context, *_console, CROPFIRE_DATA_DIR "/fonts/DejaVuSans.ttf");
    ASSERT_TRUE(panel.Ok()) << panel.Error();
    _panel = std::move(panel.Value());
  }

  void TearDown() override {
    _panel.reset(); // before the runtime's console and the context it draws on
    _runtime.reset();
    _gl.renderer.reset();
    _gl.context.reset();
  }

  // One window frame: the game's frame and cameras, then the panel; the pixels, rows bottom first.
  std::vector<std::uint8_t> Frame() {
    _runtime->Frame();
    EXPECT_EQ(_runtime->ActiveScene().Service<RenderSystem>().Render(*_gl.renderer), 1);
    _panel->Draw();
    return _gl.renderer->ReadPixels();
  }

  // Pixels of `rect` (window points from the top-left) and of the rest that differ between frames.
  struct Difference {
    int inside = 0, insideTotal = 0, outside = 0;
  };
  static Difference Compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, glm::vec4 rect) {
    Difference d;
    for (int row = 0; row < kHeight; ++row)
      for (int x = 0; x < kWidth; ++x) {
        const int y = kHeight - 1 - row; // from the top
        const std::size_t i = (static_cast<std::size_t>(row) * kWidth + x) * 4;
        bool differs = false;
        for (int c = 0; c < 3; ++c) differs = differs || std::abs(a[i + c] - b[i + c]) > 12;
        const bool in = x >= rect.x && x < rect.x + rect.z && y >= rect.y && y < rect.y + rect.w;
        if (in) {
          ++d.insideTotal;
          d.inside += differs;
        } else {
          d.outside += differs;
        }
      }
    return d;
  }

  TestSupport::OffscreenGl _gl;
  std::unique_ptr<Runtime> _runtime;
  DebugConsole* _console = nullptr;
  std::unique_ptr<DebugConsolePanel> _panel;
};

TEST_P(ConsolePanel, OpenItCoversItsRectangleOverTheGameAndClosedItDrawsNothing) {
  const std::vector<std::uint8_t> game = Frame();
  EXPECT_EQ(_panel->PanelRect(), glm::vec4(0));
  EXPECT_EQ(Compare(game, Frame(), {0, 0, kWidth, kHeight}).inside, 0) << "closed, the panel draws nothing";

  _console->SetOpen(true);
  const std::vector<std::uint8_t> open = Frame();
  const glm::vec4 rect = _panel->PanelRect();
  ASSERT_GT(rect.z, kWidth * 0.9f);
  ASSERT_GT(rect.w, kHeight * 0.5f);
  const Difference d = Compare(game, open, rect);
  EXPECT_GT(d.inside, d.insideTotal * 9 / 10) << "the panel's background covers its rectangle";
  EXPECT_EQ(d.outside, 0) << "the game shows unchanged around the panel";
}

TEST_P(ConsolePanel, AClickOnAButtonRunsTheGamesAction) {
  int presses = 0;
  _console->AddButton("Add coins", [&] { ++presses; });
  _console->SetOpen(true);
  Frame();
  const std::optional<glm::vec4> button = _panel->ButtonRect("Add coins");
  ASSERT_TRUE(button);
  const glm::vec2 centre{button->x + button->z / 2, button->y + button->w / 2};
  for (bool down : {false, true, true, false, false}) {
    _panel->SetScriptedPointer(centre, down);
    Frame();
  }
  EXPECT_EQ(presses, 1);
}

TEST_P(ConsolePanel, AClickedCheckboxEditsTheFieldLiveUnlessItsRangeCheckRefuses) {
  struct Switches {
    bool lights = false;
    bool locked = false; // refused: a locked switch may not be set from the console
    void VisitFields(FieldVisitor& v) {
      v.Field("lights", lights);
      v.Field("locked", locked);
      if (locked) v.Reject("locked", "false");
    }
  } switches;
  std::vector<std::string> changed;
  _console->AddOptions(
      "Switches", [&](FieldVisitor& v) { switches.VisitFields(v); },
      [&](const std::string& field) { changed.push_back(field); });
  _console->SetOpen(true);
  Frame();
  for (const char* field : {"lights", "locked"}) {
    const std::optional<glm::vec4> box = _panel->FieldRect("Switches", field);
    ASSERT_TRUE(box) << field;
    const glm::vec2 at{box->x + box->w / 2, box->y + box->w / 2}; // the square at the widget's left
    for (bool down : {false, true, false, false}) {
      _panel->SetScriptedPointer(at, down);
      Frame();
    }
  }
  EXPECT_TRUE(switches.lights);
  EXPECT_FALSE(switches.locked) << "the refused change was taken back";
  EXPECT_EQ(changed, std::vector<std::string>{"lights"});
}

INSTANTIATE_TEST_SUITE_P(Apis, ConsolePanel, ::testing::Values(GraphicsApi::Desktop, GraphicsApi::Gles),
                         TestSupport::ApiName);

} // namespace
