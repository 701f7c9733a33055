#pragma once
// Registers the UI kit's component classes by name for scene and template files, and the actions
// event lists can call. Call once at start-up; again is harmless.

namespace Quarn::UI {
void RegisterUIKitTypes();
}
