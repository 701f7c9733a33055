#pragma once
// The finish windows' continue buttons. Every one of them reloads the gameplay scene; the level
// switcher decides whether that is the next level (after a win) or the same one (after a loss).
//
// FinishScreenSceneLoader: with `_isButton` its QButton's click runs OnClick; without, any
// release of a press anywhere on the screen does (QInput::IsMouseReleased, in Update). OnClick
// acts once (`Was`): when the scene's ClaimRewardOnClick has started its claim and no release has
// been skipped yet, this release is the end of the press that claimed, so it is skipped (`Was`
// cleared, `_isClaimClickMissed` set) and the next one continues. Otherwise the AudioSource on its
// object plays, when it has one, and LoadScene runs.
//   GoNextLevelOnClick          reloads the current scene through the shared scene loader
//   ReloadCurrentLevelOnClick   the same, through the loader it looked up first (the retry)
// GoRecentLevelOnClick loads the level of the saved LastSceneNumber; LoadLevelOnClick loads
// `levelNumber` (SceneLoader::LoadLevel). Frame-loop thread only.

#include "ui/QButtonListener.h"

#include "engine/scene/Ref.h"

namespace Quarn::Core {
class SceneLoader;
}

namespace Quarn {

class FinishScreenSceneLoader : public UI::QButtonListener {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Update() override;
  void OnClick() override;
  virtual void LoadScene() = 0;

  bool Was = false;

protected:
  bool _isButton = true;
  bool _isClaimClickMissed = false;
};

class GoNextLevelOnClick : public FinishScreenSceneLoader {
public:
  void LoadScene() override;
};

class ReloadCurrentLevelOnClick : public FinishScreenSceneLoader {
public:
  void LoadScene() override;

private:
  Engine::Ref<Core::SceneLoader> _sceneLoader;
};

class GoRecentLevelOnClick : public UI::QButtonListener {
public:
  void OnClick() override;
};

class LoadLevelOnClick : public UI::QButtonListener {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void OnClick() override;

  int levelNumber = 1;
};

} // namespace Quarn
