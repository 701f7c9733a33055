/*
 * Gives camera tests a live runtime whose scene they fill by hand or from JSON text and then step
 * frame by frame. The constructor registers the camera and render types and installs the camera
 * system, so the helpers can add those components straight away. A test sets up its cameras, calls
 * Frames, then reads the results from the components it holds by reference.
 */
#pragma once
// A runtime with the camera rig installed, frames of exactly 1/64 s (so times add up without
// rounding), and helpers to make virtual cameras and to load small scenes from JSON.

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/CameraFraming.h"
#include "engine/cameras/CameraNoise.h"
#include "engine/cameras/CameraRegistry.h"
#include "engine/cameras/CameraSystem.h"
#include "engine/cameras/CameraTypes.h"
#include "engine/cameras/TargetGroup.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/data/SceneFile.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

class RigFixture : public ::testing::Test {
protected:
  static constexpr double kFrame = 1.0 / 64.0;

  // runtime is ready to use here although it is declared last: members are initialised before the
  // constructor body runs.
  RigFixture() {
    Engine::RegisterCameraTypes();
    Engine::RegisterRenderTypes();
    Engine::CameraSystem::Install(runtime);
  }

  Engine::Scene& S() { return runtime.ActiveScene(); }

  Engine::VirtualCamera& AddCamera(const std::string& name, int priority, const glm::vec3& position = glm::vec3(0)) {
    Engine::GameObject& object = S().CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto& camera = object.AddComponent<Engine::VirtualCamera>();
    camera.priority = priority;
    return camera;
  }

  // The real camera: a render Camera with a brain on it.
  Engine::CameraBrain& AddBrain(float blendTime = 0) {
    Engine::GameObject& object = S().CreateObject("Main Camera");
    object.AddComponent<Engine::Camera>();
    auto& brain = object.AddComponent<Engine::CameraBrain>();
    brain.defaultBlendTime = blendTime;
    return brain;
  }

  void Load(const char* text) {
    const auto json = nlohmann::json::parse(text);
    S().BeginBatch();
    auto built = Engine::SceneFile::Build(S(), json, "camera test scene");
    // Close the batch before the assert: on failure ASSERT_TRUE returns from Load, which would
    // leave the batch open.
    S().EndBatch(built.Ok());
    ASSERT_TRUE(built.Ok()) << built.Error();
  }

  template <typename T> T& Find(const char* name) {
    Engine::GameObject* object = S().FindObject(name);
    EXPECT_NE(object, nullptr) << name;
    T* component = object ? object->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << name;
    return *component;
  }

  // With the default length, 64 frames make exactly one second.
  void Frames(int count, double frame = kFrame) {
    for (int i = 0; i < count; ++i) runtime.Frame(frame);
  }

  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR, 0.02f, kFrame}};
};
