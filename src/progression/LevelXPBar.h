#pragma once
// LevelXPBar: the experience bar of the level HUD. Its target fill is always 0 (the bar stays
// empty); it eases like every FillBarBase.

#include "ui/FillBarBase.h"

class LevelXPBar : public Quarn::UI::FillBarBase {
public:
  float Calculate() override { return 0; }
};
