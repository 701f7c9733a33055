#pragma once
// StorageBar: the fill bar of the scene's store (_storage()): ProjectilesCount / MaxProjectiles,
// not clamped (60 crates give 1.2; the image stops drawing at full). 0 without a store.

#include "ui/FillBarBase.h"

class StorageBar : public Quarn::UI::FillBarBase {
public:
  float Calculate() override;
};
