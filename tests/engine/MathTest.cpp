/*
 * Checks the vector, scalar, random number, box and matrix helpers on small inputs whose results
 * can be worked out by hand. The random tests each seed the generator first, since its state
 * carries over from call to call. The matrix tests mainly send points through a finished matrix
 * instead of reading its cells, which pins down the row vector convention and the order in which
 * scale, turn and move take effect.
 */
#include <gtest/gtest.h>

#include "engine/AABB.h"
#include "engine/MathFunctions.h"
#include "engine/Matrix4.h"
#include "engine/Random.h"
#include "engine/Vec2.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

// The limit itself still counts as equal, and each axis is judged alone: (0.001, 0.001) matches
// zero although its length is about 0.0014.
TEST(Vec2, ComparesWithAPerAxisToleranceOfOneThousandth) {
  EXPECT_TRUE(Vec2(0, 0) == Vec2(0.001f, 0.001f));
  EXPECT_TRUE(Vec2(0, 0) != Vec2(0.0011f, 0));
  EXPECT_TRUE(Vec2(0, 0) != Vec2(0, -0.0011f));
}

// EXPECT_EQ on vectors goes through their own ==, so these results may be off by up to 0.001 on
// each axis.
TEST(Vec2, ArithmeticAndHelpers) {
  EXPECT_EQ(Vec2(1, 2) + Vec2(3, 4), Vec2(4, 6));
  EXPECT_EQ(Vec2(1, 2) - Vec2(3, 5), Vec2(-2, -3));
  EXPECT_EQ(-Vec2(1, -2), Vec2(-1, 2));
  EXPECT_EQ(Vec2(1, 2) * 3, Vec2(3, 6));
  EXPECT_EQ(Vec2(3, 6) / 3, Vec2(1, 2));
  EXPECT_FLOAT_EQ(Dot(Vec2(1, 2), Vec2(3, 4)), 11);
  EXPECT_FLOAT_EQ(Length(Vec2(3, 4)), 5);
  EXPECT_EQ(Normalized(Vec2(3, 4)), Vec2(0.6f, 0.8f));
  // A zero vector has no direction, and dividing it by its length of 0 would give NaN, so zero
  // must come back.
  Vec2 zero = Normalized(Vec2(0, 0));
  EXPECT_TRUE(IsZero(zero));
  // IsZero is exact where == is tolerant. Squaring 1e-30 underflows to 0 in a float, so a test on
  // the squared length would get this case wrong.
  EXPECT_FALSE(IsZero(Vec2(0, 1e-30f)));
  EXPECT_EQ(Lerp(Vec2(0, 0), Vec2(10, 20), 1.5f), Vec2(15, 30));  // t is not clamped
}

struct ScalarCase {
  float value, low, high, expected;
};

TEST(MathFunctions, ClampAndLerpTo) {
  // The last row has its bounds crossed, low 3 and high 1, and shows that the low bound wins.
  const ScalarCase clamps[] = {{5, 1, 3, 3}, {0, 1, 3, 1}, {2, 1, 3, 2}, {2, 3, 1, 3}};
  for (const auto& c : clamps)
    EXPECT_FLOAT_EQ(Clamp(c.value, c.low, c.high), c.expected) << c.value;
  EXPECT_EQ(Clamp(7, 0, 5), 5);
  EXPECT_EQ(Clamp(-1, 0, 5), 0);
  // LerpTo is limited on one side only: t = 1.5 stops at 10 instead of reaching 15, while t = -0.5
  // runs on to -5.
  EXPECT_FLOAT_EQ(LerpTo(0, 10, 1.5f), 10);
  EXPECT_FLOAT_EQ(LerpTo(0, 10, -0.5f), -5);
  EXPECT_FLOAT_EQ(LerpTo(0, 10, 0.25f), 2.5f);
}

TEST(MathFunctions, AnglesAndIntervals) {
  EXPECT_FLOAT_EQ(DegreesToRadians(180), kPi);
  EXPECT_FLOAT_EQ(RadiansToDegrees(kPi / 2), 90);
  EXPECT_TRUE(InOpenInterval(1, 0, 2));
  EXPECT_FALSE(InOpenInterval(2, 0, 2));
  EXPECT_TRUE(InClosedInterval(2, 0, 2));
}

TEST(MathFunctions, LineValueAtAndTheVerticalLine) {
  // The arguments are two points and then the x to look up. The second line has a slope of 2, so
  // at x = 6 it gives 1 + 2 * 4 = 9, which lies beyond both points: the line is extended, not cut
  // off.
  EXPECT_FLOAT_EQ(LineValueAt(0, 0, 10, 5, 4), 2);
  EXPECT_FLOAT_EQ(LineValueAt(2, 1, 4, 5, 6), 9);
  Testing::MessageBoxRecorder boxes;
  // Both points have x = 3, so there is no slope to compute. The recorder must already exist to
  // catch the box; the returned value is left unchecked.
  LineValueAt(3, 1, 3, 8, 3);
  EXPECT_TRUE(boxes.Saw("lerping a vertical line"));
}

TEST(Random, StaysInTheRangeTheFormulasAreWrittenFor) {
  SRand(12345);
  // Each extreme starts at the opposite end, so the first draw replaces it. Both ends have to be
  // hit exactly, which needs far more draws than there are values; the fixed seed makes the
  // outcome repeatable.
  int lowest = kRandMax, highest = 0;
  for (int i = 0; i < 200000; ++i) {
    int r = Rand();
    lowest = std::min(lowest, r);
    highest = std::max(highest, r);
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, kRandMax);
}

