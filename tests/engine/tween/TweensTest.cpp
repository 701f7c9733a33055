/*
 * Runs the tween shortcuts against simulated time and checks the values they write. A typical test
 * keeps its target in a local variable, starts a tween on it through a getter and a setter, moves
 * time on with Frame or Run, and compares the target at chosen moments. The callables refer to
 * those locals, so no time may pass for a tween once its target is gone. Where a value partway is
 * compared with a fixed number, the easing is linear, so the number follows from the share of the
 * duration that has passed.
 */
#include "TweenFixture.h"

#include "engine/tween/Motions.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <vector>

using namespace Engine;

namespace {

// Both callables capture this, so a box must stay alive and at the same address for as long as a
// tween may call them.
struct Vec3Box {
  glm::vec3 v{0};
  Tweens::Getter<glm::vec3> Get() {
    return [this] { return v; };
  }
  Tweens::Setter<glm::vec3> Set() {
    return [this](const glm::vec3& x) { v = x; };
  }
};

void ExpectVec(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace

using Shortcuts = TweenFixture;

TEST_F(Shortcuts, PunchSwingsBothWaysAndComesBackToRest) {
  struct Case {
    int vibrato;
    float elasticity;
  };
  for (const Case c : {Case{10, 1}, Case{0, 0}, Case{3, 0.5f}}) {
    SCOPED_TRACE(testing::Message() << "vibrato " << c.vibrato << " elasticity " << c.elasticity);
    Vec3Box scale{glm::vec3(1)};
    Tweens::Punch(scale.Get(), scale.Set(), glm::vec3(0.2f), 0.5f, c.vibrato, c.elasticity);
    float highest = 1, lowest = 1;
    // 64 frames of 1/128 s add up to exactly the 0.5 s duration, as both are exact in binary, so
    // the tween has ended when the loop does.
    for (int i = 0; i < 64; ++i) {
      Frame(1.0f / 128);
      highest = std::max(highest, scale.v.x);
      lowest = std::min(lowest, scale.v.x);
    }
    EXPECT_NEAR(highest, 1.2f, 0.01f); // the first swing is the full punch
    // Elasticity sets how far the swing passes rest on the other side. At 1 the scale must drop
    // below 1 - 0.2 * 1 * 0.3 = 0.94, at 0.5 below 0.97, and at 0 it may not pass rest at all.
    if (c.elasticity == 0)
      EXPECT_GE(lowest, 1 - 1e-5f); // never beyond rest
    else
      EXPECT_LT(lowest, 1 - 0.2f * c.elasticity * 0.3f);
    ExpectVec(scale.v, glm::vec3(1), 1e-6f);
    EXPECT_EQ(manager.ActiveCount(), 0);
  }
}

TEST_F(Shortcuts, ShakeStaysInsideItsStrengthAndComesBackToRest) {
  const glm::vec3 rest(5, 1, -2), strength(1, 0.5f, 0);
  Vec3Box pos{rest};
  Tweens::Shake(pos.Get(), pos.Set(), 1, strength, 20, 90, true);
  bool moved = false;
  for (int i = 0; i < 128; ++i) {
    Frame(1.0f / 128);
    const glm::vec3 d = glm::abs(pos.v - rest);
    EXPECT_LE(d.x, strength.x + 1e-5f);
    EXPECT_LE(d.y, strength.y + 1e-5f);
    // The strength is 0 along z, so that axis has to stay exactly at rest, without a tolerance.
    EXPECT_EQ(d.z, 0);
    // Without this a shake that did nothing would meet all the bounds above.
    moved = moved || d.x > 0.1f;
  }
  EXPECT_TRUE(moved);
  ExpectVec(pos.v, rest, 1e-6f);
}

TEST_F(Shortcuts, ShakeRepeatsForTheSameSeedOnly) {
  // Seeds the manager before the tween starts and samples it 8 times. The 8 frames of 1/16 s fill
  // the 0.5 s duration, so the tween is over before pos, which its setter writes to, goes out of
  // scope.
  auto path = [&](std::uint32_t seed) {
    manager.SetSeed(seed);
    Vec3Box pos;
    Tweens::Shake(pos.Get(), pos.Set(), 0.5f, glm::vec3(1), 10);
    std::vector<glm::vec3> samples;
    for (int i = 0; i < 8; ++i) {
      Frame(1.0f / 16);
      samples.push_back(pos.v);
    }
    return samples;
  };
  EXPECT_EQ(path(7), path(7));
  EXPECT_NE(path(7), path(8));
}

TEST_F(Shortcuts, ShakeWithoutRandomnessGoesStraightBackAndForth) {
  const MotionKeys keys = ShakeKeys(glm::vec3(1), 1, 6, 0, false, [&] { return manager.Random01(); });
  ASSERT_EQ(keys.size(), 8u);
  // Leaves out the first and last of the 8 keys. Keys 1 to 6 are the swings, each the opposite of
  // the one before.
  for (size_t i = 2; i + 1 < keys.size(); ++i) ExpectVec(keys[i], -keys[i - 1]);
  EXPECT_NEAR(glm::length(keys[1]), 1, 1e-4f); // full strength, no fade-out
}

TEST_F(Shortcuts, JumpHopsAndLandsOnTheEnd) {
  Vec3Box pos;
  // Two hops in one second take 0.5 s each, so the first peaks at 0.25 s, a quarter of the way
  // along x, at height 2.
  Tweens::Jump(pos.Get(), pos.Set(), glm::vec3(4, 0, 0), 2, 2, 1).SetEase(Ease::Linear);
  Run(0.25f);
  ExpectVec(pos.v, glm::vec3(1, 2, 0)); // top of the first hop
  Run(0.25f);
  ExpectVec(pos.v, glm::vec3(2, 0, 0)); // between hops
  Run(0.5f);
  ExpectVec(pos.v, glm::vec3(4, 0, 0));
}

TEST_F(Shortcuts, LiteralEulerRotationTurnsPast360) {
  glm::quat literal(1, 0, 0, 0), shortest(1, 0, 0, 0);
  auto get = [](glm::quat& q) { return [&q] { return q; }; };
  auto set = [](glm::quat& q) { return [&q](const glm::quat& v) { q = v; }; };
  Tweens::Rotate(get(literal), set(literal), {0, 0, 720}, 1, Tweens::RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Tweens::Rotate(get(shortest), set(shortest), {0, 0, 720}, 1).SetEase(Ease::Linear);
  Run(0.125f);
  const glm::vec3 x = literal * glm::vec3(1, 0, 0);
  ExpectVec(x, glm::vec3(0, 1, 0));            // a quarter turn after an eighth of the time
  // A quaternion and its negative are the same rotation, so w may be 1 or -1.
  EXPECT_NEAR(std::abs(shortest.w), 1, 1e-5f); // 720 is where it already is
  Run(0.875f);
  EXPECT_NEAR(std::abs(literal.w), 1, 1e-4f);
}

TEST_F(Shortcuts, QuaternionsSlerpAndRelativeComposes) {
  const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  glm::quat q = quarter;
  // The relative end is composed with the start: 90 degrees on top of 90 turns the x axis to -x.
  Tweens::To<glm::quat>([&] { return q; }, [&](const glm::quat& v) { q = v; }, quarter, 1).SetRelative();
  Run(1);
  const glm::vec3 x = q * glm::vec3(1, 0, 0);
  ExpectVec(x, glm::vec3(-1, 0, 0)); // half a turn in all

  q = glm::quat(1, 0, 0, 0);
  // The second loop goes on from where the first ended, so two quarter turns add up to 180
  // degrees.
  Tweens::To<glm::quat>([&] { return q; }, [&](const glm::quat& v) { q = v; }, quarter, 1)
      .SetLoops(2, LoopType::Incremental);
  Run(2);
  ExpectVec(q * glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0));
}

TEST_F(Shortcuts, FadeFromAppliesAtOnceAndReturnsToTheCurrentAlpha) {
  float alpha = 0.8f;
  Tweens::FadeFrom([&] { return alpha; }, [&](const float& a) { alpha = a; }, 0, 1).SetEase(Ease::Linear);
  EXPECT_FLOAT_EQ(alpha, 0);
  Run(0.5f);
  EXPECT_FLOAT_EQ(alpha, 0.4f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(alpha, 0.8f);
}

TEST_F(Shortcuts, ColourTweensAndAlphaOnlyFades) {
  glm::vec4 colour(1, 0, 0, 1);
  auto get = [&] { return colour; };
  auto set = [&](const glm::vec4& c) { colour = c; };
  Tweens::Color(get, set, glm::vec4(0, 0, 1, 0.5f), 1).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_FLOAT_EQ(colour.r, 0.5f);
  EXPECT_FLOAT_EQ(colour.b, 0.5f);
  EXPECT_FLOAT_EQ(colour.a, 0.75f);
  // Drops the colour tween halfway, leaving red at 0.5 and alpha at 0.75 for the fade to start
  // from.
  manager.Clear();

  Tweens::FadeColor(get, set, 0, 1).SetEase(Ease::Linear);
  Run(0.5f);
  // A fade that wrote back the whole colour it started with would undo this change.
  colour.g = 1; // someone else tints meanwhile
  Run(0.5f);
  EXPECT_FLOAT_EQ(colour.a, 0);
  EXPECT_FLOAT_EQ(colour.g, 1);
  EXPECT_FLOAT_EQ(colour.r, 0.5f);
}

TEST_F(Shortcuts, FreeValuesAndUniformScale) {
  std::vector<float> seen;
  Tweens::Value<float>(10, 20, 1, [&](const float& v) { seen.push_back(v); }).SetEase(Ease::Linear);
  Vec3Box scale{glm::vec3(1, 2, 3)};
  Tweens::Scale(scale.Get(), scale.Set(), 0.0f, 1).SetEase(Ease::Linear);
  glm::vec2 anchor(0);
  Tweens::To<glm::vec2>([&] { return anchor; }, [&](const glm::vec2& v) { anchor = v; }, {2, 4}, 1)
      .SetEase(Ease::Linear);
  // Two steps of 0.25 s, so the setter is called twice, with 12.5 and 15.
  Run(0.5f, 0.25f);
  EXPECT_EQ(seen, (std::vector<float>{12.5f, 15}));
  ExpectVec(scale.v, glm::vec3(0.5f, 1, 1.5f));
  EXPECT_FLOAT_EQ(anchor.y, 2);
}
