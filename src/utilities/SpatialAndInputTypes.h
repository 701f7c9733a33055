#pragma once
// Registers the utilities' components (sensor, ray, trigger relay, swipes) by name for scene and
// template files. Call once at start-up; calling again is harmless.

namespace Quarn::Utilities {
void RegisterUtilitiesTypes();
} // namespace Quarn::Utilities
