#include "engine/platform/Platform.h"

#include "engine/tween/TweenSystem.h"

namespace Engine {

void Platform::Install(Runtime& runtime, const PlatformOptions&) { TweenSystem::Install(runtime); }

} // namespace Engine