TEST(Random, AFixedSeedRepeatsTheSequence) {
  SRand(7);
  std::vector<int> first;
  for (int i = 0; i < 5; ++i) first.push_back(Rand());
  SRand(7);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Rand(), first[i]);
  SRand(1);
  EXPECT_EQ(Rand(), 41);  // the classic generator's first value for seed 1
}

TEST(Random, RandomRangeStaysWithinItsBoundsAndCollapsesWhenTheyMeet) {
  SRand(99);
  for (int i = 0; i < 10000; ++i) {
    float r = RandomRange(-3, 5);
    ASSERT_GE(r, -3);
    ASSERT_LE(r, 5);
  }
  // Equal bounds leave a width of 0, so the result is 4 whatever number is drawn.
  EXPECT_FLOAT_EQ(RandomRange(4, 4), 4);
}

// The first pair shares only the edge x = 10. The third box covers the same x range and is apart
// by 0.5 in y alone, so both axes have to be tested.
TEST(AABB, TouchingBoxesOverlapAndEdgesCountOnlyForContains) {
  AABB box(Vec2(0, 0), Vec2(10, 10));
  EXPECT_TRUE(AABB::Overlaps(box, AABB(Vec2(10, 0), Vec2(20, 10))));
  EXPECT_FALSE(AABB::Overlaps(box, AABB(Vec2(10.5f, 0), Vec2(20, 10))));
  EXPECT_FALSE(AABB::Overlaps(box, AABB(Vec2(0, -5), Vec2(10, -0.5f))));
  EXPECT_TRUE(box.Contains(Vec2(10, 5)));
  EXPECT_FALSE(box.ContainsStrict(Vec2(10, 5)));
  EXPECT_TRUE(box.ContainsStrict(Vec2(5, 5)));
  EXPECT_FLOAT_EQ(box.Height(), 10);
}

// Multiplies a whole row of four, so that z and w can be checked too, which a Vec2 result would
// hide.
void ExpectRow(const Matrix4& m, const float in[4], const float expected[4]) {
  float out[4];
  TransformRow(in, m, out);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[i], expected[i], 1e-5) << "component " << i;
}

TEST(Matrix4, TranslationCarriesZEqualToOne) {
  Matrix4 m;
  MatrixTranslation(&m, 2, 3);
  const float origin[4] = {0, 0, 0, 1}, moved[4] = {2, 3, 1, 1};
  ExpectRow(m, origin, moved);
}

TEST(Matrix4, RotationIsCounterClockwiseForRowVectors) {
  Matrix4 m;
  MatrixRotationZ(&m, 90);
  // (1, 0) must land on (0, 1). Read with column vectors, the same matrix would turn it to (0,
  // -1).
  Vec2 p = TransformPoint(Vec2(1, 0), m);
  EXPECT_NEAR(p.x, 0, 1e-6);
  EXPECT_NEAR(p.y, 1, 1e-6);
}

TEST(Matrix4, Transform2DScalesAboutThePivotThenRotatesThenTranslates) {
  Matrix4 m;
  // Without rotation: scale about the pivot, then move.
  MatrixTransform2D(&m, Vec2(10, 10), 2, 3, 0, 5, -5);
  // The point is (1, 2) away from the pivot; scaled that is (2, 6), and with the move of (5, -5)
  // it ends at (17, 11).
  Vec2 p = TransformPoint(Vec2(11, 12), m);
  EXPECT_NEAR(p.x, 10 + 2 * 1 + 5, 1e-4);
  EXPECT_NEAR(p.y, 10 + 3 * 2 - 5, 1e-4);
  // Uniform scale with a turn of 90 degrees about the pivot.
  MatrixTransform2D(&m, Vec2(1, 1), 2, 2, 90, 0, 0);
  // The offset (1, 0) grows to (2, 0), turns to (0, 2) and is added to the pivot (1, 1), giving
  // (1, 3).
  p = TransformPoint(Vec2(2, 1), m);
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.y, 3, 1e-4);
  // The pivot itself only moves by the translation.
  MatrixTransform2D(&m, Vec2(4, -2), 0.5f, 7, 33, 1, 2);
  // The offset from the pivot is zero, so the uneven scale and the turn have nothing to act on.
  p = TransformPoint(Vec2(4, -2), m);
  EXPECT_NEAR(p.x, 5, 1e-4);
  EXPECT_NEAR(p.y, 0, 1e-4);
}

TEST(Matrix4, InverseUndoesAProjectionAndRefusesASingularMatrix) {
  Matrix4 projection, inverse, product;
  MatrixOrthographic(&projection, 1366, 768, 0, 1);
  ASSERT_TRUE(MatrixInverse(&inverse, projection));
  product = projection * inverse;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(product(i, j), i == j ? 1 : 0, 1e-5);
  // Half of 1366 by 768 must map to (1, 1), which puts the origin in the middle of the view.
  Vec2 corner = TransformPoint(Vec2(683, 384), projection);
  EXPECT_NEAR(corner.x, 1, 1e-6);
  EXPECT_NEAR(corner.y, 1, 1e-6);
  Matrix4 singular;
  // A zero scale on x makes the determinant 0, and the refusal is reported through the return
  // value.
  MatrixScaling(&singular, 0, 1);
  EXPECT_FALSE(MatrixInverse(&inverse, singular));
}

}  // namespace
}  // namespace Tenvik
