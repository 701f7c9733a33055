#pragma once
// FinishFinalBoss: marks the level's final boss. When created it subscribes to the Died of the
// Health on its own object; that death pushes the won state at once (inside the hit that killed
// the boss). Without a Health on the object it logs one error naming the object and does nothing.

#include "core/SmartScript.h"

class FinishFinalBoss : public Quarn::Core::SmartScript {
public:
  void Awake() override;
};
