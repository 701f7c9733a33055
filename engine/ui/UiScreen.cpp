/*
 * Holds one process-wide screen size and at most one safe-area override, either a fixed rectangle
 * or a pair of insets: setting one kind clears the other, and with neither set the safe area is
 * the full screen.
 */
#include "engine/ui/UiScreen.h"

#include <algorithm>
#include <cassert>

namespace Engine {
namespace {
glm::ivec2 screenSize{1080, 1920};
std::optional<UiRect> safeArea;
std::optional<glm::ivec2> safeInsets; // top, bottom
} // namespace

glm::ivec2 UiScreen::Size() { return screenSize; }

void UiScreen::SetSize(glm::ivec2 pixels) {
  assert(pixels.x > 0 && pixels.y > 0 && "UiScreen::SetSize: the screen needs a positive size");
  screenSize = pixels;
}

UiRect UiScreen::SafeArea() {
  if (safeArea) return *safeArea;
  if (safeInsets) {
    // With a height of 1000 and insets of 100 and 50, the area starts at y 50 and is 850 high. The
    // clamps keep oversized bands from giving a negative height or a start above the screen.
    const float bottom = std::min(static_cast<float>(safeInsets->y), static_cast<float>(screenSize.y));
    const float height = std::max(static_cast<float>(screenSize.y - safeInsets->x - safeInsets->y), 0.0f);
    return UiRect{{0, bottom}, {static_cast<float>(screenSize.x), height}};
  }
  return UiRect{{0, 0}, glm::vec2(screenSize)};
}
void UiScreen::SetSafeArea(const UiRect& area) {
  safeArea = area;
  safeInsets.reset();
}
void UiScreen::SetSafeInsets(int top, int bottom) {
  assert(top >= 0 && bottom >= 0 && "UiScreen::SetSafeInsets: insets are pixels, 0 or more");
  safeArea.reset();
  safeInsets = glm::ivec2(top, bottom);
}
void UiScreen::ResetSafeArea() {
  safeArea.reset();
  safeInsets.reset();
}

} // namespace Engine
