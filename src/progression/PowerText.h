#pragma once
// PowerText: a small level label, "LVL 3". The text component on its own object is found when it
// is created. Nothing in the game calls it; a scene binds UpdatePowerText to an event.

#include "core/SmartScript.h"

#include "engine/scene/Ref.h"
#include "engine/ui/UiText.h"

class PowerText : public Quarn::Core::SmartScript {
public:
  Engine::Ref<Engine::UiText> textLabel;

  void UpdatePowerText(int level);

  void Awake() override;
};
