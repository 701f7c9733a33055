#include "App.h"

#include "AnalyticsCsv.h"
#include "Options.h"
#include "RunSummary.h"
#include "Summary.h"

#include "autoplay/AutoplayInput.h"
#include "core/GameplaySettings.h"
#include "demos/DemoTypes.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/SceneFile.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/platform/DebugConsole.h"
#include "engine/platform/DebugConsolePanel.h"
#include "engine/platform/Platform.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FramePacer.h"
#include "engine/scene/RunReport.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/storage/SaveFolder.h"
#include "engine/storage/SaveFolderLock.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "game/GameSettings.h"
#include "game/GameTypes.h"
#include "persistence/ApplicationStart.h"
#include "persistence/GameProgressionDatabase.h"
#include "persistence/LevelsSwitcher.h"
#include "persistence/SaveStores.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Cropfire {

namespace {

constexpr long kDefaultHeadlessFrames = 600;

int Fail(const std::string& message) {
  Engine::Log::Flush();
  std::fprintf(stderr, "cropfire: %s\n", message.c_str());
  return 2;
}

std::filesystem::path ResolveDataDir(const Options& options) {
  if (options.dataDir) return *options.dataDir;
  if (const char* env = std::getenv("CROPFIRE_DATA_DIR"); env && *env) return env;
  std::error_code error;
  if (std::filesystem::is_directory("data/scenes", error)) return "data";
  return CROPFIRE_DEFAULT_DATA_DIR;
}

// The quit save: every live progress database saves its money once more. Tried once per run: a
// second try after it threw would write over the value it could not read.
bool quitSaveTried = false;
void QuitSave() {
  if (std::exchange(quitSaveTried, true)) return;
  Quarn::Databases::GameProgressionDatabase::ApplicationQuit();
}

// Whatever still escapes a run ends it here: the quit save, then one line.
int StopAfterEscape(const std::string& what) {
  std::string line = "the run stopped on an unexpected error: " + what;
  try {
    QuitSave();
  } catch (const std::exception& error) {
    line += std::string(" (the quit save failed too: ") + error.what() + ")";
  } catch (...) {
    line += " (the quit save failed too)";
  }
  return Fail(line);
}

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// Renders the scene as it is now into a PNG through an offscreen GL context.
Engine::Result<void> SaveScreenshot(Engine::Runtime& runtime, const std::string& path) {
  Engine::ContextOptions contextOptions;
  contextOptions.kind = Engine::ContextKind::Offscreen;
  auto context = Engine::GraphicsContext::Open(contextOptions);
  if (!context.Ok()) return Engine::Failure{context.Error()};
  auto renderer = Engine::Renderer::Create(*context.Value());
  if (!renderer.Ok()) return Engine::Failure{renderer.Error()};
  auto ui = Engine::UiRenderer::Create(*renderer.Value(), runtime.Settings().dataDir);
  if (!ui.Ok()) return Engine::Failure{ui.Error()};
  if (runtime.ActiveScene().Service<Engine::RenderSystem>().Render(*renderer.Value()) == 0)
    return Engine::Failure{"the scene has no active camera to take a screenshot with"};
  runtime.ActiveScene().Service<Engine::UiSystem>().Draw(*ui.Value());
  return renderer.Value()->SaveScreenshot(path);
}

// The frames a run lasts: --frames, or --seconds on the fixed frame time, else `otherwise`.
long FramesToRun(const Engine::Runtime& runtime, const Options& options, long otherwise) {
  long frames = otherwise;
  if (options.frames) frames = *options.frames;
  if (options.seconds) frames = static_cast<long>(*options.seconds / runtime.Settings().frameTime + 0.5);
  return frames;
}

// --levels N: N levels have ended.
bool LevelsDone(const Options& options) { return options.levels && RunSummary::LevelsEnded() >= *options.levels; }

// --autoplay: the bot becomes the input source, around the person's own (`person`: the window's,
// a script, or none), so a person can take over.
Engine::Result<void> InstallAutoplay(Engine::Runtime& runtime, const Options& options,
                                     std::unique_ptr<Engine::InputSource> person) {
  AutoplaySettings settings;
  if (options.recordInput) settings.recordFile = *options.recordInput;
  settings.logDecisions = options.autoplayLog;
  auto bot = AutoplayInput::Create(runtime, std::move(person), std::move(settings));
  if (!bot.Ok()) return Engine::Failure{bot.Error()};
  Engine::InputSystem::Install(runtime).SetSource(std::move(bot.Value()));
  return {};
}

// The one JSON line a run ends with.
void PrintSummary(Engine::Runtime& runtime, const Options& options, const std::string& sceneName) {
  Summary summary;
  summary.Number("frames", static_cast<double>(runtime.GetTime().frameCount));
  // Simulated seconds, to the microsecond.
  summary.Number("seconds", std::round(runtime.GetTime().realTime * 1e6) / 1e6);
  summary.Text("scene", runtime.ActiveScene().Name());
  summary.Text("startScene", sceneName);
  if (options.seed) summary.Number("seed", static_cast<double>(*options.seed));
  for (const auto& [key, value] : Engine::RunReport::Values()) summary.Value(key, value);
  summary.Json("levels", RunSummary::LevelsJson());
  std::printf("%s\n", summary.Line().c_str());
  std::fflush(stdout);
}

// The debug console's panel on the window; a panel that cannot start is one error line and the
// game runs without it.
std::unique_ptr<Engine::DebugConsolePanel> OpenConsolePanel(Engine::Runtime& runtime, Engine::GraphicsContext& context,
                                                            const Options& options) {
  Engine::DebugConsole* console = runtime.FindSystem<Engine::DebugConsole>();
  if (!console) return nullptr;
  const std::filesystem::path font = runtime.Settings().dataDir / "fonts" / "DejaVuSans.ttf";
  auto panel = Engine::DebugConsolePanel::Create(context, *console, font.string());
  if (!panel.Ok()) {
    Engine::Log::Error(panel.Error() + "; the game runs without its debug console panel");
    return nullptr;
  }
  if (options.openConsole) console->SetOpen(true);
  return std::move(panel.Value());
}

// The window run: the wall clock drives the frame loop; vsync paces it, or the target frame rate
// where vsync does not hold the frame back; closing the window ends it (or, with
// --window-screenshot, the frame it saves). A screenshot run steps the fixed frame time instead of
// the wall clock, so the frame it saves shows the same moment however busy the machine is. A
// scripted window run (--input, --frames or --seconds) steps the fixed frame time too, plays its
// script through the window's own event queue (Engine::SdlScriptReplay), stops after its frames
// and ends with the summary line a headless run prints.
int RunWindowed(Engine::Runtime& runtime, const Options& options, std::optional<Engine::ScriptedInput> script,
                const std::string& sceneName) {
  Engine::ContextOptions contextOptions;
  contextOptions.kind = Engine::ContextKind::Window;
  auto context = Engine::GraphicsContext::Open(contextOptions);
  if (!context.Ok()) return Fail(context.Error() + " (run with --headless to play without a window)");
  auto renderer = Engine::Renderer::Create(*context.Value());
  if (!renderer.Ok()) return Fail(renderer.Error());
  auto ui = Engine::UiRenderer::Create(*renderer.Value(), runtime.Settings().dataDir);
  if (!ui.Ok()) return Fail(ui.Error());
  const std::unique_ptr<Engine::DebugConsolePanel> panel = OpenConsolePanel(runtime, *context.Value(), options);
  std::unique_ptr<Engine::InputSource> windowInput;
  if (script)
    windowInput = std::make_unique<Engine::SdlScriptReplay>(std::move(*script), context.Value()->NativeWindow());
  else if (options.autoplay)
    windowInput = std::make_unique<Engine::SdlInputBackend>();
  if (options.autoplay) {
    if (auto installed = InstallAutoplay(runtime, options, std::move(windowInput)); !installed.Ok())
      return Fail(installed.Error());
  } else if (windowInput) {
    Engine::InputSystem::Install(runtime).SetSource(std::move(windowInput));
  }
  const bool scripted = options.inputFile || options.frames || options.seconds || options.levels || options.recordInput;
  const long lastFrame = FramesToRun(runtime, options, 0); // 0: until the window closes
  long frame = 0;
  std::optional<std::string> screenshotError;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  glm::ivec2 framedSize{0, 0};
  bool sceneLoaded = true;
  const Engine::Subscription loadWatch = runtime.SceneLoaded.Subscribe([&](Engine::Scene&) { sceneLoaded = true; });
  Engine::FramePacer pacer;
  const auto seconds = [start = Clock::now()](Clock::time_point t) {
    return std::chrono::duration<double>(t - start).count();
  };
  while (context.Value()->PollWindowEvents()) {
    const auto now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - last).count();
    last = now;
    // Camera framing fits its targets to the window's shape; tell it when that shape changes and
    // when a scene (with new brains) has loaded.
    const glm::ivec2 size = context.Value()->DrawableSize();
    if (size.x > 0 && size.y > 0 && (size != framedSize || sceneLoaded)) {
      for (Engine::CameraBrain* brain : runtime.ActiveScene().FindAll<Engine::CameraBrain>())
        brain->aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
      framedSize = size;
      sceneLoaded = false;
    }
    if (options.windowScreenshot || scripted)
      runtime.Frame();
    else
      runtime.Frame(elapsed);
    runtime.ActiveScene().Service<Engine::RenderSystem>().Render(*renderer.Value());
    runtime.ActiveScene().Service<Engine::UiSystem>().Draw(*ui.Value());
    if (panel) panel->Draw();
    ++frame;
    if (options.windowScreenshot && frame == kWindowScreenshotFrame) {
      if (auto saved = renderer.Value()->SaveScreenshot(*options.windowScreenshot); !saved.Ok())
        screenshotError = saved.Error();
      break;
    }
    context.Value()->Present();
    if (lastFrame > 0 && frame >= lastFrame) break;
    if (LevelsDone(options)) break;
    if (scripted) continue; // as fast as the machine draws: the fixed frame time keeps the moments
    const double pause = pacer.PauseAfterFrame(seconds(now), seconds(Clock::now()), Engine::Time::TargetFrameRate());
    if (pause > 0) std::this_thread::sleep_for(std::chrono::duration<double>(pause));
  }
  runtime.SceneLoaded.Unsubscribe(loadWatch);
  QuitSave();
  if (scripted) {
    Quarn::Databases::ApplicationStart::ReportProgress(runtime);
    PrintSummary(runtime, options, sceneName);
  }
  return screenshotError ? Fail(*screenshotError) : 0;
}

