/*
 * Stores rotation keys per joint, root position keys and named events, and blends between keys to
 * give a pose at a given time. Clips are built by the Add methods or from JSON, where the Parser
 * helpers throw DataError on bad input and FromJson turns that into a Failure. Callers map a
 * running play time into the clip with LocalTime, and the sampling methods pass the result to
 * SampleTrack. Both ways of building must keep keys in time order, because the sampling searches
 * them by bisection.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/data/JsonFields.h"
#include "engine/data/ResourceStore.h"
#include "engine/scene/Transform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <filesystem>

namespace Engine {

using json = nlohmann::json;

// Expects unit quaternions. q and -q are the same rotation, so when the dot product is negative
// one end is negated, which makes the blend take the shorter arc instead of the long way round.
glm::quat SlerpShortest(const glm::quat& a, const glm::quat& b, float t) {
  glm::quat end = b;
  float cosine = glm::dot(a, b);
  if (cosine < 0) {
    end = -b;
    cosine = -cosine;
  }
  // Nearly equal rotations: the sine below vanishes, and a normalised lerp is exact enough.
  if (cosine > 0.9995f) return glm::normalize(a * (1 - t) + end * t);
  const float angle = std::acos(cosine);
  const float sine = std::sin(angle);
  return a * (std::sin((1 - t) * angle) / sine) + end * (std::sin(t * angle) / sine);
}

namespace {

// The Mix and ValueOf overloads let the one SampleTrack template serve both rotation and position
// keys.
glm::quat Mix(const glm::quat& a, const glm::quat& b, float t) { return SlerpShortest(a, b, t); }
glm::vec3 Mix(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }

const glm::quat& ValueOf(const RotationKey& key) { return key.rotation; }
const glm::vec3& ValueOf(const PositionKey& key) { return key.position; }

// Keys sorted by time. Looping tracks interpolate from the last key to the first one, placed one
// length later; others hold their end keys.
template <typename Key> auto SampleTrack(const std::vector<Key>& keys, float time, float length, bool loop) {
  using Value = std::remove_cvref_t<decltype(ValueOf(keys.front()))>;
  assert(!keys.empty());
  if (keys.size() == 1) return Value(ValueOf(keys.front()));
  const Key& first = keys.front();
  const Key& last = keys.back();
  if (time <= first.time || time >= last.time) {
    if (!loop || length <= 0) return Value(ValueOf(time <= first.time ? first : last));
    // The stretch across the loop seam. With length 2 and keys at 0.5 and 1.5 the gap is 1: time
    // 1.75 lies 0.25 into it and time 0.25 lies 0.75 into it, so the blend runs on smoothly
    // through the wrap.
    const float gap = length - last.time + first.time;
    // Keys at both 0 and the full length leave no gap to blend over, and dividing by it would
    // fail, so the nearer end key is held.
    if (gap <= 1e-6f) return Value(ValueOf(time <= first.time ? first : last));
    const float into = time >= last.time ? time - last.time : time + length - last.time;
    return Mix(ValueOf(last), ValueOf(first), std::clamp(into / gap, 0.0f, 1.0f));
  }
  // Time lies strictly between the first and last key here, so the search finds a key that has
  // another before it. Where several keys share a time, it lands past them and the last of them
  // becomes the start of the blend, which allows a sudden jump in a track.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  const float span = b.time - a.time;
  return Mix(ValueOf(a), ValueOf(b), span > 0 ? (time - a.time) / span : 1.0f);
}

// Checks and reads for FromJson. Paths name the place inside the JSON, such as
// "/joints/<name>/0/time", so an error points at the exact value. The label is held by reference
// and must outlive the parser.
struct Parser {
  const std::string& label;

  [[noreturn]] void Fail(const std::string& path, const std::string& expected, const json& found) const {
    throw DataError(path, "expected " + expected + ", found " + DescribeJson(found));
  }
  [[noreturn]] void Missing(const std::string& path, const std::string& expected) const {
    throw DataError(path, "expected " + expected + ", found nothing");
  }
  // Turns a misspelt field into an error instead of letting it be silently ignored.
  void OnlyKeys(const json& node, const std::string& path, std::initializer_list<const char*> allowed) const {
    for (const auto& [key, value] : node.items()) {
      bool known = false;
      for (const char* name : allowed) known = known || key == name;
      if (!known) throw DataError(path + "/" + key, "unknown field");
    }
  }
  float Number(const json& node, const std::string& path) const { return ReadFloat(node, path); }
  glm::vec3 Vec3(const json& node, const std::string& path) const {
    if (!node.is_array() || node.size() != 3) Fail(path, "a list of 3 numbers", node);
    return {Number(node[0], path + "/0"), Number(node[1], path + "/1"), Number(node[2], path + "/2")};
  }
  glm::quat Rotation(const json& node, const std::string& path) const {
    if (!node.is_array() || (node.size() != 3 && node.size() != 4))
      Fail(path, "Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]", node);
    // Three numbers are Euler angles and four a quaternion; the count alone decides.
    float v[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < node.size(); ++i) v[i] = Number(node[i], path + "/" + std::to_string(i));
    if (node.size() == 3) return Transform::EulerToQuat({v[0], v[1], v[2]});
    // The file puts w last, while the glm constructor takes it first.
    const glm::quat q(v[3], v[0], v[1], v[2]);
    // A quaternion of almost no length has no direction to normalise and would yield NaN.
    if (glm::length(q) < 1e-6f) Fail(path, "a quaternion of non-zero length", node);
    return glm::normalize(q);
  }
  // A key's time, from "time" (seconds) or "frame" (at the clip's frame rate).
  float KeyTime(const json& key, const std::string& path, float frameRate, bool frameRateGiven) const {
    const bool hasTime = key.contains("time");
    const bool hasFrame = key.contains("frame");
    // Equal flags mean that both fields or neither were given, and either case is ambiguous.
    if (hasTime == hasFrame) Fail(path, "a key with either \"time\" or \"frame\"", key);
    if (hasTime) {
      const float t = Number(key["time"], path + "/time");
      if (t < 0) Fail(path + "/time", "a time of 0 or more", key["time"]);
      return t;
    }
    // The clip has a frame rate field even when the file gives none, but keys by frame must not
    // depend on that value unnoticed.
    if (!frameRateGiven) Fail(path + "/frame", "a \"frameRate\" in the clip for keys given by frame", key["frame"]);
    const float frame = Number(key["frame"], path + "/frame");
    if (frame < 0) Fail(path + "/frame", "a frame of 0 or more", key["frame"]);
    // Frame 15 at 30 frames per second is 0.5 s. The rate was checked to be above 0 before any key
    // is read.
    return frame / frameRate;
  }
  void CheckOrder(float previous, float time, const std::string& path, const json& found) const {
    // Equal times pass, so a track may hold two keys at one moment for an instant change.
    if (time < previous)
      Fail(path, "keys in time order (this one comes before the key at " + std::to_string(previous) + " s)", found);
  }
};

} // namespace

// Looping clips wrap and others clamp to their ends. With length 2, a looping play time of 5 gives
// 1, and -0.5 gives 1.5 because a negative remainder is shifted up by one length.
float AnimationClip::LocalTime(double playTime) const {
  if (_length <= 0) return 0;
  if (!_loop) return static_cast<float>(std::clamp(playTime, 0.0, static_cast<double>(_length)));
  double wrapped = std::fmod(playTime, static_cast<double>(_length));
  if (wrapped < 0) wrapped += _length;
  return static_cast<float>(wrapped);
}

glm::quat AnimationClip::SampleRotation(Joint joint, float time) const {
  const auto& keys = _tracks[JointIndex(joint)];
  // A joint without keys gives the identity rotation here, whereas Sample leaves that joint of the
  // pose as it was.
  if (keys.empty()) return glm::quat(1, 0, 0, 0);
  return SampleTrack(keys, time, _length, _loop);
}

glm::vec3 AnimationClip::SampleRoot(float time) const {
  if (_root.empty()) return glm::vec3(0);
  return SampleTrack(_root, time, _length, _loop);
}

// Root position that keeps advancing over the loops instead of jumping back. With length 2 and a
// root going from z 0 at time 0 to z 3 at time 2, play time 5 has finished 2 loops and gives the
// sample at 1 s plus 6. Rounding down matches the wrap in LocalTime for negative times too.
glm::vec3 AnimationClip::RootAtPlayTime(double playTime) const {
  if (_root.empty()) return glm::vec3(0);
  if (!_loop || _length <= 0) return SampleRoot(LocalTime(playTime));
  const double loops = std::floor(playTime / _length);
  const glm::vec3 perLoop = _root.back().position - _root.front().position;
  return SampleRoot(LocalTime(playTime)) + perLoop * static_cast<float>(loops);
}

// Takes a time already inside the clip, as LocalTime returns it. Joints without a track and a
// missing root track keep what the pose holds, so the caller has to fill it beforehand.
void AnimationClip::Sample(float time, JointPose& pose) const {
  for (std::size_t i = 0; i < kJointCount; ++i)
    if (!_tracks[i].empty()) pose.rotations[i] = SampleTrack(_tracks[i], time, _length, _loop);
  if (!_root.empty()) pose.rootOffset = SampleTrack(_root, time, _length, _loop);
}

// Keys must come in time order; the assert checks this in debug builds alone. The rotation is
// normalised because the blend relies on unit quaternions, and the length grows to take in the new
// key.
void AnimationClip::AddKey(Joint joint, float time, const glm::quat& rotation) {
  auto& keys = _tracks[JointIndex(joint)];
  assert((keys.empty() || keys.back().time <= time) && "AnimationClip::AddKey: add keys in time order");
  keys.push_back({time, glm::normalize(rotation)});
  _length = std::max(_length, time);
}

void AnimationClip::AddKeyEuler(Joint joint, float time, const glm::vec3& degrees) {
  AddKey(joint, time, Transform::EulerToQuat(degrees));
}

void AnimationClip::AddRootKey(float time, const glm::vec3& position) {
  assert((_root.empty() || _root.back().time <= time) && "AnimationClip::AddRootKey: add keys in time order");
  _root.push_back({time, position});
  _length = std::max(_length, time);
}

void AnimationClip::AddEvent(std::string name, float time) {
  _events.push_back({std::move(name), time});
  // Events may be added in any order, and those at the same time keep the order they were added
  // in. Unlike keys, they do not extend the clip.
  std::stable_sort(_events.begin(), _events.end(),
                   [](const AnimationEventKey& a, const AnimationEventKey& b) { return a.time < b.time; });
}

// The order of reading matters: the frame rate comes before the keys that need it, the length
// after the keys because it may default to the last key's time, and the events last because they
// are checked against the final length. The default name stands unless the file gives one.
Result<AnimationClip> AnimationClip::FromJson(const json& root, const std::string& label,
                                              const std::string& defaultName) {
  Parser p{label};
  AnimationClip clip;
  clip._name = defaultName;
  float lastTime = 0;
  try {
    if (!root.is_object()) p.Fail("", "an object", root);
    p.OnlyKeys(root, "", {"name", "length", "loop", "frameRate", "joints", "root", "events"});
    if (auto it = root.find("name"); it != root.end()) {
      if (!it->is_string() || it->get<std::string>().empty()) p.Fail("/name", "a clip name", *it);
      clip._name = it->get<std::string>();
    }
    if (auto it = root.find("loop"); it != root.end()) {
      if (!it->is_boolean()) p.Fail("/loop", "true or false", *it);
      clip._loop = it->get<bool>();
    }
    const bool frameRateGiven = root.contains("frameRate");
    if (frameRateGiven) {
      clip._frameRate = p.Number(root["frameRate"], "/frameRate");
      if (clip._frameRate <= 0) p.Fail("/frameRate", "a frame rate above 0", root["frameRate"]);
    }
    auto joints = root.find("joints");
    // The object is required but may be empty, for a clip that has just root motion or events.
    if (joints == root.end()) p.Missing("/joints", "an object of joint tracks");
    if (!joints->is_object()) p.Fail("/joints", "an object of joint tracks", *joints);
    for (const auto& [name, track] : joints->items()) {
      const std::string path = "/joints/" + name;
      auto joint = FindJoint(name);
      if (!joint)
        throw DataError(path, "expected a joint name (" + std::string(JointNameList()) + "), found \"" + name + "\"");
      if (!track.is_array() || track.empty()) p.Fail(path, "a list of rotation keys", track);
      auto& keys = clip._tracks[JointIndex(*joint)];
      for (std::size_t i = 0; i < track.size(); ++i) {
        const json& key = track[i];
        const std::string keyPath = path + "/" + std::to_string(i);
        if (!key.is_object()) p.Fail(keyPath, "a key {\"time\": t, \"rotation\": [x, y, z]}", key);
        p.OnlyKeys(key, keyPath, {"time", "frame", "rotation"});
        const float t = p.KeyTime(key, keyPath, clip._frameRate, frameRateGiven);
        // Checked here and pushed directly, so keys out of order in a file give an error message
        // in place of AddKey's assert.
        if (!keys.empty()) p.CheckOrder(keys.back().time, t, keyPath, key);
        auto rotation = key.find("rotation");
        if (rotation == key.end()) p.Missing(keyPath + "/rotation", "a rotation");
        keys.push_back({t, p.Rotation(*rotation, keyPath + "/rotation")});
        lastTime = std::max(lastTime, t);
      }
    }
    if (auto track = root.find("root"); track != root.end()) {
      if (!track->is_array() || track->empty()) p.Fail("/root", "a list of position keys", *track);
      for (std::size_t i = 0; i < track->size(); ++i) {
        const json& key = (*track)[i];
        const std::string keyPath = "/root/" + std::to_string(i);
        if (!key.is_object()) p.Fail(keyPath, "a key {\"time\": t, \"position\": [x, y, z]}", key);
        p.OnlyKeys(key, keyPath, {"time", "frame", "position"});
        const float t = p.KeyTime(key, keyPath, clip._frameRate, frameRateGiven);
        if (!clip._root.empty()) p.CheckOrder(clip._root.back().time, t, keyPath, key);
        auto position = key.find("position");
        if (position == key.end()) p.Missing(keyPath + "/position", "a position");
        clip._root.push_back({t, p.Vec3(*position, keyPath + "/position")});
        lastTime = std::max(lastTime, t);
      }
    }
    // Without a "length" the clip ends at its last joint or root key.
    clip._length = lastTime;
    if (auto it = root.find("length"); it != root.end()) {
      const float length = p.Number(*it, "/length");
      if (length <= 0) p.Fail("/length", "a length above 0 seconds", *it);
      // The small tolerance forgives float rounding, for instance when the last time was computed
      // from a frame number. A longer length is fine: the tail holds the last key or, when
      // looping, blends back to the first.
      if (length + 1e-5f < lastTime)
        p.Fail("/length", "a length of at least the last key's time (" + std::to_string(lastTime) + " s)", *it);
      clip._length = length;
    }
    // Reached when no length is given and no key lies after time 0; a clip with a single key at 0
    // needs an explicit length.
    if (clip._length <= 0)
      p.Fail("/length", "a length above 0 seconds (or keys after time 0)", root.value("length", json()));
    if (auto events = root.find("events"); events != root.end()) {
      if (!events->is_array()) p.Fail("/events", "a list of events", *events);
      for (std::size_t i = 0; i < events->size(); ++i) {
        const json& event = (*events)[i];
        const std::string path = "/events/" + std::to_string(i);
        if (!event.is_object()) p.Fail(path, "an event {\"name\": \"Hit\", \"time\": t}", event);
        p.OnlyKeys(event, path, {"name", "time", "frame"});
        auto name = event.find("name");
        if (name == event.end()) p.Missing(path + "/name", "an event name");
        if (!name->is_string() || name->get<std::string>().empty()) p.Fail(path + "/name", "an event name", *name);
        const float t = p.KeyTime(event, path, clip._frameRate, frameRateGiven);
        // Uses the same tolerance as the length check, so an event on the last frame is accepted.
        if (t > clip._length + 1e-5f) p.Fail(path, "an event time within the clip's length", event);
        clip.AddEvent(name->get<std::string>(), t);
      }
    }
  } catch (const DataError& error) {
    // Adds the label to the error's path, so the message tells which clip is at fault. The partly
    // built clip is dropped.
    return Failure{error.Describe(label)};
  }
  return clip;
}

// The file name without its extension becomes the default name: "clips/run.json" gives "run". The
// result is shared as const, so its holders can sample one copy but not add keys to it.
Result<std::shared_ptr<const AnimationClip>> AnimationClip::Load(ResourceStore& store, const std::string& relative) {
  auto json = store.ReadJson(relative);
  if (!json.Ok()) return Failure{json.Error()};
  auto clip = FromJson(json.Value(), store.Describe(relative), std::filesystem::path(relative).stem().string());
  if (!clip.Ok()) return Failure{clip.Error()};
  return std::make_shared<const AnimationClip>(std::move(clip.Value()));
}

} // namespace Engine
