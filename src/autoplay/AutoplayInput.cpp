/*
 * Turns decisions about the scene into joystick and touch events, on the same input that the
 * person's source writes to. Feed settles who is in control, lifts a finger that is due and then
 * thinks if a thought is due. Changes to the stick and finger go through SetStick, Tap and
 * Release, which update the remembered state, feed the input and record the same values, so a
 * replay matches the live run.
 */
#include "autoplay/AutoplayInput.h"

#include "autoplay/AutoplaySight.h"
#include "autoplay/AutoplaySteering.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace {

// A tap changes the screen (a window closes, a menu opens): the next look waits for it.
constexpr std::uint64_t kFramesAfterTap = 20;

// An axis as a recorded line writes it, and the value a replay reads back from that text.
std::string AxisText(float value) {
  char text[16];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
  return text;
}

// Text that doesn't parse leaves the value at 0, a centred axis.
float AxisRead(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return static_cast<float>(value);
}

// Drops the fraction: 540.9 becomes "540".
std::string PixelText(float value) { return std::to_string(static_cast<long>(value)); }

} // namespace

// Opening with trunc empties an existing file.
Engine::Result<void> AutoplayInput::CheckRecordFile(const std::filesystem::path& file) {
  std::error_code error;
  std::ofstream probe;
  if (!std::filesystem::is_directory(file, error)) probe.open(file, std::ios::binary | std::ios::trunc);
  if (!probe.is_open() || !probe) return Engine::Failure{file.string() + ": cannot write the recorded input file"};
  return {};
}

Engine::Result<std::unique_ptr<AutoplayInput>> AutoplayInput::Create(Engine::Runtime& runtime,
                                                                     std::unique_ptr<Engine::InputSource> person,
                                                                     AutoplaySettings settings) {
  // The constructor is private, so make_unique can't be used here.
  std::unique_ptr<AutoplayInput> input(new AutoplayInput(runtime, std::move(person), std::move(settings)));
  if (input->_settings.recordFile) {
    if (auto checked = CheckRecordFile(*input->_settings.recordFile); !checked.Ok()) return Engine::Failure{checked.Error()};
    input->_record.open(*input->_settings.recordFile, std::ios::binary | std::ios::trunc);
    input->_record << "# Input the autoplay bot fed the game, one event per frame-numbered line (--input replays it).\n";
    input->_record.flush();
  }
  return input;
}

AutoplayInput::AutoplayInput(Engine::Runtime& runtime, std::unique_ptr<Engine::InputSource> person,
                             AutoplaySettings settings)
    : _runtime(runtime), _person(std::move(person)), _settings(std::move(settings)) {
  // A negative count would wrap when cast to unsigned: -6 at frame 3 would put the next thought
  // near 2^64 and silence the bot.
  if (_settings.thinkFrames < 1) _settings.thinkFrames = 1;
  // The handler captures this, so the destructor has to unsubscribe it.
  _sceneLoaded = _runtime.SceneLoaded.Subscribe([this](Engine::Scene&) {
    _levelEnded = true;
    _memory = {};
  });
}

AutoplayInput::~AutoplayInput() { _runtime.SceneLoaded.Unsubscribe(_sceneLoaded); }

void AutoplayInput::Feed(Engine::Input& input, const Engine::InputFrame& frame) {
  if (_person) _person->Feed(input, frame);
  Engine::Scene& scene = _runtime.ActiveScene();

  if (_personInControl) {
    const AutoplaySight sight = AutoplayLook(scene);
    // If the level was already finished at the hand-over, sight.finished proves nothing new and
    // only a scene load gives control back.
    if (!_levelEnded && !(sight.finished && !_finishedAtHandOver)) return;
    _personInControl = false;
    // Makes the bot think on this very frame, further down.
    _nextThought = frame.number;
    if (_settings.logDecisions) Engine::Log::Info("autoplay: frame " + std::to_string(frame.number) + ": back to the bot");
  } else if (PersonActed(input)) {
    HandOver(input, frame, scene);
    return;
  }

  // Lifting comes before thinking: a tap at frame 300 lifts at 302, and the next thought comes at
  // 320.
  if (_finger && frame.number >= _fingerUpFrame) Release(input, frame);
  if (frame.number >= _nextThought) {
    Think(input, frame, scene);
    ++_thoughts;
  }
}

