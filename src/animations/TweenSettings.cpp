/*
 * Gives callers one tuning record to read, whether or not an asset has been loaded.
 */
#include "animations/TweenSettings.h"

namespace Quarn::Animations {

const TweenSettings& TweenSettings::OrDefaults() {
  static const TweenSettings defaults;
  // Looked up on each call, so an asset loaded later takes over; the static defaults keep the
  // returned reference valid.
  const TweenSettings* loaded = Instance();
  return loaded ? *loaded : defaults;
}

void TweenSettings::VisitFields(Engine::FieldVisitor& v) {
  v.Field("killDelay", killDelay);
  v.Field("UIPunch", UIPunch);
  v.Field("GameplayPunch", GameplayPunch);
  v.Field("UIShake", UIShake);
  v.Field("GameplayShake", GameplayShake);
}

} // namespace Quarn::Animations
