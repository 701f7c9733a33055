#pragma once
// FillBarBase: the base of every progress bar. Drives the fill amount of a UI image (0 = empty,
// 1 = full) towards the target a subclass computes in Calculate().
//
// Every frame (Update): fill += (lastCount - fill) * clamp(frame time * _lerpSpeed, 0, 1), then
// lastCount = Calculate(). The bar thus eases towards the target of the previous frame (the first
// frame eases towards 0). Targets outside 0..1 reach the image unchanged; the image clamps what it
// draws. Without an image only the target is computed. Frame-loop thread only.

#include "core/SmartScript.h"

#include "engine/scene/Ref.h"
#include "engine/ui/UiImage.h"

namespace Quarn::UI {

class FillBarBase : public Core::SmartScript {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Update() override;
  // The target fill, normally 0..1.
  virtual float Calculate() = 0;

  Engine::UiImage* Image() const { return _image.Get(); }

  float lastCount = 0;

protected:
  Engine::Ref<Engine::UiImage> _image;
  float _lerpSpeed = 1;
};

} // namespace Quarn::UI
