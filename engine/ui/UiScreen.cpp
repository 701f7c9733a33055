#include "engine/ui/UiScreen.h"

#include <cassert>

namespace Engine {
namespace {
glm::ivec2 screenSize{1080, 1920};
std::optional<UiRect> safeArea;
} // namespace

glm::ivec2 UiScreen::Size() { return screenSize; }

void UiScreen::SetSize(glm::ivec2 pixels) {
  assert(pixels.x > 0 && pixels.y > 0 && "UiScreen::SetSize: the screen needs a positive size");
  screenSize = pixels;
}

UiRect UiScreen::SafeArea() { return safeArea ? *safeArea : UiRect{{0, 0}, glm::vec2(screenSize)}; }
void UiScreen::SetSafeArea(const UiRect& area) { safeArea = area; }
void UiScreen::ResetSafeArea() { safeArea.reset(); }

} // namespace Engine
