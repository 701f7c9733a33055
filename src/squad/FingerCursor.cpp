/*
 * Moves the tutorial hand to the pointer each frame and fades and scales it on press and release.
 * Start must run first: it fills `_handTransform`, which Update and Show both test, so without a
 * hand image neither does anything.
 */
#include "squad/FingerCursor.h"

#include "animations/UiGraphicFade.h"
#include "utilities/QInput.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"

void FingerCursor::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("_hand", _hand);
  v.Field("_followOffset", _followOffset);
  v.Field("_isAlwaysVisible", _isAlwaysVisible);
  v.Field("_scaleDuration", _scaleDuration);
  v.Field("_scaleTo", _scaleTo);
  v.Field("_fadeDuration", _fadeDuration);
  v.Field("_fadeFrom", _fadeFrom);
}

void FingerCursor::Start() {
  _mainCamera = Engine::Ref<Engine::Camera>(Engine::Camera::Main(GetScene()));
  if (Engine::UiImage* hand = _hand.Get()) {
    _handTransform = Engine::Ref<Engine::GameObject>(&hand->GetGameObject());
    hand->SetAlpha(0);
  }
  _startScale = GetTransform().LocalScale();
}

void FingerCursor::Update() {
  Engine::GameObject* hand = _handTransform.Get();
  if (!hand) return;
  const glm::vec3 pointer = Quarn::Utilities::QInput::MousePosition() + _followOffset;
  if (auto* rect = hand->GetComponent<Engine::RectTransform>()) rect->SetScreenPivot({pointer.x, pointer.y});
  // When a press and a release fall in the same frame both calls run, and the release wins because
  // it comes second and kills the tweens the press has just started.
  if (Quarn::Utilities::QInput::IsMousePressed()) Show(true);
  if (Quarn::Utilities::QInput::IsMouseReleased()) Show(false);
}

void FingerCursor::Show(bool pressed) {
  Engine::UiImage* image = _hand.Get();
  Engine::GameObject* hand = _handTransform.Get();
  if (!image || !hand) return;
  // Stops the tweens of the previous press or release first; otherwise a quick tap would leave two
  // tweens writing the same alpha and scale.
  _fade.Kill();
  _scale.Kill();
  _fade = Quarn::Animations::UiGraphicFade::Fade(*image, pressed ? 1.0f : 0.0f, _fadeDuration, false);
  _scale = pressed ? Engine::DoScale(hand->GetTransform(), _scaleTo, _scaleDuration)
                   : Engine::DoScale(hand->GetTransform(), _startScale, _scaleDuration);
}
