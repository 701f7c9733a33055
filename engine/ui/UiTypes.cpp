/*
 * Pairs UI component classes with the names under which the component registry knows them.
 */
#include "engine/ui/UiTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace Engine {

void RegisterUiTypes() {
  // The string is what scene and template files refer to, so it has to stay the same even if the
  // class is renamed.
  ComponentRegistry::Add<Canvas>("Canvas");
  ComponentRegistry::Add<RectTransform>("RectTransform");
  ComponentRegistry::Add<CanvasGroup>("CanvasGroup");
  ComponentRegistry::Add<UiImage>("UiImage");
  ComponentRegistry::Add<RoundedImage>("RoundedImage");
  ComponentRegistry::Add<RawImage>("RawImage");
  ComponentRegistry::Add<UiText>("UiText");
}

} // namespace Engine
