#pragma once
// MenuUIButton: one boost button of the start menu: the UI button, its price and its level text.
// While enabled, a press also punches the button's scale (0.2 relative over 0.4 s, one swing, on
// real time: the start menu runs over a paused game); disabling drops that press action again.
// Frame-loop thread only.

#include "ui/QButton.h"

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UiText.h"

class MenuUIButton : public Quarn::Core::SmartScript {
public:
  static constexpr float PunchScale = 0.2f;
  static constexpr float PunchSeconds = 0.4f;

  Engine::Ref<Quarn::UI::QButton> button; // the button on this object when not set
  Engine::Ref<Engine::UiText> priceText;
  Engine::Ref<Engine::UiText> levelText;

  Quarn::UI::QButton* Button() const { return button.Get(); }
  Engine::UiText* PriceText() const { return priceText.Get(); }
  Engine::UiText* LevelText() const { return levelText.Get(); }

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void Punch();

  Engine::Subscription _press;
  Engine::TweenHandle _punch;
};
