#pragma once
// Puts the engine's services together for a running game or a test: adds the systems that take
// part in the frame (tweens, and physics, navigation, audio, rendering where built) to a Runtime.

#include "engine/scene/Runtime.h"

namespace Engine {

struct PlatformOptions {
  bool headless = true;
};

class Platform {
public:
  // Adds every engine system to the runtime once; calling again changes nothing.
  static void Install(Runtime& runtime, const PlatformOptions& options = {});
};

} // namespace Engine
