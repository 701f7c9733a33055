/*
 * Gives a button a pressed look by moving its face and text between two positions and hiding its
 * base. OnEnable samples the positions, then listens to the button's own PointerDown and
 * PointerUp, so a press ignored while not interactive moves nothing. Both listeners end in MoveTo,
 * which skips missing parts.
 */
#include "ui/SpriteButton.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn::UI {

void SpriteButton::VisitFields(Engine::FieldVisitor& v) {
  QButton::VisitFields(v);
  v.Field("foreground", foreground);
  v.Field("background", background);
  v.Field("text", text);
}

void SpriteButton::OnEnable() {
  QButton::OnEnable();
  if (auto* face = foreground.Get()) releasePosition = glm::vec3(face->anchoredPosition, 0);
  if (auto* base = background.Get()) pressPosition = glm::vec3(base->anchoredPosition, 0);
  // Cleared first, so a text that has gone since the last enable leaves no old rectangle for
  // MoveTo.
  textRect = nullptr;
  if (auto* label = text.Get())
    textRect = Engine::Ref<Engine::RectTransform>(label->GetComponent<Engine::RectTransform>());
  Engine::Ref<SpriteButton> self(this);
  _down = PointerDown.AddListener([self] {
    if (auto* button = self.Get()) button->SetPressed();
  });
  _up = PointerUp.AddListener([self] {
    if (auto* button = self.Get()) button->SetReleased();
  });
}

void SpriteButton::OnDisable() {
  PointerDown.RemoveListener(_down);
  PointerUp.RemoveListener(_up);
  _down = _up = {};
  QButton::OnDisable();
}

void SpriteButton::SetPressed() { MoveTo(pressPosition, false); }

void SpriteButton::SetReleased() { MoveTo(releasePosition, true); }

void SpriteButton::MoveTo(const glm::vec3& position, bool showBackground) {
  if (auto* face = foreground.Get()) face->anchoredPosition = glm::vec2(position);
  // The text takes the face's coordinates outright, not an equal shift: with the face released at
  // y 8, a text authored at y 10 ends at 8.
  if (auto* rect = textRect.Get()) rect->anchoredPosition = glm::vec2(position);
  if (auto* base = background.Get()) base->GetGameObject().SetActive(showBackground);
}

} // namespace Quarn::UI
