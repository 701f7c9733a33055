#pragma once
// The loaders as fuzz targets. Each call takes one input as the bytes of a file, loads it the way
// the game does (in a data folder of its own, through a fresh Runtime and resource store, with the
// log silenced) and returns the failures the loaders reported, one message each. An input either
// loads or fails with such a message; anything else (a crash, a sanitizer report, an exception
// leaving the call) is the fault the target looks for.
//
// libFuzzer calls them from FuzzMain.cpp (the fuzz preset); the test suite calls them over the
// inputs kept in tests/fuzz/regressions/<target>/.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Fuzz {

using Failures = std::vector<std::string>;

// Bytes as data/scenes/<name>.json, loaded as the active scene and run for a few frames.
Failures FuzzSceneLoader(const std::uint8_t* data, std::size_t size);
// Bytes as a template file, loaded through the resource store and instantiated into a scene.
Failures FuzzTemplateLoader(const std::uint8_t* data, std::size_t size);
// Bytes as every file of data/settings/, each read as its own settings record.
Failures FuzzSettingsLoader(const std::uint8_t* data, std::size_t size);
// Bytes as a scripted-input file, parsed and fed to an Input over frames that reach every event.
Failures FuzzScriptedInput(const std::uint8_t* data, std::size_t size);
// The first byte picks a game data file (a level, a wave, an upgrade, an unlock, field stats, a
// camera shake, a screen effect type; the table in GameDataTarget.cpp), the rest replaces it, and
// the scene that reads it runs for a few frames on a new player's save.
Failures FuzzGameData(const std::uint8_t* data, std::size_t size);

struct Target {
  std::string_view name; // the folder of its kept inputs in tests/fuzz/regressions
  Failures (*run)(const std::uint8_t*, std::size_t);
};
inline constexpr Target kTargets[] = {{"scene", FuzzSceneLoader},
                                      {"template", FuzzTemplateLoader},
                                      {"settings", FuzzSettingsLoader},
                                      {"input", FuzzScriptedInput},
                                      {"gamedata", FuzzGameData}};

} // namespace Fuzz
