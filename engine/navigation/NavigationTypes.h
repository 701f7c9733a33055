#pragma once
// Registers the navigation components by name for scene and template files.
// Call once at start-up; calling again is harmless.

namespace Engine {
void RegisterNavigationTypes();
} // namespace Engine
