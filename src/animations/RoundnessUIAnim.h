#pragma once
// RoundnessUIAnim: changes the corner radius of rounded-rectangle images while its button is held
// (or hovered). Positive animates every target's radius to `to`, Negative to originalRadius.x:
// for each target a number goes from its current first corner radius to the end over `duration`,
// and every update sets all four corners to it.
// When created it fills an empty `targets` with the rounded images of its object and its active
// children, and records the four radii of the first target in originalRadius (so Negative returns
// every target to the first target's first radius).

#include "animations/UIAnim.h"

#include "engine/scene/Ref.h"
#include "engine/ui/RoundedImage.h"

#include <glm/vec4.hpp>

#include <vector>

namespace Quarn::Animations {

class RoundnessUIAnim : public UIAnim {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Positive() override;
  void Negative() override;

  float to = 12;
  std::vector<Engine::Ref<Engine::RoundedImage>> targets;
  glm::vec4 originalRadius{0};

private:
  void Animate(float end);
};

} // namespace Quarn::Animations
