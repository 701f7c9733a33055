#pragma once
// CrateCountLabel: a HUD label showing the crates the squad carries (the scene's Storage, through
// CommonGameplayFacade::_storage(); 0 without one), redrawn every frame. It lives with the ammo
// rather than in ui/ because the Storage it reads is an ammo class, above the UI kit.
// Frame-loop thread only.

#include "ui/LabelBase.h"

#include <string>

class CrateCountLabel : public Quarn::UI::LabelBase {
public:
  std::string GetText() override;
};
