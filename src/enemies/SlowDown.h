#pragma once
// SlowDown: the data of a freeze effect on an enemy (a freeze colour, the renderer it would tint,
// a timer, the normal colour and the colour tween). Kept so that designer data loads; in this game
// FreezeSlow and BackToNormal do nothing. Frame-loop thread only.

#include "core/SmartScript.h"

#include "engine/core/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"

class SlowDown : public Quarn::Core::SmartScript {
public:
  Engine::Color freezeColor;
  Engine::Ref<Engine::MeshRenderer> meshRenderer;
  float timer = 0;
  Engine::Color normalColor;
  Engine::TweenHandle colorTween;

  void FreezeSlow() {}
  void BackToNormal() {}

  void VisitFields(Engine::FieldVisitor& v) override;
};
