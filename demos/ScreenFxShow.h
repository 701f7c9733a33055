#pragma once
// The `screenfx` scene's show: at set moments of game time it plays an effect-camera burst on the
// UI, flashes the vignette and shakes the camera, naming the effect on a label. It writes into the
// run summary after every frame:
//   "fxPlays", "vignetteFlashes", "shakes"  how many of each have been played
//   "noiseAmplitude"                         the shaker's noise amplitude gain now
// Frame-loop thread only.

#include "cameras/CameraShaker.h"
#include "cameras/FXCamera.h"
#include "cameras/ScreenEffects.h"

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiText.h"

class ScreenFxShow : public Engine::Component {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Update() override;

private:
  void Label(const char* text);

  float _fxAt = 1;
  float _vignetteAt = 3;
  float _vignetteDuration = 0.25f;
  float _shakeAt = 4.5f;
  Quarn::Cameras::FXTypeRef _fxType;
  Quarn::Cameras::ShakeProfileRef _shake;
  Engine::Ref<Quarn::Cameras::FXCameraHub> _hub;
  Engine::Ref<Quarn::Cameras::Vignette> _vignette;
  Engine::Ref<Quarn::Cameras::CameraShaker> _shaker;
  Engine::Ref<Engine::UiText> _label;

  int _fxPlays = 0;
  int _flashes = 0;
  int _shakes = 0;
};

void RegisterScreenFxShowTypes();
