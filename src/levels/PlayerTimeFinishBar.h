#pragma once
// PlayerTimeFinishBar: a fill bar kept for levels that show time to the finish; its value is
// always 0 (the bar eases to empty and stays there).

#include "ui/FillBarBase.h"

class PlayerTimeFinishBar : public Quarn::UI::FillBarBase {
public:
  float Calculate() override { return 0; }
};
