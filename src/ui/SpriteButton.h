#pragma once
// SpriteButton: a two-layer button whose face (`foreground`) drops onto its base (`background`)
// while pressed. When enabled it records the face's anchored position as `releasePosition` and
// the base's as `pressPosition`, finds the text's rectangle, and adds SetPressed to PointerDown
// and SetReleased to PointerUp; when disabled it removes both.
//   SetPressed   face and text to the press position, base object deactivated
//   SetReleased  face and text back to the release position, base object active again
// Face and base are meant to be siblings (hiding the base must not hide the face).

#include "ui/QButton.h"

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"

#include <glm/vec3.hpp>

namespace Quarn::UI {

class SpriteButton : public QButton {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  void SetPressed();
  void SetReleased();

  Engine::Ref<Engine::RectTransform> foreground;
  Engine::Ref<Engine::RectTransform> background;
  Engine::Ref<Engine::UiText> text;
  glm::vec3 releasePosition{0};
  glm::vec3 pressPosition{0};
  Engine::Ref<Engine::RectTransform> textRect;

private:
  void MoveTo(const glm::vec3& position, bool showBackground);

  Engine::Subscription _down;
  Engine::Subscription _up;
};

} // namespace Quarn::UI
