/*
 * Follows the scene's live virtual camera, blends when the choice changes, and writes the
 * resulting view to this object's transform and its Camera, if it has one. A switch sets up the
 * blend, and the same update then evaluates it. The last written state is kept so that a new blend
 * can start from what was shown. LiveCameraChanged is raised last, after any new view has been
 * written.
 */
#include "engine/cameras/CameraBrain.h"

#include "engine/cameras/CameraRegistry.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Time.h"

#include <string>
#include <vector>

namespace Engine {

namespace {

// Eases are written by name in data files ("InOutSine"); `Custom` needs a curve, so a brain
// offers only the named ones.
std::span<const EnumEntry> BlendEaseEntries() {
  // The entries take their text from these strings and the returned span views the entries, so
  // both are static and outlive the call.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> result;
    for (int i = 0; i < int(Ease::Custom); ++i) result.emplace_back(EaseName(Ease(i)));
    return result;
  }();
  static const std::vector<EnumEntry> entries = [] {
    std::vector<EnumEntry> result;
    for (std::size_t i = 0; i < names.size(); ++i) result.push_back({int(i), names[i].c_str()});
    return result;
  }();
  return entries;
}

} // namespace

VirtualCamera* CameraBrain::ActiveVirtualCamera() const { return _active.Get(); }

void CameraBrain::UpdateBrain() {
  const float deltaTime = ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  const auto* registry = GetScene().FindService<CameraRegistry>();
  VirtualCamera* live = registry ? registry->Live() : nullptr;
  VirtualCamera* previous = _active.Get();
  // A shown camera that was destroyed counts as a change too (to no camera, or to the next).
  const bool changed = live != previous || (!live && _active.WasSet());

  if (changed) {
    if (live) {
      // Switching back to the camera being blended from: the blend has been updating it while it
      // was enabled, so it carries on without a snap.
      const bool wasMoving = _blending && _blendFrom.Get() == live;
      if (!wasMoving) live->SnapNextUpdate();
      // The first view ever shown has nothing to blend from. Requiring a positive time also keeps
      // the division by _blendDuration below valid.
      if (_hasState && defaultBlendTime > 0) {
        // A running blend shows a mix that no single camera holds, and a disabled or destroyed one
        // is no longer updated, so these cases start from a frozen state. Otherwise the outgoing
        // camera keeps moving during the blend.
        if (_blending || !previous || !previous->IsActiveAndEnabled()) {
          // Blend on from exactly what was on screen.
          _blendFrom.Reset();
          _blendFromState = _current;
        } else {
          _blendFrom = Ref<VirtualCamera>(previous);
          _blendFromState = previous->State();
        }
        _blending = true;
        _blendElapsed = 0;
        _blendDuration = defaultBlendTime;
        _blendWeight = 0;
      } else {
        _blending = false;
        _blendFrom.Reset();
      }
      _active = Ref<VirtualCamera>(live);
    } else {
      // Nothing is written without a live camera, so the last view stays, and _hasState lets the
      // next camera blend from it.
      _blending = false;
      _blendFrom.Reset();
      _active.Reset();
    }
  }

  if (live) {
    live->UpdateState(deltaTime, aspect);
    CameraState shown = live->State();
    if (_blending) {
      // If the outgoing camera is disabled or destroyed mid-blend, its last state remains the
      // starting point.
      if (VirtualCamera* from = _blendFrom.Get(); from && from->IsActiveAndEnabled()) {
        from->UpdateState(deltaTime, aspect);
        _blendFromState = from->State();
      }
      // The switching update stays at progress 0. With a 1 s blend and 0.25 s frames, progress
      // runs 0, 0.25, 0.5, 0.75 and ends the blend on the fifth update.
      if (!changed) _blendElapsed += deltaTime;
      const float progress = glm::clamp(_blendElapsed / _blendDuration, 0.0f, 1.0f);
      _blendWeight = EaseValue(defaultBlendEase, progress);
      if (progress >= 1.0f) {
        _blending = false;
        _blendFrom.Reset();
      } else {
        shown = BlendStates(_blendFromState, shown, _blendWeight);
      }
    }
    Write(shown);
  }

  if (changed)
    InvokeGuarded(
        LiveCameraChanged, "LiveCameraChanged", [this] { return ClassName(); }, live, previous);
}

void CameraBrain::Write(const CameraState& state) {
  GetTransform().SetPositionAndRotation(state.position, state.rotation);
  if (auto* camera = GetComponent<Camera>()) {
    camera->fieldOfView = state.lens.fieldOfView;
    camera->nearPlane = state.lens.nearPlane;
    camera->farPlane = state.lens.farPlane;
  }
  _current = state;
  _hasState = true;
}

void CameraBrain::OnEnable() { GetScene().Service<CameraRegistry>().Add(*this); }

void CameraBrain::OnDisable() {
  if (auto* registry = GetScene().FindService<CameraRegistry>()) registry->Remove(*this);
}

void CameraBrain::VisitFields(FieldVisitor& visitor) {
  visitor.Field("_defaultBlendTime", defaultBlendTime);
  int ease = int(defaultBlendEase);
  visitor.Enum("_defaultBlendEase", ease, BlendEaseEntries());
  defaultBlendEase = Ease(ease);
  visitor.Field("_ignoreTimeScale", ignoreTimeScale);
  visitor.Field("_aspect", aspect);
}

} // namespace Engine
