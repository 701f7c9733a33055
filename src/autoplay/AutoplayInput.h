#pragma once
// AutoplayInput: the autoplay bot as an input source. It plays through the same input a person
// uses: the on-screen joystick's axes (the values a drag gives, set as a script sets them) and
// finger taps at the screen positions of UI buttons. It never calls game code; it reads the scene
// (AutoplaySight.h), decides (AutoplayPolicy.h) and steers (AutoplaySteering.h).
//
// Each frame (Feed, at the start of the frame, before any Update): the person's own source (the
// window's, or a script) is fed first. A touch, a click or a key from the person hands control to
// them: the bot lets go of the stick and stays quiet until the level ends (the next scene load, or
// the level being won or lost after the hand-over). Otherwise the bot thinks every `thinkFrames`
// frames: it looks, decides, and feeds what changed (a new stick direction, a tap: down on one
// frame, up kTapFrames later). Between thoughts the stick stays as it was.
//
// Recording (`recordFile`): every event the bot feeds is written as a ScriptedInput line with its
// frame number ("120f joystick 0.707 0.707", "300f pointer down 540 100"), so the file played with
// --input, on the same seed and frame time, feeds the game exactly the same input. The file is
// written as the run goes (line by line). Decisions are logged ("autoplay: frame 120: cut crops")
// when `logDecisions` is on, only when they change. Frame-loop thread only.

#include "autoplay/AutoplayPolicy.h"

#include "engine/core/Event.h"
#include "engine/core/Result.h"
#include "engine/input/InputSource.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Runtime;
class Scene;
} // namespace Engine

struct AutoplaySettings {
  int thinkFrames = 6; // 10 thoughts a second at 60 frames a second
  std::optional<std::filesystem::path> recordFile;
  bool logDecisions = false;
};

class AutoplayInput : public Engine::InputSource {
public:
  static constexpr int kTapFrames = 2; // a tap's finger stays down this many frames

  // `person`: the source a person plays through (may be null). A record file that cannot be
  // opened is an error naming it.
  static Engine::Result<std::unique_ptr<AutoplayInput>> Create(Engine::Runtime& runtime,
                                                               std::unique_ptr<Engine::InputSource> person,
                                                               AutoplaySettings settings);
  // Whether a record file can be written (it is created empty): for a start that checks its
  // files before any service runs.
  static Engine::Result<void> CheckRecordFile(const std::filesystem::path& file);
  ~AutoplayInput() override;

  void Feed(Engine::Input& input, const Engine::InputFrame& frame) override;

  bool PersonInControl() const { return _personInControl; }
  std::uint64_t Thoughts() const { return _thoughts; }

private:
  AutoplayInput(Engine::Runtime& runtime, std::unique_ptr<Engine::InputSource> person, AutoplaySettings settings);

  bool PersonActed(const Engine::Input& input) const;
  void HandOver(Engine::Input& input, const Engine::InputFrame& frame, Engine::Scene& scene);
  void Think(Engine::Input& input, const Engine::InputFrame& frame, Engine::Scene& scene);
  void SetStick(Engine::Input& input, const Engine::InputFrame& frame, glm::vec2 axes);
  void Tap(Engine::Input& input, const Engine::InputFrame& frame, glm::vec2 point);
  void Release(Engine::Input& input, const Engine::InputFrame& frame);
  void Record(const Engine::InputFrame& frame, const std::string& event);

  Engine::Runtime& _runtime;
  std::unique_ptr<Engine::InputSource> _person;
  AutoplaySettings _settings;
  std::ofstream _record;
  Engine::Subscription _sceneLoaded;

  AutoplayMemory _memory;
  std::string _lastReason;
  glm::vec2 _stick{0.0f};
  std::optional<glm::vec2> _finger;   // where the bot's finger is down
  std::uint64_t _fingerUpFrame = 0;   // when it lifts
  std::uint64_t _nextThought = 0;
  std::uint64_t _thoughts = 0;
  bool _personInControl = false;
  bool _finishedAtHandOver = false;
  bool _levelEnded = false; // a scene loaded since the hand-over
};
