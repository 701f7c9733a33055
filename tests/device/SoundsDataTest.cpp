// The level's sound presets load from a scene file with the preset they name.

#include "device/DeviceTypes.h"
#include "device/Sounds.h"

#include "engine/platform/Platform.h"
#include "support/DataFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Builds a small data folder with one good scene and one whose preset file does not exist. The
// good one proves that the path in the scene resolves to a preset, and the preset's own path to a
// clip.
TEST(SoundsData, TheWinPresetLoadsWithItsClipsAndABadPathFailsTheScene) {
  // The scenes name their components by class, so the types must be registered before a scene is
  // loaded.
  Engine::Platform::RegisterTypes();
  Quarn::Common::RegisterDeviceTypes();
  TestSupport::DataFolder data;
  std::filesystem::create_directories(data.dir.Path() / "sounds");
  // The preset's clip must exist as a real sound file, so a shipped one is copied under the name
  // the preset uses.
  std::filesystem::copy_file(std::filesystem::path(CROPFIRE_DATA_DIR) / "sounds/coin.wav",
                             data.dir.Path() / "sounds/a.wav");
  data.Write("sounds/presets/win.json", R"({"clips": ["sounds/a.wav"], "pitch": [1, 1], "volume": [0.5, 1]})");
  data.Write(
      "scenes/level.json",
      R"({"objects": [{"name": "Level sounds", "components": [{"class": "Sounds", "onWin": "sounds/presets/win.json"}]}]})");
  data.Write(
      "scenes/broken.json",
      R"({"objects": [{"name": "Level sounds", "components": [{"class": "Sounds", "onWin": "sounds/presets/gone.json"}]}]})");

  const auto loaded = data.runtime.LoadSceneNow("level");
  ASSERT_TRUE(loaded.Ok()) << loaded.Error();
  const auto* sounds = data.Active().FindFirst<Quarn::Common::Sounds>();
  ASSERT_NE(sounds, nullptr);
  const Quarn::Common::SoundPreset* preset = sounds->onWin.Get();
  ASSERT_NE(preset, nullptr);
  EXPECT_EQ(preset->clips.size(), 1u);
  EXPECT_EQ(preset->volume, glm::vec2(0.5f, 1));

  const auto broken = data.runtime.LoadSceneNow("broken");
  ASSERT_FALSE(broken.Ok());
  // The error has to name the field, so that whoever edits the scene can find the bad path.
  EXPECT_NE(broken.Error().find("onWin"), std::string::npos) << broken.Error();
}

} // namespace