// Where headless runs keep their navigation bakes between processes: the user's cache folder
// ($XDG_CACHE_HOME when it is absolute, else $HOME/.cache), or none without either.
std::filesystem::path NavigationBakeFolder() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = std::filesystem::path(home) / ".cache";
  return base.empty() ? base : base / "cropfire" / "navigation";
}

int RunHeadless(Engine::Runtime& runtime, const Options& options, const std::string& sceneName) {
  // A bot plays level after level, each in a run of its own: the second run of a level loads its
  // navigation mesh instead of baking it again (NavMeshBuilder's bake files).
  Engine::NavMeshBuilder::SetBakeCacheFolder(NavigationBakeFolder());
  // --levels alone runs until its levels have ended.
  const long otherwise = options.levels ? std::numeric_limits<long>::max() : kDefaultHeadlessFrames;
  const long frames = std::max(1L, FramesToRun(runtime, options, otherwise));
  for (long i = 0; i < frames; ++i) {
    runtime.Frame();
    if (options.killAtFrame && i + 1 == *options.killAtFrame) std::raise(SIGKILL);
    if (LevelsDone(options)) break;
  }
  // A screenshot that could not be saved fails the run, after its quit save and summary.
  std::optional<std::string> screenshotError;
  if (options.screenshot) {
    auto saved = SaveScreenshot(runtime, *options.screenshot);
    if (!saved.Ok()) screenshotError = saved.Error();
  }

  QuitSave();
  Quarn::Databases::ApplicationStart::ReportProgress(runtime);
  PrintSummary(runtime, options, sceneName);
  return screenshotError ? Fail(*screenshotError) : 0;
}

