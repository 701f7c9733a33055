/*
 * Runs a fill bar frame by frame and checks that the image closes a share of the gap, frame time
 * times speed, towards the target calculated one frame earlier. TargetBar supplies a target that
 * the test can set.
 */
#include "UiKitFixture.h"

#include "ui/FillBarBase.h"

namespace {

class TargetBar : public Quarn::UI::FillBarBase {
public:
  float Calculate() override { return target; }
  void Setup(Engine::UiImage& image, float lerpSpeed) {
    _image = &image;
    _lerpSpeed = lerpSpeed;
  }
  float target = 0;
};

class FillBarTest : public UiKitTest::UiKitFixture {
protected:
  TargetBar& Bar(float fill, float target, float lerpSpeed = 1) {
    image = &Image("bar", {0, 0}, {500, 40});
    image->type = Engine::UiImageType::Filled;
    image->fillAmount = fill;
    TargetBar& bar = image->GetGameObject().AddComponent<TargetBar>();
    bar.Setup(*image, lerpSpeed);
    bar.target = target;
    return bar;
  }
  Engine::UiImage* image = nullptr;
};

TEST_F(FillBarTest, ClosesAFrameTimesSpeedOfTheGapEachFrameTowardsLastFramesTarget) {
  Bar(0.5f, 1);
  Frames(1);
  EXPECT_NEAR(image->fillAmount, 0.5f - 0.5f / 60, 1e-5) << "the first frame eases towards the initial 0";
  float expected = image->fillAmount;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    expected += (1 - expected) / 60;
    ASSERT_NEAR(image->fillAmount, expected, 1e-4) << "frame " << i;
  }
  // The gap shrinks by 59/60 per frame, so after 120 frames about 0.13 of it is left and the fill
  // is near 0.93.
  EXPECT_GT(image->fillAmount, 0.8f);
  EXPECT_LT(image->fillAmount, 1.0f);
}

TEST_F(FillBarTest, AStepOfOneOrMoreJumpsToThePreviousTarget) {
  // A speed of 90 at 1/60 s gives a step of 1.5, which must not overshoot. Two frames are needed
  // because the first still aims at the initial 0.
  TargetBar& bar = Bar(0, 0.75f, 90);
  Frames(2);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.75f);
  bar.target = 1.5f;
  Frames(2);
  EXPECT_FLOAT_EQ(image->fillAmount, 1.5f) << "targets outside 0..1 reach the image unchanged";
}

TEST_F(FillBarTest, AZeroTargetEmptiesABarFilledInTheEditor) {
  Bar(1, 0, 3);
  // Each frame keeps 0.95 of the fill, and 0.95 to the power 240 is about 0.000005, below the
  // limit.
  Frames(240);
  EXPECT_LT(image->fillAmount, 1e-4f);
}

TEST_F(FillBarTest, WithoutAnImageOnlyTheTargetIsKept) {
  TargetBar& bar = Box("bare", {0, 0}, {10, 10}).AddComponent<TargetBar>();
  bar.target = 0.3f;
  Frames(2);
  EXPECT_FLOAT_EQ(bar.lastCount, 0.3f);
}

} // namespace
