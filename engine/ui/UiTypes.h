#pragma once
// Registers the UI module's components by name for scene and template files ("Canvas",
// "RectTransform", "CanvasGroup", "UiImage", "RoundedImage", "RawImage", "UiText").
// Call once at start-up; again is harmless.

namespace Engine {
void RegisterUiTypes();
}
