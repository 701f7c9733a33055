#pragma once
// Puts the engine's services together for a running game or a test: registers the engine's own
// component classes and asset loaders, and adds the systems that take part in the frame
// (tweens, audio, input, haptics, and physics, navigation, rendering where built) to a Runtime.
// Haptics: the SDL device in a window (nothing when no device vibrates), a recorder when headless.
// Figures: RegisterTypes tells FigureRenderer to draw the joints of the animation module's Figure.
// Debug lines: Install adds the DebugOverlay (F3); RegisterTypes makes RenderSystem draw its lines.
// Debug console: Install adds the DebugConsole (backquote); the window loop draws its panel.

#include "engine/scene/Runtime.h"

#include <functional>

namespace Engine {

struct PlatformOptions {
  // Headless runs open no sound device (sound calls do nothing) and no window.
  bool headless = true;
  // Run once the layers' names are known and before any service reports its state (the game's
  // settings load here), so that its failure, which Install returns, is the only line printed.
  std::function<Result<void>()> afterPhysics = nullptr;
};

class Platform {
public:
  // Component classes, actions and loaders of every engine module; calling again is harmless.
  static void RegisterTypes();
  // Adds every engine system to the runtime once; calling again changes nothing. Fails, with the
  // file's one-line error, when a settings file the services start from is broken.
  static Result<void> Install(Runtime& runtime, const PlatformOptions& options = {});
};

} // namespace Engine
