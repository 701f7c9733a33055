#pragma once
// Animator: plays AnimationClips on the joints of an articulated figure below its object.
//
// Joints are the descendants named as in Joints.h (found on Awake, and again on the first frame
// that finds none bound, so a figure built after the Animator is picked up). Each joint's local
// rotation and position when first found is its bind pose; clips rotate joints relative to it.
// A joint object destroyed later is skipped (the handle reads absent); Rebind finds new ones.
//
// Layers: layer 0 is the base (full body unless given a mask); further layers (up to kMaxLayers)
// pose the joints of their mask over the layers below, by their weight. Joints outside a layer's
// mask keep what the lower layers gave them. A stopped layer poses nothing; when layer 0 stops,
// its last pose is held under the other layers.
//
// Fades: CrossFade blends from what the layer showed to the new clip over a fixed number of
// seconds; CrossFadeNormalized gives the fade as a fraction of the clip the layer was playing (of
// the new clip when nothing played). A fade on a layer that played nothing fades the layer in.
// Playing or cross-fading to the clip a layer already plays continues it; give a normalised time
// to restart. Fades and clip time run in the animator's time: the frame's scaled delta (real
// delta with updateUnscaled) times Speed(); clip time also times the layer's state speed.
//
// Frame phase: poses are advanced and written to the joint transforms in LateUpdate, before other
// components' LateUpdate (execution order -500), so they read this frame's pose. A time scale of
// 0 freezes them. Play/CrossFade/SetTrigger may be called from any phase; they take effect in the
// next pose. Events named in clips are raised from LateUpdate after the pose is written
// (EventFired; handlers may play clips).
//
// Controller: with an AnimatorController set, its state graph drives the controller's layer:
// it enters the default state, and each frame checks the any-state transitions, then those of
// the current state, before time advances; the first whose conditions (and exit time) hold fires
// and cross-fades. Parameters are set by name; an unknown name logs an error once per name.

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AvatarMask.h"
#include "engine/core/Event.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Component.h"

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine {

class FieldVisitor;

// A layer as set up in data: "_layers": [ { "mask": "animations/masks/UpperBody.json", "weight": 1 } ]
// (element i configures layer i; no mask means full body).
struct AnimatorLayerSettings {
  AssetRef<AvatarMask> mask;
  float weight = 1;
  void VisitFields(FieldVisitor& v);
};

struct AnimationEventInfo {
  std::string name;     // as named in the clip
  std::string clipName; // the clip that raised it
  int layer = 0;
};

class Animator : public Component {
public:
  using ClipPtr = std::shared_ptr<const AnimationClip>;
  static constexpr int kMaxLayers = 8;
  // Default normalised time of Play: continue the clip if the layer already plays it, else start at 0.
  static constexpr float kContinue = std::numeric_limits<float>::quiet_NaN();

  Animator();
  ~Animator() override;

  int ExecutionOrder() const override { return -500; }
  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // Plays at once (no fade). A null clip logs an error and changes nothing.
  void Play(const ClipPtr& clip, int layer = 0, float normalizedTime = kContinue);
  void Play(const AssetRef<AnimationClip>& clip, int layer = 0, float normalizedTime = kContinue) {
    Play(clip.Shared(), layer, normalizedTime);
  }
  void CrossFade(const ClipPtr& clip, float fadeSeconds, int layer = 0, float normalizedTime = kContinue);
  void CrossFade(const AssetRef<AnimationClip>& clip, float fadeSeconds, int layer = 0,
                 float normalizedTime = kContinue) {
    CrossFade(clip.Shared(), fadeSeconds, layer, normalizedTime);
  }
  void CrossFadeNormalized(const ClipPtr& clip, float fadeFraction, int layer = 0, float normalizedTime = kContinue);
  void CrossFadeNormalized(const AssetRef<AnimationClip>& clip, float fadeFraction, int layer = 0,
                           float normalizedTime = kContinue) {
    CrossFadeNormalized(clip.Shared(), fadeFraction, layer, normalizedTime);
  }
  // The layer's current clip from time 0 (a fade in progress keeps fading).
  void Restart(int layer = 0);
  void Stop(int layer = 0);
  void StopAll();

  // Queries; a layer that plays nothing reads as no clip, time 0, not playing, weight 0.
  const AnimationClip* CurrentClip(int layer = 0) const;
  std::string CurrentClipName(int layer = 0) const;
  // Seconds since the current clip started (times its state speed), not wrapped.
  double Time(int layer = 0) const;
  // Time / length: for looping clips the whole part counts the loops done.
  double NormalizedTime(int layer = 0) const;
  // A clip is playing: looping, or not yet at its end.
  bool IsPlaying(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  // How much of the layer's output is its current clip (rises over a fade), times the layer's own
  // fade-in; the clip it fades from has the rest.
  float CurrentWeight(int layer = 0) const;
  int LayerCount() const { return static_cast<int>(_layers.size()); }

  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }
  // Speed of the clip now playing on a layer (reset to 1, or the state's speed, by each play).
  float StateSpeed(int layer = 0) const;
  void SetStateSpeed(int layer, float speed);
  float LayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);
  const AvatarMask& GetLayerMask(int layer) const;
  void SetLayerMask(int layer, const AvatarMask& mask);
  bool ApplyRootMotion() const { return _applyRootMotion; }
  // With root motion on, the horizontal part of layer 0's root keys moves this object (in its
  // own axes) and only the height goes to the hips; off, the whole offset goes to the hips.
  void SetApplyRootMotion(bool on) { _applyRootMotion = on; }
  bool UpdateUnscaled() const { return _updateUnscaled; }
  void SetUpdateUnscaled(bool on) { _updateUnscaled = on; }

  // Controller. Setting one resets the parameters to its defaults and enters its default state.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return _controller.Get(); }
  // Name of the controller's current state ("" without a controller).
  std::string CurrentStateName() const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;

  // Finds the joints again (keeping the bind pose of joints already known).
  void Rebind();
  int BoundJointCount() const;
  // The transform of a bound joint, or null.
  Transform* JointTransform(Joint joint) const;
  // The last pose written (relative to bind).
  const JointPose& Pose() const { return _output; }

  // Advances by `deltaSeconds` of the animator's clock (before Speed()) and writes the pose;
  // LateUpdate calls it with the frame's delta. Also for tools and benchmarks.
  void Advance(float deltaSeconds);

  Event<const AnimationEventInfo&> EventFired;

private:
  struct PlayingClip {
    ClipPtr clip;
    double time = 0;
    float speed = 1;
  };
  enum class FromKind { None, Clip, Snapshot };
  struct Layer {
    bool active = false;
    PlayingClip current;
    FromKind fromKind = FromKind::None;
    PlayingClip from;
    JointPose snapshot;
    float blend = 1, blendRate = 0;       // share of `current` against `from`
    float presence = 0, presenceRate = 0; // fade-in of the layer itself
    float weight = 1;
    AvatarMask mask = AvatarMask::FullBody();
    JointPose pose; // the layer's own pose at the last evaluation
  };
  struct BoundJoint {
    Ref<GameObject> object;
    glm::quat bindRotation{1, 0, 0, 0};
    glm::vec3 bindPosition{0};
  };

  Layer& LayerAt(int layer);
  const Layer* FindLayer(int layer) const;
  void Begin(Layer& layer, const ClipPtr& clip, float fadeSeconds, float normalizedTime, bool forceRestart);
  void AdvanceClip(PlayingClip& playing, float delta, int layer, bool raiseEvents);
  void EvaluateLayer(Layer& layer);
  void ApplyPose(const glm::vec3& rootDelta);
  void StepController();
  bool ConditionsHold(const AnimatorTransition& transition) const;
  // The value slot of a parameter; null (after one error per name) when the controller has none
  // of that name and type. Without a controller values are kept by name.
  float* ParameterSlot(const std::string& name, AnimatorParameterType type);
  float ParameterValue(const std::string& name, AnimatorParameterType type) const;
  bool ReportUnknown(const std::string& name, AnimatorParameterType type) const;
  void EnterState(int state, float fadeSeconds);

  // Edited fields.
  AssetRef<AnimatorController> _controller;
  AssetRef<AnimationClip> _clip; // played on layer 0 at Start when nothing plays there
  float _speed = 1;
  bool _applyRootMotion = false;
  bool _updateUnscaled = false;
  std::vector<AnimatorLayerSettings> _layerSettings;

  std::vector<Layer> _layers;
  std::array<BoundJoint, kJointCount> _joints;
  std::size_t _childCountAtBind = static_cast<std::size_t>(-1);
  JointPose _rest;      // under layer 0 (bind, or what layer 0 held when it stopped)
  JointPose _afterBase; // the output after layer 0, last evaluation
  JointPose _output;
  int _state = -1; // controller state
  std::vector<float> _parameters;
  std::map<std::string, float, std::less<>> _looseParameters;
  mutable std::set<std::string> _reportedUnknown;
  std::vector<AnimationEventInfo> _pendingEvents;
};

} // namespace Engine