// The save folder of the options, claimed for this process (SaveFolderLock), and its database.
// The database closes before the claim is let go.
struct ClaimedSave {
  Engine::SaveFolderLock lock;
  Engine::SaveDatabase database;
};

Engine::Result<ClaimedSave> ClaimSave(const Options& options) {
  auto folder = Engine::SaveFolder::Resolve(options.saveDir ? *options.saveDir : std::string());
  if (!folder.Ok()) return Engine::Failure{folder.Error()};
  auto lock = Engine::SaveFolderLock::Acquire(folder.Value());
  if (!lock.Ok()) return Engine::Failure{lock.Error()};
  auto database = Engine::SaveDatabase::Open(folder.Value());
  if (!database.Ok()) return Engine::Failure{database.Error()};
  return ClaimedSave{std::move(lock.Value()), std::move(database.Value())};
}

// --level N: a place in GameplaySettings.levels, 1-based. Only the list's length is read here,
// before the services start (loading the record loads every level template, which needs them);
// the level switcher loads the record itself.
Engine::Result<void> CheckStartLevel(Engine::Runtime& runtime, int level) {
  const std::string file = std::string("settings/") + Quarn::Core::GameplaySettings::kDataName + ".json";
  const Engine::ResourceStore& store = Engine::ResourceStore::Of(runtime);
  std::size_t count = 0;
  if (store.Exists(file)) {
    auto settings = store.ReadJson(file);
    if (!settings.Ok()) return Engine::Failure{settings.Error()};
    if (const auto levels = settings.Value().find("levels"); levels != settings.Value().end() && levels->is_array())
      count = levels->size();
  }
  if (count == 0)
    return Engine::Failure{"option --level needs the levels of settings/GameplaySettings.json, found none"};
  if (level < 1 || static_cast<std::size_t>(level) > count)
    return Engine::Failure{"option --level expects a level from 1 to " + std::to_string(count) +
                           " (the levels of settings/GameplaySettings.json), found " + std::to_string(level)};
  return {};
}

