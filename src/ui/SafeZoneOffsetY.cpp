/*
 * Shifts its object once along y, and only when the safe area is shorter than the screen.
 */
#include "ui/SafeZoneOffsetY.h"

#include "core/CommonGameplayFacade.h"
#include "core/CoreSettings.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace Quarn::UI {

void SafeZoneOffsetY::Start() {
  if (Engine::UiScreen::SafeArea().size.y >= static_cast<float>(Engine::UiScreen::Size().y)) return;
  const Core::CoreSettings* settings = Core::CommonGameplayFacade::_coreData();
  // Without settings the offset is 0 and the object stays where it is.
  const auto offset = static_cast<float>(settings ? settings->safeZoneOffset : 0);
  if (auto* rect = Get<Engine::RectTransform>()) {
    rect->anchoredPosition.y += offset;
    // Leaving here keeps the world move below from being added to the anchored one.
    return;
  }
  Engine::Transform& transform = GetGameObject().GetTransform();
  transform.SetPosition(transform.Position() + glm::vec3(0, offset, 0));
}

} // namespace Quarn::UI
