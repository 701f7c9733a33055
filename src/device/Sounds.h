#pragma once
// Sounds: a level's sound presets kept for designers; `onWin` is the preset meant for the level's
// win. Data only: nothing plays it by itself.

#include "device/SoundPreset.h"

#include "engine/scene/AssetRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace Quarn::Common {

class Sounds : public Engine::Component {
public:
  Engine::AssetRef<SoundPreset> onWin;

  void VisitFields(Engine::FieldVisitor& v) override { v.Field("onWin", onWin); }
};

} // namespace Quarn::Common
