#pragma once
// UISettings: delays of the finish windows (data/settings/UISettings.json).

#include "core/SingletonData.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn::Core {

class UISettings : public SingletonData<UISettings> {
public:
  static constexpr const char* kDataName = "UISettings";
  float winWindowOpenDelay = 1;  // seconds after the win state before the win window opens
  float loseWindowOpenDelay = 1; // seconds after the lose state before the lose window opens
  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("winWindowOpenDelay", winWindowOpenDelay);
    v.Field("loseWindowOpenDelay", loseWindowOpenDelay);
  }
};

} // namespace Quarn::Core
