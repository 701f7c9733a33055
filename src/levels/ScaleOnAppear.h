#pragma once
// ScaleOnAppear: grows its object into view. When enabled the object's scale becomes 0 at once
// and grows to `endScale` (uniform) in `scaleDuration` seconds of game time, linearly; when
// disabled that tween is rewound to its start and stopped. Frame-loop thread only.

#include "core/SmartScript.h"

#include "engine/tween/TweenHandle.h"

class ScaleOnAppear : public Quarn::Core::SmartScript {
public:
  float endScale = 1;
  float scaleDuration = 1;
  Engine::TweenHandle scaleTween;

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
};
