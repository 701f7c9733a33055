#pragma once
// AnimationClip: keyframed joint rotations, optional root motion and named events, loaded from
// data/animations/<Name>.json through the ResourceStore (AssetRef<AnimationClip> fields resolve
// once RegisterAnimationTypes has run) and shared read-only.
//
// File form:
//   { "name": "Idle",              optional, defaults to the file's stem
//     "length": 2.0,               seconds; optional, defaults to the last key's time
//     "loop": true,                optional, default false
//     "frameRate": 30,             optional, needed only by keys given as "frame"
//     "joints": { "Spine": [ { "time": 0, "rotation": [x, y, z] },          Euler degrees
//                            { "frame": 30, "rotation": [x, y, z, w] } ] },  or a quaternion
//     "root": [ { "time": 0, "position": [x, y, z] }, ... ],   optional root motion (hips offset)
//     "events": [ { "name": "Hit", "time": 0.3 } ] }           optional
// Rotations are relative to the joint's bind rotation (identity = bind pose) and are slerped
// between keys. A looping clip wraps from its last key back to its first over the rest of its
// length; a clip that loops cleanly has equal first and last keys. Joints without keys keep the
// bind pose. Every problem in a file is a Failure naming the file, the JSON path, what was
// expected and what was found.

#include "engine/animation/Joints.h"
#include "engine/core/Result.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class ResourceStore;

struct RotationKey {
  float time = 0;
  glm::quat rotation{1, 0, 0, 0};
};

struct PositionKey {
  float time = 0;
  glm::vec3 position{0};
};

struct AnimationEventKey {
  std::string name;
  float time = 0;
};

// A joint's sampled pose: its rotation relative to bind, and (hips only) the root offset.
struct JointPose {
  std::array<glm::quat, kJointCount> rotations;
  glm::vec3 rootOffset{0};
  JointPose() { rotations.fill(glm::quat(1, 0, 0, 0)); }
};

class AnimationClip {
public:
  AnimationClip() = default;

  const std::string& Name() const { return _name; }
  float Length() const { return _length; }
  bool IsLooping() const { return _loop; }
  float FrameRate() const { return _frameRate; }
  const std::vector<RotationKey>& Track(Joint joint) const { return _tracks[JointIndex(joint)]; }
  bool HasTrack(Joint joint) const { return !Track(joint).empty(); }
  const std::vector<PositionKey>& RootTrack() const { return _root; }
  bool HasRootMotion() const { return !_root.empty(); }
  const std::vector<AnimationEventKey>& Events() const { return _events; }

  // The clip's local time for an absolute play time: wrapped for looping clips, clamped otherwise.
  float LocalTime(double playTime) const;
  // The rotation of one joint (relative to bind) at a local time.
  glm::quat SampleRotation(Joint joint, float time) const;
  // The root offset at a local time (zero without root keys).
  glm::vec3 SampleRoot(float time) const;
  // Root offset for an absolute play time, continuing across loops (each loop adds the clip's
  // last-minus-first root offset), so root motion does not jump back when the clip wraps.
  glm::vec3 RootAtPlayTime(double playTime) const;
  // Writes every keyed joint (and the root offset) at `time` into `pose`; other joints untouched.
  void Sample(float time, JointPose& pose) const;

  // Building from code (tests, tools). Keys must be added in time order.
  void SetName(std::string name) { _name = std::move(name); }
  void SetLength(float seconds) { _length = seconds; }
  void SetLooping(bool loop) { _loop = loop; }
  void AddKey(Joint joint, float time, const glm::quat& rotation);
  void AddKeyEuler(Joint joint, float time, const glm::vec3& degrees);
  void AddRootKey(float time, const glm::vec3& position);
  void AddEvent(std::string name, float time);

  // Parses a clip file's JSON; `label` names the file in messages, `defaultName` is used when
  // the file has no "name".
  static Result<AnimationClip> FromJson(const nlohmann::json& root, const std::string& label,
                                        const std::string& defaultName);
  // The loader registered with the ResourceStore.
  static Result<std::shared_ptr<const AnimationClip>> Load(ResourceStore& store, const std::string& relative);

private:
  std::string _name;
  float _length = 0;
  float _frameRate = 30;
  bool _loop = false;
  std::array<std::vector<RotationKey>, kJointCount> _tracks;
  std::vector<PositionKey> _root;
  std::vector<AnimationEventKey> _events;
};

// Shortest-path spherical interpolation of unit quaternions.
glm::quat SlerpShortest(const glm::quat& a, const glm::quat& b, float t);

} // namespace Engine
