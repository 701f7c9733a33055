#pragma once
// CameraBrain: sits on the real camera (the object with the render Camera) and shows the scene's
// live virtual camera through it.
//
// Once a frame, in the late update after every component has moved (driven by the
// CameraSystem), the brain takes the live virtual camera (highest priority, ties to the most
// recently enabled; see VirtualCamera), updates it and writes its pose onto this object's
// transform and its lens onto the Camera here (when there is one). When the live camera changes
// it blends from what it showed to the new one over `defaultBlendTime` seconds, eased by
// `defaultBlendEase`; a blend time of 0 cuts at once, and so does the first camera it ever
// shows. The camera being left keeps moving during the blend, unless it has been disabled or
// destroyed: then the blend starts from its last pose. A change during a blend blends on from
// the pose shown at that moment. With no live camera the brain leaves its camera where it is.
//
// Time runs scaled (stopping with the time scale) unless `ignoreTimeScale` is set.
// `aspect` (width / height of the view) is what the framing uses to fit target groups.

#include "engine/cameras/CameraState.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace Engine {

class VirtualCamera;

class CameraBrain : public Component {
public:
  float defaultBlendTime = 2;
  Ease defaultBlendEase = Ease::InOutSine;
  bool ignoreTimeScale = false;
  float aspect = 540.0f / 960.0f;

  // Fired in the late update when the live camera changes, after the new pose has been written:
  // (incoming, outgoing); either may be null (no camera any more / the first camera). The
  // pointers are valid only during the call.
  Event<VirtualCamera*, VirtualCamera*> LiveCameraChanged;

  // The virtual camera shown (the one blended to, during a blend), or null.
  VirtualCamera* ActiveVirtualCamera() const;
  bool IsBlending() const { return _blending; }
  // How far the current blend has come, eased (0 shows the old pose, 1 the new one); 1 when not
  // blending.
  float BlendWeight() const { return _blending ? _blendWeight : 1.0f; }
  // What was written onto the camera in the last update.
  const CameraState& CurrentState() const { return _current; }
  bool HasShownACamera() const { return _hasState; }

  // One frame of the brain; called by the rig once a frame (CameraRegistry::UpdateRig).
  void UpdateBrain();

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& visitor) override;

private:
  void Write(const CameraState& state);

  Ref<VirtualCamera> _active;
  Ref<VirtualCamera> _blendFrom; // empty when blending from a frozen pose
  CameraState _blendFromState;
  CameraState _current;
  float _blendElapsed = 0;
  float _blendDuration = 0;
  float _blendWeight = 1;
  bool _blending = false;
  bool _hasState = false;
};

} // namespace Engine
