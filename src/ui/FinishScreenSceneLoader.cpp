/*
 * Turns a button click, or a release on the screen, into a scene or level load. The finish-screen
 * loaders share a one-shot OnClick that plays a sound and then calls the subclass's LoadScene,
 * while the two level buttons override OnClick directly and have no such guard. A load is skipped
 * when the loader, or the database for the recent level, is absent.
 */
#include "ui/FinishScreenSceneLoader.h"

#include "persistence/GameProgressionDatabase.h"
#include "persistence/SceneLoader.h"
#include "ui/ClaimRewardOnClick.h"
#include "utilities/QInput.h"

#include "core/CommonGameplayFacade.h"
#include "core/LazySugar.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/FieldVisitor.h"

namespace Quarn {

void FinishScreenSceneLoader::VisitFields(Engine::FieldVisitor& v) {
  QButtonListener::VisitFields(v);
  v.Field("_isButton", _isButton);
}

void FinishScreenSceneLoader::OnEnable() {
  // Without a button, QButtonListener's own enabling is bypassed and Update supplies the clicks
  // instead.
  if (_isButton)
    QButtonListener::OnEnable();
  else
    Core::SmartScript::OnEnable();
}

void FinishScreenSceneLoader::Update() {
  if (!_isButton && Utilities::QInput::IsMouseReleased()) OnClick();
}

void FinishScreenSceneLoader::OnClick() {
  if (Was) return;
  // Set before the load starts, so further clicks are ignored; the claim branch below takes it
  // back.
  Was = true;
  ClaimRewardOnClick* claim = Find<ClaimRewardOnClick>();
  if (claim && claim->IsClaimed && !_isClaimClickMissed) {
    // The release of the press that claimed: the next one continues.
    Was = false;
    _isClaimClickMissed = true;
    return;
  }
  if (auto* audio = Get<Engine::AudioSource>()) audio->Play();
  LoadScene();
}

void GoNextLevelOnClick::LoadScene() {
  if (Core::SceneLoader* loader = Core::CommonGameplayFacade::_sceneLoader()) loader->ReloadCurrentScene();
}

void ReloadCurrentLevelOnClick::LoadScene() {
  // Searched on the first click and then kept; an empty reference leads to a new search.
  if (!_sceneLoader.Get())
    _sceneLoader = Engine::Ref<Core::SceneLoader>(Core::LazySugar::FindLazy<Core::SceneLoader>());
  if (Core::SceneLoader* loader = _sceneLoader.Get()) loader->ReloadCurrentScene();
}

void GoRecentLevelOnClick::OnClick() {
  auto* db = Core::CommonGameplayFacade::_db();
  Core::SceneLoader* loader = Core::CommonGameplayFacade::_sceneLoader();
  if (db && loader) loader->LoadLevel(db->LastSceneNumber.Value());
}

void LoadLevelOnClick::VisitFields(Engine::FieldVisitor& v) {
  QButtonListener::VisitFields(v);
  v.Field("levelNumber", levelNumber);
}

void LoadLevelOnClick::OnClick() {
  if (Core::SceneLoader* loader = Core::CommonGameplayFacade::_sceneLoader()) loader->LoadLevel(levelNumber);
}

} // namespace Quarn
