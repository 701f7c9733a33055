#pragma once
// Effect cameras: particle effects shown on the UI.
//
// FXCamera sits on a camera that renders into a render texture of its own (Engine::Camera with
// "_renderTextureSize", filming only the layer its particles live on). On its first frame it
//   1. takes the FXRenderTextureParticle components of its children (inactive ones too) and
//      switches each off; `_supportedTypes` are their types in child order;
//   2. takes the scene's FXRenderTexture images of those types (inactive ones too: an image in a
//      window opened later), gives each the camera's render texture and switches it off.
// PlayFX(type) switches the first image and the first particle object of the type off
// and on again (restarting the effect) and, after the type's lifetime of scaled time, off, unless a later play of the
// same type happened meanwhile. It returns at once; the wait is a routine of the camera. Misuse fails with the exact
// texts
//   "FXCamera does not contain type: <name>", "Some objects of this fx type was not prepared!".
//
// FXCameraHub finds every FXCamera of the scene when enabled; PlayFX(type) plays on the first one
// that has the type, or fails with "There is no camera which supports type: <name>".
// Frame-loop thread only.

#include "cameras/FXRenderTexture.h"
#include "cameras/FXRenderTextureType.h"

#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <map>
#include <memory>
#include <vector>

namespace Quarn::Cameras {

class FXCamera : public Engine::Component {
public:
  bool HasType(const FXTypeRef& type) const;
  void PlayFX(const FXTypeRef& type);
  // PlayFX with one of the supported types, drawn at random (the editor's "Play random").
  void PlayRandom();

  const std::vector<FXTypeRef>& SupportedTypes() const { return _supportedTypes; }
  // The scaled time of the type's last play, or a negative number before the first.
  double LastTimeUsage(const FXTypeRef& type) const;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;

private:
  Engine::Routine HideAfter(std::shared_ptr<const FXRenderTextureType> type, Engine::Ref<Engine::GameObject> image,
                            Engine::Ref<Engine::GameObject> particle);

  std::shared_ptr<Engine::RenderTexture> _renderTexture;
  std::vector<Engine::Ref<FXRenderTexture>> _textures;
  std::vector<Engine::Ref<FXRenderTextureParticle>> _particles;
  std::map<const FXRenderTextureType*, double> _lastTimeUsages;
  std::vector<FXTypeRef> _supportedTypes;
};

class FXCameraHub : public Engine::Component {
public:
  // Also an action of event lists: "FXCameraHub.PlayFX" with the type's asset path as argument
  // ("assets/fx/coin_burst.json"), loaded when the list is bound. Its target is the hub's object,
  // or any object of a template: without a hub there, the call plays on the scene's first hub.
  void PlayFX(const FXTypeRef& type);

  const std::vector<Engine::Ref<FXCamera>>& Cameras() const { return _cameras; }

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnEnable() override;

private:
  std::vector<Engine::Ref<FXCamera>> _cameras;
};

} // namespace Quarn::Cameras
