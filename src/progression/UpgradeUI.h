#pragma once
// UpgradeUI: the level-up panel. Hidden from creation (HideUI) until the upgrade handle shows it.
//
// ShowUI(crates): the crate counter reads "<crates>\nBullets"; the canvas group turns opaque,
// blocks the pointer and takes presses; the engine's time scale goes to 0, so everything on
// scaled time (movement, physics, scaled tweens and waits) stands still. The card `panel` pops in
// over PopSeconds of real time.
// HideUI(): the group stops blocking and taking presses and the time scale goes back to 1 at
// once; its alpha fades to 0 over FadeSeconds of real time, so the press punch is still seen.
//
// While shown, every frame (Update, on real time): each button is interactive only while the
// scene's store covers its price, and the keys 1 to 4 press the buttons in panel order, as a
// click on them does. Frame-loop thread only.

#include "progression/UpgradeButtonUI.h"

#include "core/SmartScript.h"

#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiText.h"

#include <vector>

class UpgradeUI : public Quarn::Core::SmartScript {
public:
  static constexpr float PopSeconds = 0.3f;
  static constexpr float FadeSeconds = 0.25f;
  static constexpr float PopFrom = 0.8f;

  Engine::Ref<Engine::CanvasGroup> canvasGroup; // taken from the own object when not set
  Engine::Ref<Engine::UiText> bulletsCounter;
  std::vector<Engine::Ref<UpgradeButtonUI>> buttons;
  Engine::Ref<Engine::GameObject> panel; // the card that pops in; optional

  const std::vector<Engine::Ref<UpgradeButtonUI>>& GetButtons() const { return buttons; }
  bool IsShown() const { return _shown; }

  void ShowUI(int crates);
  void HideUI();
  // Presses button `index` (0 first) as a click does; nothing while hidden or out of range.
  void PressButton(int index);

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

private:
  void SetPanelScale(float scale);

  bool _shown = false;
  float _popTime = PopSeconds; // real seconds since the panel opened, up to PopSeconds
  float _fadeLeft = 0;         // real seconds of fade-out left
};
