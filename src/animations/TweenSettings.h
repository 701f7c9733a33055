#pragma once
// TweenSettings: the shared tween tuning (data/settings/TweenSettings.json): the delay added
// before an animated object is removed, and the UI and gameplay punch and shake records played by
// TweenSugar, PunchAnimation and the punch feedback. Frame-loop thread only.

#include "animations/TweenData.h"

#include "core/SingletonData.h"

namespace Quarn::Animations {

class TweenSettings : public Core::SingletonData<TweenSettings> {
public:
  static constexpr const char* kDataName = "TweenSettings";

  // The loaded asset, or a record of defaults when the game ships none.
  static const TweenSettings& OrDefaults();

  float killDelay = 0.05f; // To remove tweens safely set this value to ~ 0.05
  PunchData UIPunch{0.3f, 0.2f, Engine::Ease::InOutSine, 8, 1.0f};
  PunchData GameplayPunch{0.2f, 0.2f, Engine::Ease::OutQuad, 10, 1.0f};
  ShakeData UIShake;
  ShakeData GameplayShake;

  void VisitFields(Engine::FieldVisitor& v);
};

} // namespace Quarn::Animations
