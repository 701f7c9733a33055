// The scene's main camera: the one tagged "MainCamera" wherever it stands among the cameras,
// else the first; inactive cameras do not count.

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  const char* name;
  std::vector<std::string> cameras; // tag per camera, in creation order; "-" an inactive one
  int main;                         // index of the expected main camera, -1 none
};

TEST(CameraLookup, TheTaggedCameraElseTheFirstActiveOne) {
  const Case cases[] = {
      {"no cameras", {}, -1},
      {"one untagged", {""}, 0},
      {"tagged after an untagged one", {"", "MainCamera"}, 1},
      {"tagged first", {"MainCamera", ""}, 0},
      {"an inactive tagged one is skipped", {"-MainCamera", ""}, 1},
      {"only inactive ones", {"-", "-MainCamera"}, -1},
  };
  for (const Case& c : cases) {
    Engine::Runtime runtime;
    Engine::Scene& scene = runtime.ActiveScene();
    std::vector<Engine::Camera*> made;
    for (const std::string& tag : c.cameras) {
      const bool inactive = !tag.empty() && tag[0] == '-';
      Engine::GameObject& object = scene.CreateObject("Camera");
      object.SetTag(inactive ? tag.substr(1) : tag);
      made.push_back(&object.AddComponent<Engine::Camera>());
      if (inactive) object.SetActive(false);
    }
    Engine::Camera* expected = c.main < 0 ? nullptr : made[static_cast<std::size_t>(c.main)];
    EXPECT_EQ(Engine::Camera::Main(scene), expected) << c.name;
  }
}

} // namespace
