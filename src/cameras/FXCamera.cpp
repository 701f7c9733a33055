/*
 * Plays particle effects on UI images by filming particle objects into a render texture. Start
 * collects images and particles by type and switches them off; PlayFX restarts one pair and
 * launches a HideAfter routine. The last play time kept per type decides which of several
 * overlapping routines does the hiding. The hub only picks the first camera that has the type.
 */
#include "cameras/FXCamera.h"

#include "utilities/QMath.h"

#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <stdexcept>

namespace Quarn::Cameras {
namespace {

// Off and on again: a particle effect restarts from its first frame.
void Restart(Engine::GameObject& object) {
  object.SetActive(false);
  object.SetActive(true);
}

} // namespace

void FXCamera::VisitFields(Engine::FieldVisitor&) {}

void FXCamera::Start() {
  Engine::Camera* camera = GetComponent<Engine::Camera>();
  _renderTexture = camera ? camera->TargetTexture() : nullptr;
  if (!_renderTexture)
    throw std::logic_error("FXCamera on '" + GetGameObject().Name() +
                           "': the camera on its object renders into no render texture (_renderTextureSize)");

  _particles.clear();
  _supportedTypes.clear();
  for (FXRenderTextureParticle* particle : GetComponentsInChildren<FXRenderTextureParticle>(true)) {
    _particles.emplace_back(particle);
    // Duplicates are kept: a type carried by two particles has two entries for PlayRandom to draw,
    // though PlayFX uses only the first live particle.
    _supportedTypes.push_back(particle->type);
    particle->GetGameObject().SetActive(false);
  }

  // Only the images of its own types: with several effect cameras each image is shown by the
  // camera that films its particles. Inactive ones too: an image in a window opened later.
  _textures.clear();
  // Must come after the particle loop, because HasType reads the _supportedTypes filled there.
  for (FXRenderTexture* texture : FXRenderTexture::AllIn(GetGameObject().GetScene())) {
    // An image another camera of the type took first stays with it.
    if (!HasType(texture->type) || texture->HasRenderTexture()) continue;
    _textures.emplace_back(texture);
    texture->SetRenderTexture(_renderTexture);
    texture->GetGameObject().SetActive(false);
  }
}

bool FXCamera::HasType(const FXTypeRef& type) const {
  // An unset type matches nothing; without the first test, its null pointer would equal that of a
  // particle whose type is unset.
  return type.Get() && std::any_of(_supportedTypes.begin(), _supportedTypes.end(),
                                   [&](const FXTypeRef& supported) { return supported.Get() == type.Get(); });
}

double FXCamera::LastTimeUsage(const FXTypeRef& type) const {
  const auto it = _lastTimeUsages.find(type.Get());
  return it == _lastTimeUsages.end() ? -1.0 : it->second;
}

void FXCamera::PlayFX(const FXTypeRef& type) {
  if (!HasType(type)) throw std::logic_error("FXCamera does not contain type: " + FXTypeName(type));
  const auto ofType = [&](const auto& list) -> Engine::GameObject* {
    for (const auto& ref : list)
      if (auto* component = ref.Get(); component && component->type.Get() == type.Get())
        return &component->GetGameObject();
    return nullptr;
  };
  Engine::GameObject* image = ofType(_textures);
  Engine::GameObject* particle = ofType(_particles);
  // HasType has passed, so a particle of the type existed at Start; this catches a type for which
  // this camera got no image, or an object destroyed since.
  if (!image || !particle) throw std::logic_error("Some objects of this fx type was not prepared!");

  Restart(*image);
  Restart(*particle);
  _lastTimeUsages[type.Get()] = Engine::Time::Now();
  // The routine outlives this call, so it gets Refs it can test for null and a shared pointer that
  // keeps the asset alive while it reads the lifetime.
  StartRoutine(
      HideAfter(type.Shared(), Engine::Ref<Engine::GameObject>(image), Engine::Ref<Engine::GameObject>(particle)));
}

Engine::Routine FXCamera::HideAfter(std::shared_ptr<const FXRenderTextureType> type,
                                    Engine::Ref<Engine::GameObject> image, Engine::Ref<Engine::GameObject> particle) {
  // With a lifetime of 1.2 and plays at 10.0 and 10.5, the first wait ends near 11.2, only 0.7
  // after the last play, and leaves both on; the second ends near 11.7 and hides them.
  co_await Engine::WaitSeconds{type->lifetime};
  // A later play of the same type keeps both on; its own wait switches them off.
  if (Engine::Time::Now() - _lastTimeUsages[type.get()] < type->lifetime) co_return;
  if (Engine::GameObject* object = image.Get()) object->SetActive(false);
  if (Engine::GameObject* object = particle.Get()) object->SetActive(false);
}

void FXCamera::PlayRandom() {
  if (_supportedTypes.empty()) return;
  // Three types give a draw from 0 to 2; the empty case has to return first, or last would be -1.
  const int last = static_cast<int>(_supportedTypes.size()) - 1;
  PlayFX(_supportedTypes[static_cast<std::size_t>(Utilities::QMath::Random(0, last))]);
}

void FXCameraHub::VisitFields(Engine::FieldVisitor&) {}

// The list is rebuilt on each enable, so a camera added later stays unknown until the hub is
// enabled again.
void FXCameraHub::OnEnable() {
  _cameras.clear();
  for (FXCamera* camera : GetGameObject().GetScene().FindAll<FXCamera>()) _cameras.emplace_back(camera);
}

// A camera whose Start has not run supports no type yet, so a play before then ends in the throw.
void FXCameraHub::PlayFX(const FXTypeRef& type) {
  for (const Engine::Ref<FXCamera>& ref : _cameras)
    if (FXCamera* camera = ref.Get(); camera && camera->HasType(type)) return camera->PlayFX(type);
  throw std::logic_error("There is no camera which supports type: " + FXTypeName(type));
}

} // namespace Quarn::Cameras
