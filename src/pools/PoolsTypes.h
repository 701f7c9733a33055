#pragma once
// Registers the pool components by name for scene and template files. Call once at start-up;
// calling again is harmless.

namespace Quarn {
void RegisterPoolsTypes();
} // namespace Quarn
