// Viewport points of a camera on the portrait screen: the centre lies on the forward axis, the
// corners on the edges of the field of view (narrower across than up), a world point and its
// viewport point convert into each other, off-screen points give rays beyond the view, and a
// point behind the camera lies on the line back through the same viewport point.

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraViewport : public ::testing::Test {
protected:
  CameraViewport() {
    Engine::GameObject& object = runtime.ActiveScene().CreateObject("Camera");
    object.GetTransform().SetPosition({1, 10, -4});
    object.GetTransform().SetRotation(Engine::RenderCamera::LookRotation({1, 10, -4}, {1, 0, 2}));
    camera = &object.AddComponent<Engine::Camera>();
  }
  Engine::Runtime runtime;
  Engine::Camera* camera = nullptr;
};

TEST_F(CameraViewport, RaysThroughTheCentreAndTheEdges) {
  const Engine::RenderCamera view = camera->View();
  const Engine::Ray centre = camera->ViewportPointToRay({0.5f, 0.5f});
  ExpectNear(centre.origin, view.position);
  ExpectNear(centre.direction, view.Forward());

  const float halfUp = glm::radians(camera->fieldOfView) / 2;
  const float halfAcross = std::atan(std::tan(halfUp) * Engine::Camera::kScreenAspect);
  struct Case {
    glm::vec2 point;
    float angle; // from the forward axis
  };
  for (const Case c :
       {Case{{0.5f, 1}, halfUp}, Case{{0.5f, 0}, halfUp}, Case{{0, 0.5f}, halfAcross}, Case{{1, 0.5f}, halfAcross}}) {
    const Engine::Ray ray = camera->ViewportPointToRay(c.point);
    EXPECT_NEAR(std::acos(glm::dot(ray.direction, view.Forward())), c.angle, 1e-4f);
  }
  // Up is up on the screen, right is right.
  EXPECT_GT(glm::dot(camera->ViewportPointToRay({0.5f, 1}).direction, view.Up()), 0);
  EXPECT_GT(glm::dot(camera->ViewportPointToRay({1, 0.5f}).direction, view.Right()), 0);
  // Just off screen is outside the view.
  EXPECT_GT(std::acos(glm::dot(camera->ViewportPointToRay({0.5f, 1.1f}).direction, view.Forward())), halfUp);
}

TEST_F(CameraViewport, WorldAndViewportPointsConvertIntoEachOther) {
  for (const glm::vec3 viewport : {glm::vec3(0.5f, 0.5f, 5), glm::vec3(0.1f, 0.9f, 12), glm::vec3(-0.1f, 1.1f, 3)}) {
    const glm::vec3 world = camera->ViewportToWorldPoint(viewport);
    ExpectNear(camera->WorldToViewportPoint(world), viewport);
  }
  // Behind the camera: the direction from that point to the camera is the ray through it.
  const glm::vec2 point{0.2f, 0.7f};
  const glm::vec3 behind = camera->ViewportToWorldPoint({point, -10});
  ExpectNear(glm::normalize(camera->View().position - behind), camera->ViewportPointToRay(point).direction);
}

} // namespace
