#pragma once
// Shared by the feedback tests: a headless runtime on the shipped data with the tween system, and
// a feedback kind that records the context of every run.

#include "feedbacks/FeedbackBase.h"
#include "feedbacks/FeedbackPlayer.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace FeedbackTest {

struct RunRecord {
  std::string label;
  glm::vec3 position;
  Engine::GameObject* owner;
  Engine::GameObject* target;
  Engine::AudioClipPtr clip;
};

class RecordingFeedback : public Quarn::FeedbackBase {
public:
  void Play() override { runs->push_back({label, Position, Owner.Get(), Target.Get(), AudioClip}); }
  std::shared_ptr<std::vector<RunRecord>> runs;
  std::string label;
};

class FeedbackFixture : public ::testing::Test {
protected:
  FeedbackFixture() { Engine::Platform::Install(runtime); }

  // A player on its own object with `count` recording feedbacks on child objects "f0", "f1"...
  Quarn::FeedbackPlayer& MakePlayer(int count = 1, const std::string& name = "Player") {
    Engine::GameObject& object = scene.CreateObject(name);
    auto& player = object.AddComponent<Quarn::FeedbackPlayer>();
    std::vector<Engine::Ref<Quarn::FeedbackBase>> feels;
    for (int i = 0; i < count; ++i) feels.emplace_back(&AddRecorder("f" + std::to_string(i), &object.GetTransform()));
    player.SetFeels(std::move(feels));
    return player;
  }

  RecordingFeedback& AddRecorder(const std::string& label, Engine::Transform* parent = nullptr) {
    Engine::GameObject& object = scene.CreateObject(label, parent);
    auto& feedback = object.AddComponent<RecordingFeedback>();
    feedback.runs = runs;
    feedback.label = label;
    return feedback;
  }

  // Advances whole frames of real time `seconds` (at 1/60 s a frame).
  void Advance(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) runtime.Frame(1.0 / 60.0);
  }

  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::Scene& scene = runtime.ActiveScene();
  std::shared_ptr<std::vector<RunRecord>> runs = std::make_shared<std::vector<RunRecord>>();
};

} // namespace FeedbackTest
