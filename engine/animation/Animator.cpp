/*
 * Plays clips on a figure's joints by turning layered clip times into one pose a frame. The play
 * calls and the controller both go through Begin, which only changes a layer's state; nothing
 * reaches the transforms until Advance. Advance lets the controller pick a transition, moves clip
 * times and fades on, stacks the active layers' poses from layer 0 upwards, writes the result
 * relative to each joint's bind pose, and raises clip events last. Layers are created on demand,
 * and an active layer has a clip. Joints must have been found by Rebind before a pose can reach
 * them.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <cassert>

namespace Engine {

namespace {

// Depth-first search: a child is tested before its own descendants, and the root itself is not
// tested. If two objects share a name, the first one met in that order wins.
Transform* FindJointBelow(Transform& root, std::string_view name) {
  for (Transform* child : root.Children()) {
    if (child->GetGameObject().Name() == name) return child;
    if (Transform* found = FindJointBelow(*child, name)) return found;
  }
  return nullptr;
}

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
  case AnimatorParameterType::Float:
    return "Float";
  case AnimatorParameterType::Int:
    return "Int";
  case AnimatorParameterType::Bool:
    return "Bool";
  case AnimatorParameterType::Trigger:
    return "Trigger";
  }
  return "";
}

// At t = 0 this gives `from`, at t = 1 `to`. EvaluateLayer passes the same pose as `target` and
// `to`, which works because each joint and the root offset are read before they are overwritten.
void BlendInto(JointPose& target, const JointPose& from, const JointPose& to, float t) {
  for (std::size_t j = 0; j < kJointCount; ++j)
    target.rotations[j] = SlerpShortest(from.rotations[j], to.rotations[j], t);
  target.rootOffset = from.rootOffset + (to.rootOffset - from.rootOffset) * t;
}

} // namespace

void AnimatorLayerSettings::VisitFields(FieldVisitor& v) {
  v.Field("mask", mask);
  v.Field("weight", weight);
}

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::VisitFields(FieldVisitor& v) {
  v.Field("_controller", _controller);
  v.Field("_clip", _clip);
  v.Field("_speed", _speed);
  v.Field("_applyRootMotion", _applyRootMotion);
  v.Field("_updateUnscaled", _updateUnscaled);
  // The data key is "_layers" but it fills _layerSettings, which Awake reads once. The runtime
  // _layers, with their clips and fades, are not visited.
  v.Field("_layers", _layerSettings);
}

void Animator::Awake() {
  // Entries past kMaxLayers are ignored, which keeps the index within what LayerAt accepts.
  for (std::size_t i = 0; i < _layerSettings.size() && i < kMaxLayers; ++i) {
    Layer& layer = LayerAt(static_cast<int>(i));
    layer.weight = _layerSettings[i].weight;
    // The mask is copied into the layer. Without one the layer keeps the full-body mask it was
    // built with.
    if (const AvatarMask* mask = _layerSettings[i].mask.Get()) layer.mask = *mask;
  }
  Rebind();
}

void Animator::Start() {
  // A state of 0 or more means a controller was already entered from code, and entering it again
  // would reset its parameters and state.
  if (_controller.Get() && _state < 0) SetController(_controller.Shared());
  // Comes after the controller so that _clip only fills layer 0 when neither the controller nor an
  // earlier Play call has started something there.
  if (_clip.Get() && (_layers.empty() || !_layers[0].active)) Play(_clip, 0);
}

// Animator also has a member function called Time, but a name before :: is looked up among
// namespaces and types only, so this still reaches the engine's clock.
void Animator::LateUpdate() { Advance(_updateUnscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

// ---- Layers ----

Animator::Layer& Animator::LayerAt(int layer) {
  assert(layer >= 0 && layer < kMaxLayers && "Animator: layer index must be from 0 to kMaxLayers - 1");
  // Growing the vector can move the layers, so a Layer reference must not be kept across a call
  // that may add one. New layers start inactive, at weight 1 with a full-body mask.
  if (static_cast<int>(_layers.size()) <= layer) _layers.resize(static_cast<std::size_t>(layer) + 1);
  return _layers[static_cast<std::size_t>(layer)];
}

const Animator::Layer* Animator::FindLayer(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(_layers.size())) return nullptr;
  const Layer& found = _layers[static_cast<std::size_t>(layer)];
  // Inactive layers count as absent. Only Begin activates a layer, and only with a non-null clip,
  // so callers may use current.clip without a check.
  return found.active ? &found : nullptr;
}

// Has three outcomes: a cut when there is no fade time, a fade-in of the whole layer when it was
// inactive, or a blend from what the layer was showing. The layer's weight and mask are left alone
// in each case.
void Animator::Begin(Layer& layer, const ClipPtr& clip, float fadeSeconds, float normalizedTime, bool forceRestart) {
  if (!clip) {
    Log::Error("Animator on '" + GetGameObject().Name() + "': asked to play no clip (an empty clip reference)");
    return;
  }
  // kContinue is NaN, which compares unequal even to itself, so it has to be detected with isnan.
  const bool keepTime = std::isnan(normalizedTime);
  // Repeating the same play call each frame is therefore harmless: time, speed and a fade in
  // progress carry on untouched.
  if (layer.active && layer.current.clip == clip && keepTime && !forceRestart) return;
  // A normalised time of 0.5 on a 2 s clip starts at 1.0 s. A different clip asked to continue has
  // no time to keep and starts at 0.
  const PlayingClip next{clip, keepTime ? 0.0 : static_cast<double>(normalizedTime) * clip->Length(), 1.0f};
  if (fadeSeconds <= 0) {
    layer.active = true;
    layer.current = next;
    layer.fromKind = FromKind::None;
    layer.blend = 1;
    layer.presence = 1;
    return;
  }
  // There is no old clip to blend from, so `presence` raises the layer over what lies below it. A
  // 0.5 s fade gives a rate of 2 per second.
  if (!layer.active) {
    layer.active = true;
    layer.current = next;
    layer.fromKind = FromKind::None;
    layer.blend = 1;
    layer.presence = 0;
    layer.presenceRate = 1 / fadeSeconds;
    return;
  }
  if (layer.fromKind != FromKind::None) {
    // A fade is under way: continue from what it shows now rather than jump.
    EvaluateLayer(layer);
    // The copy must be taken before `current` is replaced, since the evaluation mixes the old
    // clips. The snapshot is a still pose: Advance does not move it on during the new fade.
    layer.snapshot = layer.pose;
    layer.fromKind = FromKind::Snapshot;
  } else {
    // The old clip keeps its time and speed, and Advance goes on moving it while it fades out.
    layer.from = layer.current;
    layer.fromKind = FromKind::Clip;
  }
  layer.current = next;
  layer.blend = 0;
  layer.blendRate = 1 / fadeSeconds;
}

void Animator::Play(const ClipPtr& clip, int layer, float normalizedTime) {
  Begin(LayerAt(layer), clip, 0, normalizedTime, false);
}

void Animator::CrossFade(const ClipPtr& clip, float fadeSeconds, int layer, float normalizedTime) {
  Begin(LayerAt(layer), clip, fadeSeconds, normalizedTime, false);
}

void Animator::CrossFadeNormalized(const ClipPtr& clip, float fadeFraction, int layer, float normalizedTime) {
  // Read before Begin replaces the current clip. A fraction of 0.25 over a 2 s clip gives a 0.5 s
  // fade. If there is no clip at all the fade is 0 and Begin reports the null clip.
  const AnimationClip* source = CurrentClip(layer);
  if (!source) source = clip.get();
  const float seconds = source ? fadeFraction * source->Length() : 0;
  Begin(LayerAt(layer), clip, seconds, normalizedTime, false);
}

void Animator::Restart(int layer) {
  if (layer < 0 || layer >= LayerCount() || !_layers[static_cast<std::size_t>(layer)].active) return;
  // Events at the start of the clip can fire again, because the next advance counts from 0.
  _layers[static_cast<std::size_t>(layer)].current.time = 0;
}

void Animator::Stop(int layer) {
  if (layer < 0 || layer >= LayerCount()) return;
  Layer& stopped = _layers[static_cast<std::size_t>(layer)];
  if (!stopped.active) return;
  // _afterBase is layer 0's result from the last Advance. Making it the rest pose lets the figure
  // hold still instead of snapping back to bind, and a later fade-in on layer 0 starts from it.
  if (layer == 0) _rest = _afterBase;
  stopped.active = false;
  stopped.fromKind = FromKind::None;
  // With no state, StepController does nothing until SetController enters one again. Otherwise the
  // graph could restart the layer just stopped.
  if (_controller.Get() && layer == _controller->Layer()) _state = -1;
}

void Animator::StopAll() {
  for (int i = LayerCount() - 1; i >= 0; --i) Stop(i);
}

// ---- Queries ----

const AnimationClip* Animator::CurrentClip(int layer) const {
  const Layer* found = FindLayer(layer);
  return found ? found->current.clip.get() : nullptr;
}

std::string Animator::CurrentClipName(int layer) const {
  const AnimationClip* clip = CurrentClip(layer);
  return clip ? clip->Name() : std::string();
}

double Animator::Time(int layer) const {
  const Layer* found = FindLayer(layer);
  return found ? found->current.time : 0.0;
}

double Animator::NormalizedTime(int layer) const {
  const Layer* found = FindLayer(layer);
  // The guard avoids a division by zero; a clip without length reads as 0. Otherwise 5 s into a 2
  // s loop reads 2.5.
  if (!found || found->current.clip->Length() <= 0) return 0.0;
  return found->current.time / found->current.clip->Length();
}

bool Animator::IsPlaying(int layer) const {
  const Layer* found = FindLayer(layer);
  if (!found) return false;
  return found->current.clip->IsLooping() || found->current.time < found->current.clip->Length();
}

bool Animator::IsInTransition(int layer) const {
  const Layer* found = FindLayer(layer);
  // Both kinds of fade count: between two clips, and of the whole layer from nothing.
  return found && (found->fromKind != FromKind::None || found->presence < 1);
}

float Animator::CurrentWeight(int layer) const {
  const Layer* found = FindLayer(layer);
  if (!found) return 0;
  // Halfway through both a clip blend and the layer's fade-in this gives 0.5 * 0.5 = 0.25. The
  // weight set by SetLayerWeight is not included.
  return (found->fromKind == FromKind::None ? 1.0f : found->blend) * found->presence;
}

float Animator::StateSpeed(int layer) const {
  const Layer* found = FindLayer(layer);
  return found ? found->current.speed : 1.0f;
}

void Animator::SetStateSpeed(int layer, float speed) {
  if (layer < 0 || layer >= LayerCount() || !_layers[static_cast<std::size_t>(layer)].active) return;
  _layers[static_cast<std::size_t>(layer)].current.speed = speed;
}

float Animator::LayerWeight(int layer) const {
  // Layer 0 reads as 1 before it exists because that is the weight it will be created with.
  if (layer < 0 || layer >= LayerCount()) return layer == 0 ? 1.0f : 0.0f;
  return _layers[static_cast<std::size_t>(layer)].weight;
}

// Creates the layer if needed, so a weight can be set before anything plays on it.
void Animator::SetLayerWeight(int layer, float weight) { LayerAt(layer).weight = std::clamp(weight, 0.0f, 1.0f); }

const AvatarMask& Animator::GetLayerMask(int layer) const {
  // Static, so the returned reference stays valid. A reference to a real layer's mask lasts only
  // until _layers grows.
  static const AvatarMask fullBody = AvatarMask::FullBody();
  if (layer < 0 || layer >= LayerCount()) return fullBody;
  return _layers[static_cast<std::size_t>(layer)].mask;
}

void Animator::SetLayerMask(int layer, const AvatarMask& mask) { LayerAt(layer).mask = mask; }

// ---- Joints ----

void Animator::Rebind() {
  Transform& root = GetTransform();
  // Remembered so that Advance searches again only after the number of children has changed, not
  // on each frame without joints.
  _childCountAtBind = root.ChildCount();
  for (std::size_t j = 0; j < kJointCount; ++j) {
    Transform* found = FindJointBelow(root, kJointNames[j]);
    BoundJoint& joint = _joints[j];
    if (!found) {
      joint.object.Reset();
      continue;
    }
    // A joint already known keeps its bind pose. Its current rotation holds animation, and
    // capturing that would add the pose on top of itself from then on.
    if (joint.object.Get() == &found->GetGameObject()) continue;
    joint.object = Ref<GameObject>(&found->GetGameObject());
    // The joint's present local transform becomes its bind pose, so a new joint should be in its
    // rest position when it is found.
    joint.bindRotation = found->LocalRotation();
    joint.bindPosition = found->LocalPosition();
  }
}

int Animator::BoundJointCount() const {
  int count = 0;
  for (const BoundJoint& joint : _joints) count += joint.object.Get() ? 1 : 0;
  return count;
}

Transform* Animator::JointTransform(Joint joint) const {
  GameObject* object = _joints[JointIndex(joint)].object.Get();
  return object ? &object->GetTransform() : nullptr;
}

// ---- The frame ----

void Animator::AdvanceClip(PlayingClip& playing, float delta, int layer, bool raiseEvents) {
  const double before = playing.time;
  // Time is neither wrapped nor clamped. Loop counting, exit times above 1 and the end test in
  // IsPlaying depend on that.
  playing.time += static_cast<double>(delta) * playing.speed;
  const AnimationClip& clip = *playing.clip;
  // A paused or backward step raises no events.
  if (!raiseEvents || clip.Events().empty() || playing.time <= before) return;
  const double length = clip.Length();
  // Events fire once when play time passes them: [before, after), each loop over again.
  double firstLoop = 0, lastLoop = 0;
  if (clip.IsLooping() && length > 0) {
    // For a 2 s loop moving from 1.9 to 2.6, the loops are 0 and 1. An event at 0.5 is tested at
    // 0.5, already past, and at 2.5, which fires. The limit of 16 further loops bounds the work of
    // a huge step; events in loops beyond it are not raised.
    firstLoop = std::floor(before / length);
    lastLoop = std::min(std::floor(playing.time / length), firstLoop + 16);
  }
  for (double loop = firstLoop; loop <= lastLoop; ++loop) {
    for (const AnimationEventKey& event : clip.Events()) {
      const double at = loop * length + event.time;
      // Events are only queued here, since the pose is not written yet. The entry holds its own
      // strings, so it does not depend on the clip staying loaded.
      if (at >= before && at < playing.time) _pendingEvents.push_back({event.name, clip.Name(), layer});
    }
  }
}

void Animator::EvaluateLayer(Layer& layer) {
  JointPose& pose = layer.pose;
  // Starting from a default pose keeps last frame's values out of whatever the clip does not
  // write.
  pose = JointPose();
  const AnimationClip& clip = *layer.current.clip;
  clip.Sample(clip.LocalTime(layer.current.time), pose);
  if (layer.fromKind == FromKind::Clip) {
    JointPose from;
    const AnimationClip& fromClip = *layer.from.clip;
    fromClip.Sample(fromClip.LocalTime(layer.from.time), from);
    BlendInto(pose, from, pose, layer.blend);
  } else if (layer.fromKind == FromKind::Snapshot) {
    BlendInto(pose, layer.snapshot, pose, layer.blend);
  }
}

void Animator::Advance(float deltaSeconds) {
  // Covers a figure built after Awake. Once any joint is bound, later changes to the children need
  // an explicit Rebind.
  if (_childCountAtBind != GetTransform().ChildCount() && BoundJointCount() == 0) Rebind();
  const float delta = deltaSeconds * _speed;
  // Fades use the absolute value so that they still finish when a negative speed runs the clips
  // backwards.
  const float fadeDelta = std::abs(delta);
  // Runs before time moves, so exit times are compared with the clip time reached last frame, and
  // a state entered now is already advanced and shown in this one.
  StepController();

  glm::vec3 rootDelta(0);
  for (std::size_t i = 0; i < _layers.size(); ++i) {
    Layer& layer = _layers[i];
    if (!layer.active) continue;
    const int index = static_cast<int>(i);
    if (i == 0 && _applyRootMotion) {
      // Travel is mixed by the same share as the poses. At blend 0.25, with the new clip moving
      // 0.04 and the old one 0.02, the step is 0.01 + 0.015 = 0.025. A snapshot does not move, so
      // the current clip then counts in full.
      const float share = layer.fromKind == FromKind::Clip ? layer.blend : 1.0f;
      const glm::vec3 before = layer.current.clip->RootAtPlayTime(layer.current.time);
      AdvanceClip(layer.current, delta, index, true);
      rootDelta += (layer.current.clip->RootAtPlayTime(layer.current.time) - before) * share;
      if (layer.fromKind == FromKind::Clip) {
        const glm::vec3 fromBefore = layer.from.clip->RootAtPlayTime(layer.from.time);
        // The clip fading out raises no events; only the current one does.
        AdvanceClip(layer.from, delta, index, false);
        rootDelta += (layer.from.clip->RootAtPlayTime(layer.from.time) - fromBefore) * (1 - share);
      }
    } else {
      AdvanceClip(layer.current, delta, index, true);
      if (layer.fromKind == FromKind::Clip) AdvanceClip(layer.from, delta, index, false);
    }
    if (layer.fromKind != FromKind::None) {
      // A 0.25 s fade has a rate of 4, so steps of 0.1 s give 0.4, 0.8 and then 1. At 1 the old
      // source is dropped and no longer sampled.
      layer.blend = std::min(1.0f, layer.blend + fadeDelta * layer.blendRate);
      if (layer.blend >= 1) layer.fromKind = FromKind::None;
    }
    if (layer.presence < 1) layer.presence = std::min(1.0f, layer.presence + fadeDelta * layer.presenceRate);
  }

  // Each layer is laid over the result so far, so the order of the layers matters: a higher one
  // covers the lower ones on the joints of its mask.
  _output = _rest;
  _afterBase = _rest;
  for (std::size_t i = 0; i < _layers.size(); ++i) {
    Layer& layer = _layers[i];
    if (!layer.active) continue;
    EvaluateLayer(layer);
    const float weight = layer.presence * layer.weight;
    if (weight > 0) {
      for (std::size_t j = 0; j < kJointCount; ++j) {
        if (!layer.mask.Contains(j)) continue;
        _output.rotations[j] = weight >= 1 ? layer.pose.rotations[j]
                                           : SlerpShortest(_output.rotations[j], layer.pose.rotations[j], weight);
      }
      // The root offset follows the hips' place in the mask. The share is capped because Awake
      // copies weights from the settings unclamped, and a share above 1 would overshoot the
      // layer's offset.
      if (layer.mask.Contains(Joint::Hips))
        _output.rootOffset += (layer.pose.rootOffset - _output.rootOffset) * std::min(weight, 1.0f);
    }
    // Taken before higher layers are added, so that Stop(0) holds only the base pose and not, say,
    // an upper-body layer that would then be applied twice.
    if (i == 0) _afterBase = _output;
  }
  ApplyPose(rootDelta);

  if (!_pendingEvents.empty()) {
    // Handlers may call back into this animator, and a nested Advance could queue more events.
    // Swapping into a local list keeps the loop valid and delivers each event once.
    std::vector<AnimationEventInfo> events;
    events.swap(_pendingEvents);
    for (const AnimationEventInfo& event : events)
      InvokeGuarded(
          EventFired, "EventFired", [this] { return ClassName(); }, event);
  }
}

void Animator::ApplyPose(const glm::vec3& rootDelta) {
  for (std::size_t j = 0; j < kJointCount; ++j) {
    BoundJoint& joint = _joints[j];
    GameObject* object = joint.object.Get();
    if (!object) continue;
    Transform& transform = object->GetTransform();
    // The pose rotation is on the right, so it acts within the joint's bind frame. A pose of no
    // rotation leaves the joint at bind.
    transform.SetLocalRotation(joint.bindRotation * _output.rotations[j]);
    if (j == JointIndex(Joint::Hips)) {
      glm::vec3 offset = _output.rootOffset;
      // The horizontal part already moves the object through rootDelta; leaving it on the hips too
      // would count it twice.
      if (_applyRootMotion) offset.x = offset.z = 0;
      transform.SetLocalPosition(joint.bindPosition + offset);
    }
  }
  // Moving in the object's own axes makes the figure travel the way it faces. Height is left out
  // because the hips carry it.
  if (_applyRootMotion && (rootDelta.x != 0 || rootDelta.z != 0))
    GetTransform().Translate(glm::vec3(rootDelta.x, 0, rootDelta.z), Space::Self);
}

// ---- Controller ----

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  const std::string path = _controller.Path();
  _controller.Set(path, std::move(controller));
  _parameters.clear();
  // Without a state, a null or empty controller leaves StepController idle. Clips already playing
  // carry on.
  _state = -1;
  const AnimatorController* c = _controller.Get();
  if (!c) return;
  // _parameters runs parallel to the controller's Parameters(), so the index stored in a condition
  // works for both.
  for (const AnimatorParameter& parameter : c->Parameters()) _parameters.push_back(parameter.defaultValue);
  if (!c->States().empty()) EnterState(c->DefaultState(), 0);
}

// Needs a controller and a valid state index. The forced restart makes a state begin at time 0
// even when it shares its clip with the state before.
void Animator::EnterState(int state, float fadeSeconds) {
  const AnimatorController& c = *_controller.Get();
  const AnimatorState& s = c.States()[static_cast<std::size_t>(state)];
  _state = state;
  Layer& layer = LayerAt(c.Layer());
  Begin(layer, s.clip, fadeSeconds, 0, true);
  // Begin resets the speed to 1, so the state's own speed is set after it. If the state has no
  // clip, Begin changed nothing, and the check keeps this speed off the clip still playing.
  if (layer.active && layer.current.clip == s.clip) layer.current.speed = s.speed;
}

std::string Animator::CurrentStateName() const {
  const AnimatorController* c = _controller.Get();
  if (!c || _state < 0) return {};
  return c->States()[static_cast<std::size_t>(_state)].name;
}

// All conditions must hold. An empty list holds too, which lets a transition depend on its exit
// time alone.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  for (const AnimatorCondition& condition : transition.conditions) {
    const float value = _parameters[static_cast<std::size_t>(condition.parameter)];
    bool holds = false;
    switch (condition.mode) {
    case AnimatorConditionMode::If:
      holds = value != 0;
      break;
    case AnimatorConditionMode::IfNot:
      holds = value == 0;
      break;
    case AnimatorConditionMode::Greater:
      holds = value > condition.threshold;
      break;
    case AnimatorConditionMode::Less:
      holds = value < condition.threshold;
      break;
    case AnimatorConditionMode::Equals:
      holds = value == condition.threshold;
      break;
    case AnimatorConditionMode::NotEqual:
      holds = value != condition.threshold;
      break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::StepController() {
  const AnimatorController* c = _controller.Get();
  if (!c || _state < 0) return;
  const int layer = c->Layer();
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& transition : c->Transitions()) {
      const bool any = transition.from == AnimatorTransition::kAnyState;
      // The first pass takes only any-state transitions, the second only those leaving the current
      // state. Within a pass, the earlier one in the controller's list wins.
      if (pass == 0 ? !any : (any || transition.from != _state)) continue;
      // Without this, an any-state transition whose bool stays true would restart its target state
      // every frame.
      if (any && transition.to == _state && !transition.canTransitionToSelf) continue;
      if (!ConditionsHold(transition)) continue;
      if (transition.HasExitTime() && NormalizedTime(layer) < transition.exitTime) continue;
      // Triggers are cleared only once the transition is certain to fire; one still waiting for
      // its exit time keeps them set.
      for (const AnimatorCondition& condition : transition.conditions)
        if (c->Parameters()[static_cast<std::size_t>(condition.parameter)].type == AnimatorParameterType::Trigger)
          _parameters[static_cast<std::size_t>(condition.parameter)] = 0;
      float fade = transition.duration;
      if (!transition.fixedDuration) {
        const AnimationClip* source = CurrentClip(layer);
        // A duration of 0.1 on a 2 s source gives 0.2 s. The source must be read before EnterState
        // replaces it; without one the change is a cut.
        fade *= source ? source->Length() : 0.0f;
      }
      EnterState(transition.to, fade);
      // At most one transition fires per call, so a chain of states takes a frame for each step.
      return;
    }
  }
}

bool Animator::ReportUnknown(const std::string& name, AnimatorParameterType type) const {
  // insert reports whether the name is new, which limits the log to one error per name even when a
  // getter is called every frame.
  if (_reportedUnknown.insert(name).second) {
    Log::Error("Animator on '" + GetGameObject().Name() + "': the controller has no " + TypeName(type) +
               " parameter named \"" + name + "\"");
  }
  return false;
}

float* Animator::ParameterSlot(const std::string& name, AnimatorParameterType type) {
  const AnimatorController* c = _controller.Get();
  // Creates the value at 0 on first use. Values kept this way are not carried over when a
  // controller is set later; its defaults apply.
  if (!c) return &_looseParameters[name];
  const int index = c->FindParameter(name);
  // A parameter of another type counts as missing, so SetBool cannot write to a float.
  if (index < 0 || c->Parameters()[static_cast<std::size_t>(index)].type != type) {
    ReportUnknown(name, type);
    return nullptr;
  }
  return &_parameters[static_cast<std::size_t>(index)];
}

float Animator::ParameterValue(const std::string& name, AnimatorParameterType type) const {
  const AnimatorController* c = _controller.Get();
  if (!c) {
    // Uses find because reading must not create an entry; an unset name reads as 0.
    auto found = _looseParameters.find(name);
    return found == _looseParameters.end() ? 0.0f : found->second;
  }
  const int index = c->FindParameter(name);
  if (index < 0 || c->Parameters()[static_cast<std::size_t>(index)].type != type) {
    ReportUnknown(name, type);
    return 0;
  }
  return _parameters[static_cast<std::size_t>(index)];
}

void Animator::SetTrigger(const std::string& name) {
  // The trigger stays set until a transition that uses it fires or ResetTrigger is called, so it
  // can be set before the graph is ready for it.
  if (float* slot = ParameterSlot(name, AnimatorParameterType::Trigger)) *slot = 1;
}
void Animator::ResetTrigger(const std::string& name) {
  if (float* slot = ParameterSlot(name, AnimatorParameterType::Trigger)) *slot = 0;
}
void Animator::SetBool(const std::string& name, bool value) {
  if (float* slot = ParameterSlot(name, AnimatorParameterType::Bool)) *slot = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& name) const { return ParameterValue(name, AnimatorParameterType::Bool) != 0; }
void Animator::SetFloat(const std::string& name, float value) {
  if (float* slot = ParameterSlot(name, AnimatorParameterType::Float)) *slot = value;
}
float Animator::GetFloat(const std::string& name) const { return ParameterValue(name, AnimatorParameterType::Float); }
void Animator::SetInteger(const std::string& name, int value) {
  // Values are stored as floats, which hold whole numbers exactly up to 16,777,216; larger ones
  // may be rounded.
  if (float* slot = ParameterSlot(name, AnimatorParameterType::Int)) *slot = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& name) const {
  return static_cast<int>(ParameterValue(name, AnimatorParameterType::Int));
}

} // namespace Engine
