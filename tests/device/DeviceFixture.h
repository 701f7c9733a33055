#pragma once
// A running game for the device services' tests: the platform installed headless (a haptics
// recorder), sound rendered through OpenAL Soft's loopback device into memory, and a save
// database in a fresh folder for the switches' preferences, and a UI button to click them with.

#include "device/QHaptic.h"
#include "persistence/SaveStores.h"
#include "support/UiBoxes.h"
#include "ui/QButton.h"

#include "engine/audio/AudioSystem.h"
#include "engine/haptics/HapticRecorder.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

namespace DeviceTest {

inline Engine::AudioSettings Loopback() {
  Engine::AudioSettings settings;
  settings.output = Engine::AudioOutput::Loopback;
  return settings;
}

class DeviceFixture : public ::testing::Test {
protected:
  DeviceFixture() {
    runtime.AddSystem<Engine::AudioSystem>(Loopback());
    Engine::Platform::Install(runtime, Engine::PlatformOptions{true});
    Quarn::Common::QHaptic::ResetLastTime();
    auto opened = Engine::SaveDatabase::Open(folder.Path());
    EXPECT_TRUE(opened.Ok()) << opened.Error();
    if (opened.Ok()) {
      db.emplace(std::move(*opened));
      Quarn::Databases::SaveStores::Install(&*db);
    }
  }
  ~DeviceFixture() override { Quarn::Databases::SaveStores::Install(nullptr); }

  Engine::HapticRecorder& Recorder() { return *Engine::HapticsSystem::CurrentRecorder(); }
  Engine::AudioEngine& Audio() { return *Engine::AudioSystem::CurrentEngine(); }
  // A button on a canvas of the reference size, 200 pixels square at (100, 100).
  Engine::GameObject& Button() {
    Engine::UiScreen::SetSize({1080, 1920});
    Engine::UiScreen::ResetSafeArea();
    Engine::GameObject& canvas = scene.CreateObject("canvas");
    canvas.AddComponent<Engine::Canvas>();
    Engine::GameObject& button = TestSupport::UiBox(scene, canvas, "button", {100, 100}, {200, 200});
    button.AddComponent<Engine::UiImage>();
    button.AddComponent<Quarn::UI::QButton>();
    return button;
  }
  // A press and release over that button, through the UI's pointer dispatch (window y is down).
  void ClickButton() {
    auto& ui = scene.Service<Engine::UiSystem>();
    for (auto phase : {Engine::UiPointerPhase::Down, Engine::UiPointerPhase::Up})
      ui.PushPointer({0, {200, 1920 - 200}, phase, Engine::UiPointerKind::Mouse});
    ui.ProcessPointerEvents();
  }
  // Runs frames until `seconds` of frame time have passed (1/60 s each).
  void RunFor(double seconds) { runtime.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::Scene& scene = runtime.ActiveScene();
  TestSupport::TempDir folder{"cropfire-device"};
  std::optional<Engine::SaveDatabase> db;
};

} // namespace DeviceTest
