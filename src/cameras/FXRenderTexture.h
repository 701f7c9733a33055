#pragma once
// The two ends of a UI particle effect of one FXRenderTextureType:
//   FXRenderTexture          on a raw UI image (Engine::RawImage) that shows the effect
//   FXRenderTextureParticle  on a particle object under an effect camera (FXCamera)
// The effect camera finds both on its first frame, switches them off and shows them for the
// type's lifetime on each play.

#include "cameras/FXRenderTextureType.h"

#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace Quarn::Cameras {

class FXRenderTexture : public Engine::Component {
public:
  FXTypeRef type;

  // The image the raw image on this object shows from now on (nothing without a raw image).
  void SetRenderTexture(std::shared_ptr<Engine::RenderTexture> texture);
  // An effect camera has given it its image already.
  bool HasRenderTexture() const;
  // Every effect image of the scene, active or not (one in a closed window too), in creation order.
  // Costs the number of effect images.
  static std::vector<FXRenderTexture*> AllIn(Engine::Scene& scene);

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
};

class FXRenderTextureParticle : public Engine::Component {
public:
  FXTypeRef type;

  void VisitFields(Engine::FieldVisitor& v) override;
};

} // namespace Quarn::Cameras
