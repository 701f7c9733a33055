/*
 * Runs three one-shot effects off the game clock and reports their counts and the current shake
 * noise. Update tests the three moments independently, so a long frame that passes several of them
 * plays them together, and the label keeps the text of the last.
 */
#include "demos/ScreenFxShow.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RunReport.h"
#include "engine/scene/Time.h"

void ScreenFxShow::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_fxAt", _fxAt);
  v.Field("_vignetteAt", _vignetteAt);
  v.Field("_vignetteDuration", _vignetteDuration);
  v.Field("_shakeAt", _shakeAt);
  v.Field("_fxType", _fxType);
  v.Field("_shake", _shake);
  v.Field("_hub", _hub);
  v.Field("_vignette", _vignette);
  v.Field("_shaker", _shaker);
  v.Field("_label", _label);
}

void ScreenFxShow::Label(const char* text) {
  if (Engine::UiText* label = _label.Get()) label->text = text;
}

void ScreenFxShow::Update() {
  const double now = Engine::Time::Now();
  // The count doubles as a latch: it rises even when the reference is empty, so the step runs once
  // and is not retried.
  if (_fxPlays == 0 && now >= _fxAt) {
    if (Quarn::Cameras::FXCameraHub* hub = _hub.Get()) hub->PlayFX(_fxType);
    Label("Effect camera: reward burst");
    ++_fxPlays;
  }
  if (_flashes == 0 && now >= _vignetteAt) {
    if (Quarn::Cameras::Vignette* vignette = _vignette.Get()) vignette->Play(_vignetteDuration);
    Label("Vignette flash");
    ++_flashes;
  }
  if (_shakes == 0 && now >= _shakeAt) {
    if (Quarn::Cameras::CameraShaker* shaker = _shaker.Get()) shaker->Shake(_shake);
    Label("Camera shake");
    ++_shakes;
  }
  Engine::RunReport::Set("fxPlays", static_cast<double>(_fxPlays));
  Engine::RunReport::Set("vignetteFlashes", static_cast<double>(_flashes));
  Engine::RunReport::Set("shakes", static_cast<double>(_shakes));
  const Quarn::Cameras::CameraShaker* shaker = _shaker.Get();
  // Without a shaker or its noise, 0 is reported, so the key is present either way.
  const Engine::CameraNoise* noise = shaker ? shaker->Noise() : nullptr;
  Engine::RunReport::Set("noiseAmplitude", noise ? static_cast<double>(noise->amplitudeGain) : 0.0);
}

void RegisterScreenFxShowTypes() { Engine::ComponentRegistry::Add<ScreenFxShow>("ScreenFxShow"); }
