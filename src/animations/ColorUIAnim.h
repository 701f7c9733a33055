#pragma once
// ColorUIAnim: tints or fades UI graphics while its button is held (or hovered).
//   Positive  for each graphic k, over `duration`: with isAlphaOnly its alpha to to.a (relative:
//             its recorded alpha + to.a); otherwise its colour to `to` (relative: its recorded
//             colour + `to`, per channel)
//   Negative  each graphic back to its recorded colour (only its recorded alpha with isAlphaOnly)
// When created it fills an empty targetGraphics with the UI graphics of its object and its active
// children, then records their colours in originalColors, in the same order. Graphics destroyed
// since are skipped; a graphic without a recorded colour (added later) is left alone.

#include "animations/UIAnim.h"

#include "engine/core/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiGraphic.h"

#include <vector>

namespace Quarn::Animations {

class ColorUIAnim : public UIAnim {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Positive() override;
  void Negative() override;

  Engine::Color to{0, 0, 0, 0.7f};
  bool isAlphaOnly = false;
  bool isRelative = false;
  std::vector<Engine::Ref<Engine::UiGraphic>> targetGraphics;
  std::vector<Engine::Color> originalColors;

private:
  void TweenTo(Engine::UiGraphic& graphic, const Engine::Color& end, bool alphaOnly);
};

} // namespace Quarn::Animations
