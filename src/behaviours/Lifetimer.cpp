/*
 * Gives an object a random lifetime on each enable and can fade its graphic out over the last part
 * of it. The fade routine reads the CalculatedLifetime that OnEnable drew, so that draw has to
 * come first.
 */
#include "behaviours/Lifetimer.h"

#include "combat/HealthSugar.h"
#include "utilities/QMath.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiGraphic.h"

namespace Quarn::Gameplay {

void Lifetimer::VisitFields(Engine::FieldVisitor& v) {
  v.Field("lifetime", lifetime);
  v.Field("CalculatedLifetime", CalculatedLifetime);
}

void Lifetimer::OnEnable() {
  // A pair of exact zeros means no time limit: nothing is drawn and no kill is requested.
  if (lifetime == glm::vec2(0.0f)) return;
  CalculatedLifetime = Utilities::QMath::RandomFloat(lifetime);
  Utilities::HealthSugar::KillSelf(GetGameObject(), CalculatedLifetime);
}

void FadeoutLifetimer::VisitFields(Engine::FieldVisitor& v) {
  Lifetimer::VisitFields(v);
  v.Field("startFadeoutTime", startFadeoutTime);
}

void FadeoutLifetimer::Start() { StartRoutine(FadeOut()); }

Engine::Routine FadeoutLifetimer::FadeOut() {
  co_await Engine::WaitSeconds{startFadeoutTime};
  Engine::UiGraphic* graphic = Get<Engine::UiGraphic>();
  // A lifetime of 3 with a fade start of 0.5 leaves 2.5 seconds of fading.
  const float duration = CalculatedLifetime - startFadeoutTime;
  if (!graphic || duration <= 0.0f) co_return;
  // The tween's callbacks check this reference on each call, since the graphic may go away while
  // the fade runs.
  const Engine::Ref<Engine::UiGraphic> faded(graphic);
  _fade = Engine::Tweens::Fade([faded] { return faded.Get() ? faded.Get()->Alpha() : 0.0f; },
                               [faded](const float& alpha) {
                                 if (Engine::UiGraphic* live = faded.Get()) live->SetAlpha(alpha);
                               },
                               0.0f, duration);
}

void FadeoutLifetimer::OnDestroy() { _fade.Kill(); }

} // namespace Quarn::Gameplay
