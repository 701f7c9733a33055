#pragma once
// Registers the sensor, ray, trigger-relay and swipe components by name for scene and template
// files. Call once at start-up; calling again is harmless.

namespace Quarn::Utilities {
void RegisterSpatialAndInputTypes();
} // namespace Quarn::Utilities
