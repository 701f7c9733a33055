// The platform's wiring of input to the UI: a scripted tap on a UI image reaches its handler as a
// click, and the input service's "over the UI" question is answered by the UI's ray cast.

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class ClickCounter : public Component, public IPointerHandler {
public:
  void OnPointerClick(const PointerEventData&) override { ++clicks; }
  int clicks = 0;
};

} // namespace

TEST(UiInputBridge, ScriptedTapClicksTheImageUnderItAndOnlyThere) {
  Runtime runtime(RuntimeSettings{CROPFIRE_DATA_DIR});
  Platform::Install(runtime, PlatformOptions{true});
  UiScreen::SetSize({1080, 1920});
  UiScreen::ResetSafeArea();

  Scene& scene = runtime.ActiveScene();
  GameObject& canvas = scene.CreateObject("canvas");
  canvas.AddComponent<Canvas>();
  GameObject& button = scene.CreateObject("button", &canvas.GetTransform());
  auto& rect = button.AddComponent<RectTransform>();
  rect.SetAnchors({0, 0}, {0, 0});
  rect.pivot = {0, 0};
  rect.anchoredPosition = {100, 100}; // bottom-left corner 100 px from the bottom left
  rect.sizeDelta = {200, 100};
  button.AddComponent<UiImage>();
  auto& counter = button.AddComponent<ClickCounter>();

  // Input positions have their origin at the bottom left, like the UI's screen pixels.
  auto script = ScriptedInput::Parse("0f pointer down 150 150\n"
                                     "1f pointer up 150 150\n"
                                     "2f pointer down 900 900\n"
                                     "3f pointer up 900 900\n");
  ASSERT_TRUE(script.Ok()) << script.Error();
  InputSystem::Install(runtime).SetSource(std::make_unique<ScriptedInput>(std::move(script.Value())));

  runtime.RunFrames(5);
  EXPECT_EQ(counter.clicks, 1);
  Input* input = InputSystem::CurrentInput();
  ASSERT_NE(input, nullptr);
  EXPECT_TRUE(input->IsOverUi({150, 150}));
  EXPECT_FALSE(input->IsOverUi({900, 900}));
}
