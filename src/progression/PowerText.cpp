/*
 * Finds the label on its own object at creation and writes levels into it on request; without a
 * label, a request does nothing.
 */
#include "progression/PowerText.h"

#include <string>

void PowerText::Awake() { textLabel = Engine::Ref<Engine::UiText>(Get<Engine::UiText>()); }

void PowerText::UpdatePowerText(int level) {
  if (Engine::UiText* text = textLabel.Get()) text->SetText("LVL " + std::to_string(level));
}
