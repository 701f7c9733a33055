#pragma once
// LabelBase: writes a computed text into a UI text on a schedule. A redraw sets the text to
// _preText followed by GetText().
//   first frame (Start)    redraw once
//   UpdateRate() > 0       redraw again every UpdateRate() seconds of scaled time, the first time
//                          StartRate() seconds after the first frame
//   UpdateRate() < 0       redraw every frame
//   UpdateRate() == 0      only the first frame's redraw
// The repeating schedule keeps the absolute scaled time of its next redraw and is checked in
// Update, so it pauses while the component is disabled. Without a text nothing is drawn.

#include "core/SmartScript.h"

#include "engine/scene/Ref.h"
#include "engine/ui/UiText.h"

#include <string>

namespace Quarn::UI {

class LabelBase : public Core::SmartScript {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  virtual float UpdateRate() const { return -1; }
  virtual float StartRate() const { return 0; }
  // The text after the prefix.
  virtual std::string GetText() = 0;

  void Redraw();
  Engine::UiText* Label() const { return _label.Get(); }

protected:
  Engine::Ref<Engine::UiText> _label;
  std::string _preText;

private:
  double _nextRedraw = 0;
};

// Frames per second: 1 / the last frame's real duration, rounded half to even; four times a second.
class FPSLabel : public LabelBase {
public:
  float UpdateRate() const override { return 0.25f; }
  std::string GetText() override;
};

// The number of the level being played: the progression database's passed levels + 1. It redraws
// 0.1 s after its first frame and then only every 999 s, so it does not follow a change of passed
// levels during the level.
class LevelLabel : public LabelBase {
public:
  float UpdateRate() const override { return 999; }
  float StartRate() const override { return 0.1f; }
  std::string GetText() override;
};

} // namespace Quarn::UI
