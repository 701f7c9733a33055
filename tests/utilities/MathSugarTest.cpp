/*
 * Tests angle, distance, range and clamp helpers, a curve read over a range, and a handle that
 * changes one component of a position. The tests that need transforms or colliders place them in a
 * scene from a shared fixture. Ties, reversed ranges, empty lists and missing targets get most of
 * the attention.
 */
#include "utilities/MathSugar.h"
#include "utilities/RangeCurve.h"
#include "utilities/Vector3ClassSugar.h"

#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Quarn::Utilities::MathSugar;

namespace {

TEST(MathSugarAngle360, CountsCounterClockwise) {
  struct Case {
    glm::vec2 p1, p2, o;
    float expected;
  };
  // The angle runs from p1 to p2 around o and stays positive: a quarter turn clockwise reads 270,
  // not -90. A point lying on o gives 0. In the last row the offsets from (2, 1) are (1, 0) and
  // (0, 1), hence 90.
  for (const Case& c :
       {Case{{1, 0}, {0, 1}, {0, 0}, 90}, Case{{1, 0}, {0, -1}, {0, 0}, 270}, Case{{1, 0}, {1, 0}, {0, 0}, 0},
        Case{{0, 0}, {1, 0}, {0, 0}, 0}, Case{{1, 0}, {-1, 0}, {0, 0}, 180}, Case{{3, 1}, {2, 2}, {2, 1}, 90}})
    EXPECT_NEAR(MathSugar::Angle360(c.p1, c.p2, c.o), c.expected, 1e-3) << c.p1.x << "," << c.p1.y;
}

struct SceneFixture : ::testing::Test {
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::Scene& scene = runtime.ActiveScene();
  Engine::Transform& At(glm::vec3 position) {
    auto& object = scene.CreateObject("at");
    object.GetTransform().SetPosition(position);
    return object.GetTransform();
  }
};

using ClosestTests = SceneFixture;

TEST_F(ClosestTests, TiesKeepTheEarlierElementAndEmptyIsAnError) {
  Engine::Transform& left = At({-1, 0, 0});
  Engine::Transform& right = At({1, 0, 0});
  Engine::Transform& far = At({5, 0, 0});
  // Left and right are both at distance 1, so their order in the list decides; the next line swaps
  // them and gets the other one.
  EXPECT_EQ(MathSugar::Closest(glm::vec3(0), {&far, &left, &right}), &left);
  EXPECT_EQ(MathSugar::Closest(glm::vec3(0), {&far, &right, &left}), &right);
  EXPECT_EQ(MathSugar::Closest(glm::vec3(4, 0, 0), {&left, &far}), &far);
  EXPECT_THROW(MathSugar::Closest(glm::vec3(0), std::vector<Engine::Transform*>{}), std::invalid_argument);
  EXPECT_THROW(MathSugar::Average({}), std::invalid_argument);
  EXPECT_EQ(MathSugar::AveragePosition({&left, &right, &far}), glm::vec3(5.0f / 3.0f, 0, 0));
}

TEST_F(ClosestTests, ClosestOfTypeSkipsCollidersWithoutTheComponent) {
  auto& near = scene.CreateObject("near");
  auto& nearCollider = near.AddComponent<Engine::SphereCollider>();
  auto& farObject = scene.CreateObject("far");
  farObject.GetTransform().SetPosition({3, 0, 0});
  auto& farCollider = farObject.AddComponent<Engine::SphereCollider>();
  std::vector<Engine::Collider*> colliders{&nearCollider, &farCollider};
  EXPECT_EQ(MathSugar::ClosestOfType<Engine::BoxCollider>(glm::vec3(0), colliders), nullptr);
  auto& box = farObject.AddComponent<Engine::BoxCollider>();
  // The list still holds just the two sphere colliders. The box is found through the object of the
  // second one, so the result need not be an element of the list.
  EXPECT_EQ(MathSugar::ClosestOfType<Engine::BoxCollider>(glm::vec3(0), colliders), &box);
}

TEST(MathSugarNumbers, RangesAndClamps) {
  EXPECT_EQ(MathSugar::FactorRange(0.5f, 2, 4), 5.0f);
  EXPECT_EQ(MathSugar::FactorRange(0.0f, 4, 2), 4.0f);
  EXPECT_EQ(MathSugar::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
  // Tested against min first: with min above max a value below min gives min.
  EXPECT_EQ(MathSugar::Clamp(-1.0f, 2.0f, 1.0f), 2.0f);
  // The limit applies to the size and the sign is kept: -7 limited to 3 becomes -3.
  EXPECT_EQ(MathSugar::SignedClamp(-7.0f, 3.0f), -3.0f);
  EXPECT_TRUE(MathSugar::Between(1.0f, 1.0f, 2.0f));
  EXPECT_EQ(MathSugar::Max({-1, -2}), -1.0f);
}

TEST(RangeCurveTest, ReadsTheCurveOverARangeInEitherOrder) {
  Quarn::Utilities::RangeCurve curve;
  // The ends are given in reverse, yet positions still count from the smaller one: 2.5 is a
  // quarter of the way, the curve there gives 12.5, and the factor 2 makes it 25. Inputs beyond
  // the range use the nearer end.
  curve.range = {10, 0};
  curve.factor = 2;
  curve.curve = Engine::Curve::Linear(0, 10, 1, 20);
  EXPECT_FLOAT_EQ(curve.Compute(-1), 20); // curve at 0, times the factor
  EXPECT_FLOAT_EQ(curve.Compute(11), 40); // curve at 1
  EXPECT_FLOAT_EQ(curve.Compute(5), 30);  // curve at 0.5
  EXPECT_FLOAT_EQ(curve.Compute(2.5f), 25);
}

using VectorSugar = SceneFixture;

TEST_F(VectorSugar, ChangesOneComponentAndRefusesAMissingTarget) {
  Engine::Transform& t = At({1, 2, 3});
  auto position = Quarn::Utilities::Vector3ClassSugar::Position(&t);
  position.SetY(7);
  EXPECT_EQ(t.Position(), glm::vec3(1, 7, 3));
  EXPECT_EQ(position.z(), 3.0f);
  try {
    Quarn::Utilities::Vector3ClassSugar::Position(nullptr);
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "target");
  }
  Engine::Destroy(t.GetGameObject());
  runtime.Frame();
  // The handle was made while its target was alive, so the target is checked again on reading and
  // not just on creation.
  EXPECT_THROW(position.x(), std::invalid_argument);
}

} // namespace