bool AutoplayInput::PersonActed(const Engine::Input& input) const {
  // The bot's own finger was fed on an earlier frame, so whatever goes down now is the person's.
  for (const Engine::Pointer& pointer : input.Pointers())
    if (pointer.pressed) return true;
  // Held keys count, not just new presses, so a key still down after control returns takes it away
  // again on the next frame.
  return input.AnyKeyHeld();
}

void AutoplayInput::HandOver(Engine::Input& input, const Engine::InputFrame& frame, Engine::Scene& scene) {
  _personInControl = true;
  // Clears a scene load seen while the bot was playing, which would otherwise end the person's
  // turn at once.
  _levelEnded = false;
  _finishedAtHandOver = AutoplayLook(scene).finished;
  if (_finger) Release(input, frame);
  SetStick(input, frame, glm::vec2(0.0f));
  // Lets the first decision after the bot returns be logged even if it is the same as the last
  // one.
  _lastReason.clear();
  if (_settings.logDecisions)
    Engine::Log::Info("autoplay: frame " + std::to_string(frame.number) + ": a person takes control until the level ends");
}

void AutoplayInput::Think(Engine::Input& input, const Engine::InputFrame& frame, Engine::Scene& scene) {
  const AutoplaySight sight = AutoplayLook(scene);
  const AutoplayPlan plan = AutoplayDecide(sight, _memory);
  if (_settings.logDecisions && plan.reason != _lastReason)
    Engine::Log::Info("autoplay: frame " + std::to_string(frame.number) + ": " + plan.reason);
  _lastReason = plan.reason;
  _nextThought = frame.number + static_cast<std::uint64_t>(_settings.thinkFrames);

  if (plan.press) {
    if (_finger) return; // the last tap has not lifted yet
    // The stick is centred first because no thought will change it for the next 20 frames.
    SetStick(input, frame, glm::vec2(0.0f));
    Tap(input, frame, *plan.press);
    _nextThought = frame.number + kFramesAfterTap;
    return;
  }
  SetStick(input, frame, sight.hasSquad ? AutoplaySteer(scene, sight.leader, plan) : glm::vec2(0.0f));
}

void AutoplayInput::SetStick(Engine::Input& input, const Engine::InputFrame& frame, glm::vec2 axes) {
  const std::string x = AxisText(axes.x), y = AxisText(axes.y);
  // Feeds the value read back from the text, so 0.70711 goes in as 0.707, and a change lost in
  // rounding is neither fed nor recorded.
  const glm::vec2 fed(AxisRead(x), AxisRead(y));
  if (fed == _stick) return;
  _stick = fed;
  input.SetScriptedJoystick(fed);
  Record(frame, "joystick " + x + " " + y);
}

void AutoplayInput::Tap(Engine::Input& input, const Engine::InputFrame& frame, glm::vec2 point) {
  // Whole pixels, as in the recorded line.
  point = glm::vec2(static_cast<float>(static_cast<long>(point.x)), static_cast<float>(static_cast<long>(point.y)));
  _finger = point;
  _fingerUpFrame = frame.number + kTapFrames;
  input.PointerDown(0, point, Engine::PointerKind::Touch);
  Record(frame, "pointer down " + PixelText(point.x) + " " + PixelText(point.y));
}

// Needs a finger that is down; both callers check _finger first.
void AutoplayInput::Release(Engine::Input& input, const Engine::InputFrame& frame) {
  const glm::vec2 point = *_finger;
  _finger.reset();
  input.PointerUp(0, point);
  Record(frame, "pointer up " + PixelText(point.x) + " " + PixelText(point.y));
}

void AutoplayInput::Record(const Engine::InputFrame& frame, const std::string& event) {
  if (!_record.is_open()) return;
  _record << frame.number << "f " << event << '\n';
  // Flushed per event so that a run cut short keeps its earlier lines.
  _record.flush();
}