// Prints the save folder's analytics table as CSV on stdout.
int PrintAnalytics(const Options& options) {
  auto save = ClaimSave(options);
  if (!save.Ok()) return Fail(save.Error());
  auto events = save.Value().database.Analytics().Read();
  if (!events.Ok()) return Fail(events.Error());
  std::fputs(AnalyticsCsv(events.Value()).c_str(), stdout);
  return 0;
}

} // namespace

int RunApp(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  auto parsed = ParseOptions(arguments);
  if (!parsed.Ok()) return Fail(parsed.Error());
  const Options& options = parsed.Value();
  if (options.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }

  const std::filesystem::path dataDir = ResolveDataDir(options);
  std::error_code error;
  if (!std::filesystem::is_directory(dataDir, error)) return Fail("data folder \"" + dataDir.string() + "\" not found");

  if (options.analytics) return PrintAnalytics(options);

  if (!options.headless && !HasDisplay())
    return Fail(
        "no display found (DISPLAY and WAYLAND_DISPLAY are not set); run with --headless to play without a window");

  // One save database for the process, opened before the runtime so that it outlives it, in a
  // folder no other running game holds. A save that cannot be opened ends the start here (exit 2,
  // one line): a run that could not keep its progress would lose everything the player earns.
  auto save = ClaimSave(options);
  if (!save.Ok()) return Fail(save.Error());
  Quarn::Databases::ScopedSaveStores saveStores(save.Value().database);

  if (options.debugTools) Engine::DebugConsole::SetDeveloperToolsEnabled(true);
  RegisterGameTypes();
  RegisterDemoTypes();
  Engine::RuntimeSettings settings;
  settings.dataDir = dataDir;
  Engine::Runtime runtime(settings);
  Engine::SceneFile::Install(runtime);

  if (!runtime.SceneListError().empty()) return Fail(runtime.SceneListError());
  std::string sceneName;
  if (options.scene) {
    sceneName = *options.scene;
  } else if (!runtime.SceneNames().empty()) {
    sceneName = runtime.SceneNames().front();
  } else {
    return Fail("no scenes in " + (dataDir / "scenes").string());
  }
  // A missing scene is one line, before any engine service says anything.
  const std::string sceneFile = "scenes/" + sceneName + ".json";
  const Engine::ResourceStore& store = Engine::ResourceStore::Of(runtime);
  if (!store.Exists(sceneFile)) return Fail(store.Describe(sceneFile) + ": file not found");

  // --level opens that level in every level switcher of the run, leaving the saved level order as it is.
  if (options.level) {
    if (auto checked = CheckStartLevel(runtime, *options.level); !checked.Ok()) return Fail(checked.Error());
  }
  Quarn::LevelsSwitcher::SetStartLevel(options.level);

  // Read before the services start, so that a bad input file is the only line printed.
  std::optional<Engine::ScriptedInput> script;
  if (options.inputFile) {
    auto loaded = Engine::ScriptedInput::Load(*options.inputFile);
    if (!loaded.Ok()) return Fail(loaded.Error());
    script = std::move(loaded.Value());
  }
  if (options.recordInput) {
    if (auto writable = AutoplayInput::CheckRecordFile(*options.recordInput); !writable.Ok())
      return Fail(writable.Error());
  }

  // The game's settings load once the layers' names are known: a broken settings file (or a file
  // one of them names) stops the start with its line, and the game never plays on defaults.
  Engine::PlatformOptions platform{options.headless};
  platform.afterPhysics = [&runtime] { return LoadGameSettings(runtime); };
  if (auto installed = Engine::Platform::Install(runtime, platform); !installed.Ok()) return Fail(installed.Error());
  if (options.safeArea) Engine::UiScreen::SetSafeInsets(options.safeArea->top, options.safeArea->bottom);
  if (options.headless) {
    std::unique_ptr<Engine::InputSource> scripted;
    if (script) scripted = std::make_unique<Engine::ScriptedInput>(std::move(*script));
    if (options.autoplay) {
      if (auto installed = InstallAutoplay(runtime, options, std::move(scripted)); !installed.Ok())
        return Fail(installed.Error());
    } else if (scripted) {
      Engine::InputSystem::Install(runtime).SetSource(std::move(scripted));
    }
  }
  // --seed N replaces the seed drawn from the saved "_seed" counter (its low 32 bits); the counter
  // still advances with every start.
  std::optional<std::uint32_t> seed;
  if (options.seed) seed = static_cast<std::uint32_t>(*options.seed);
  Quarn::Databases::ApplicationStart::Install(runtime, seed);
  // The summary's figures come from the app, added to each scene as it loads (RunSummary.h).
  RunSummary::Install(runtime);
  auto loaded = runtime.LoadSceneNow(sceneName);
  if (!loaded.Ok()) return Fail(loaded.Error());
  if (options.level && !runtime.ActiveScene().FindFirst<Quarn::LevelsSwitcher>())
    return Fail("option --level needs a scene that creates levels (the game scene); scene \"" + sceneName +
                "\" has no LevelsSwitcher");

  return FinishRun([&] {
    return options.headless ? RunHeadless(runtime, options, sceneName)
                            : RunWindowed(runtime, options, std::move(script), sceneName);
  });
}

int FinishRun(const std::function<int()>& run) {
  quitSaveTried = false;
  try {
    return run();
  } catch (const std::exception& error) {
    return StopAfterEscape(error.what());
  } catch (...) {
    return StopAfterEscape("unknown exception");
  }
}

} // namespace Cropfire
