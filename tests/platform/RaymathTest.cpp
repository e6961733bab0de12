/*
 * Checks raymath's matrix, quaternion, vector and scalar helpers by feeding them small inputs
 * whose results can be worked out by hand, such as a point turned a quarter circle. Most tests
 * build a matrix or quaternion, apply it to points and compare within a tolerance, so conventions
 * like multiplication order, handedness and storage order are pinned along with the arithmetic.
 * Several expectations record unusual results, such as a zero axis or a transposed matrix, which
 * code built on these helpers may depend on. The tests share only a tolerance and two small
 * helpers, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "raymath.h"

namespace {

// An absolute tolerance, suited to results of about unit size. Tests with coordinates in the
// thousands bring their own, because float rounding there is already larger than this.
const float eps = 1e-5f;

// Uses EXPECT rather than ASSERT, so one wrong component does not hide the other two.
void expectVector(Vector3 actual, Vector3 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, eps) << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << what;
    EXPECT_NEAR(actual.z, expected.z, eps) << what;
}

// Element (row r, column c) of the matrix as it transforms column vectors.
float at(const Matrix& m, int r, int c)
{
    // The array is column-major: column c starts at 4 * c. The x translation, row 0 of column 3,
    // is therefore at index 12.
    return MatrixToFloat(m)[4 * c + r];
}

} // namespace

// "left, then right": translating then scaling moves the translation too.
TEST(Raymath, MatrixMultiplyAppliesLeftFirst)
{
    // The origin moves to x = 1 and is then doubled to x = 2.
    const Matrix m = MatrixMultiply(MatrixTranslate(1.0f, 0.0f, 0.0f), MatrixScale(2.0f, 2.0f, 2.0f));
    expectVector(Vector3Transform(Vector3{0.0f, 0.0f, 0.0f}, m), Vector3{2.0f, 0.0f, 0.0f}, "T then S");
    // In the other order, scaling leaves the origin where it is and the move then adds an unscaled
    // 1.
    const Matrix n = MatrixMultiply(MatrixScale(2.0f, 2.0f, 2.0f), MatrixTranslate(1.0f, 0.0f, 0.0f));
    expectVector(Vector3Transform(Vector3{0.0f, 0.0f, 0.0f}, n), Vector3{1.0f, 0.0f, 0.0f}, "S then T");
}

TEST(Raymath, MatrixInvertUndoesAGeneralTransform)
{
    const Matrix m = MatrixMultiply(MatrixMultiply(MatrixScale(2.0f, 3.0f, 0.5f), MatrixRotate(Vector3{1, 2, 3}, 0.7f)),
                                    MatrixTranslate(4.0f, -5.0f, 6.0f));
    const Matrix identity = MatrixMultiply(m, MatrixInvert(m));
    // Both pointers walk the fields in declaration order, so equal positions name the same field,
    // though i need not be the number in that field's name.
    const float* p = &identity.m0;
    const Matrix expected = MatrixIdentity();
    const float* q = &expected.m0;
    for (int i = 0; i < 16; i++)
        EXPECT_NEAR(p[i], q[i], 1e-4f) << "element " << i;
    // The determinant is the product of the scales, 2 * 3 * 0.5 = 3, since rotation and
    // translation each contribute a factor of 1.
    EXPECT_NEAR(MatrixDeterminant(m), 3.0f, 1e-4f);
}

// The inverse undoes its matrix from either side, for every kind of matrix the game builds.
TEST(Raymath, MatrixInvertTimesItsInputIsTheIdentity)
{
    // Each case carries its own tolerance, as rounding error grows with the size of the entries:
    // the identity must come back exactly, while translations in the thousands are allowed 1e-3.
    const struct Case {
        const char* name;
        Matrix m;
        float tolerance;
    } cases[] = {
        {"identity", MatrixIdentity(), 0.0f},
        {"translation", MatrixTranslate(1024.5f, -3.0f, 77.25f), 1e-4f},
        {"non-uniform scale", MatrixScale(0.25f, 8.0f, 3.0f), 1e-6f},
        {"rotation about x", MatrixRotateX(0.3f), 1e-6f},
        {"rotation about a slanted axis", MatrixRotate(Vector3{-1, 2, 0.5f}, 2.5f), 1e-6f},
        {"scale, rotation, translation",
         MatrixMultiply(MatrixMultiply(MatrixScale(20, 20, 20), MatrixRotateY(1.1f)), MatrixTranslate(3000, 5, -700)),
         1e-3f},
        {"view of a carrier",
         MatrixLookAt(Vector3{2120.4f, 31.7f, 4410.9f}, Vector3{2100.0f, 4.0f, 4400.0f}, Vector3{0, 1, 0}), 1e-3f},
        {"perspective", MatrixPerspective(45.0 * DEG2RAD, 1.0, 0.01, 1000.0), 1e-3f},
        {"every element different", Matrix{2, 0.5f, -1, 4, 0.25f, 3, 1, -2, 1.5f, -0.75f, 5, 1, 0.125f, 2, -3, 6},
         1e-5f},
    };
    const Matrix identity = MatrixIdentity();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Matrix inverse = MatrixInvert(c.m);
        // Multiplying in both orders catches an inverse that is only right from one side within
        // the tolerance.
        const Matrix products[] = {MatrixMultiply(c.m, inverse), MatrixMultiply(inverse, c.m)};
        for (const Matrix& product : products) {
            for (int r = 0; r < 4; r++) {
                for (int col = 0; col < 4; col++) {
                    EXPECT_NEAR(at(product, r, col), at(identity, r, col), c.tolerance)
                        << "row " << r << " column " << col;
                }
            }
        }
    }
}

// What a view matrix is for: the eye goes to the origin, the target straight ahead on -z at its
// distance, the camera's up into the upper half of the y-z plane, and nothing is stretched.
TEST(Raymath, LookAtPutsTheEyeAtTheOriginFacingTheTarget)
{
    const struct Case {
        Vector3 eye, target, up;
    } cases[] = {
        {{3, 4, 5}, {3, 4, 0}, {0, 1, 0}},
        {{2120.4f, 31.7f, 4410.9f}, {2100.0f, 4.0f, 4400.0f}, {0, 1, 0}},
        {{-17.3f, 2.2f, 905.1f}, {-16.9f, 1.4f, 901.7f}, {0, 1, 0}},
        {{0.1f, 50.0f, 0.2f}, {0, 0, 0}, {0.3f, 1, -0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "eye " << c.eye.x << " " << c.eye.y << " " << c.eye.z);
        const Matrix view = MatrixLookAt(c.eye, c.target, c.up);
        // Far from the origin, float rounding of the eye's coordinates sets the tolerance.
        const float tolerance = 1e-6f * (1.0f + Vector3Length(c.eye));
        const Vector3 eye = Vector3Transform(c.eye, view);
        EXPECT_NEAR(Vector3Length(eye), 0.0f, 4 * tolerance);
        const Vector3 target = Vector3Transform(c.target, view);
        EXPECT_NEAR(target.x, 0.0f, 4 * tolerance);
        EXPECT_NEAR(target.y, 0.0f, 4 * tolerance);
        // In the first case the target is 5 units from the eye, so it must land at z = -5.
        EXPECT_NEAR(target.z, -Vector3Distance(c.eye, c.target), 4 * tolerance);
        // Up is a direction, but the transform also translates. Transforming eye + up and
        // subtracting the transformed eye cancels the translation.
        const Vector3 up = Vector3Subtract(Vector3Transform(Vector3Add(c.eye, c.up), view), eye);
        EXPECT_NEAR(up.x, 0.0f, 4 * tolerance);
        EXPECT_GT(up.y, 0.0f);
        for (int r = 0; r < 3; r++) {
            for (int col = 0; col < 3; col++) {
                // Dot products between rows of the upper 3x3 part: 1 for a row with itself and 0
                // for two different rows means a pure rotation, without stretch or shear.
                float dot = 0.0f;
                for (int k = 0; k < 3; k++)
                    dot += at(view, r, k) * at(view, col, k);
                EXPECT_NEAR(dot, r == col ? 1.0f : 0.0f, 1e-6f) << "rows " << r << " and " << col;
            }
            // Here r serves as the column: the bottom row has to be 0 0 0 1, so that points keep w
            // = 1.
            EXPECT_EQ(at(view, 3, r), 0.0f);
        }
        EXPECT_NEAR(at(view, 3, 3), 1.0f, 1e-6f);
    }
}

// Zero axis: no normalisation, so the result is diag(c, c, c, 1).
TEST(Raymath, MatrixRotateCases)
{
    struct Case {
        Vector3 axis;
        float degrees;
        Vector3 point;
        Vector3 expected;
    } cases[] = {
        {{0, 1, 0}, 90, {1, 0, 0}, {0, 0, -1}},    // counter-clockwise about +y
        {{0, 0, 2}, 90, {1, 0, 0}, {0, 1, 0}},     // non-unit axis is normalised
        {{0, 0, 0}, 0, {1, 2, 3}, {1, 2, 3}},      // zero axis at 0: identity
        {{0, 0, 0}, 180, {1, 2, 3}, {-1, -2, -3}}, // zero axis at 180: point reflection
        {{0, 0, 0}, 60, {2, 4, 6}, {1, 2, 3}},     // zero axis: uniform scale by cos
    };
    for (const Case& c : cases) {
        // The table is in degrees for readability, while MatrixRotate takes radians.
        const Matrix m = MatrixRotate(c.axis, c.degrees * DEG2RAD);
        expectVector(Vector3Transform(c.point, m), c.expected, "rotate");
    }
}

TEST(Raymath, QuaternionFromAxisAngleCases)
{
    // With a real axis the half angle is used: PI / 2 about z gives sin and cos of PI / 4. With a
    // zero axis only w = cos(angle) is left, and normalising reduces it to its sign: cos(PI / 3) =
    // 0.5 divided by its length 0.5 is 1.
    struct Case {
        Vector3 axis;
        float radians;
        Quaternion expected;
    } cases[] = {
        {{0, 1, 0}, PI, {0, 1, 0, cosf(PI / 2)}},
        {{0, 0, 3}, PI / 2, {0, 0, sinf(PI / 4), cosf(PI / 4)}},
        // Zero axis: the angle is not halved, the vector part stays zero.
        {{0, 0, 0}, PI / 3, {0, 0, 0, 1}},
        {{0, 0, 0}, PI, {0, 0, 0, -1}},
        {{0, 0, 0}, PI / 2, {0, 0, 0, -1}}, // float cos(pi/2) is a tiny negative
    };
    for (const Case& c : cases) {
        const Quaternion q = QuaternionFromAxisAngle(c.axis, c.radians);
        EXPECT_NEAR(q.x, c.expected.x, eps);
        EXPECT_NEAR(q.y, c.expected.y, eps);
        EXPECT_NEAR(q.z, c.expected.z, eps);
        EXPECT_NEAR(q.w, c.expected.w, eps);
    }
}

// 3.0's QuaternionToMatrix is the transpose: it rotates the other way round
// from Vector3RotateByQuaternion.
TEST(Raymath, QuaternionToMatrixIsTransposed)
{
    const Quaternion q = QuaternionFromAxisAngle(Vector3{0, 1, 0}, PI / 2);
    const Vector3 v = {1, 0, 0};
    expectVector(Vector3RotateByQuaternion(v, q), Vector3{0, 0, -1}, "rotate by q");
    expectVector(Vector3Transform(v, QuaternionToMatrix(q)), Vector3{0, 0, 1}, "to matrix");
    // QuaternionFromMatrix is not transposed, so it recovers q from MatrixRotate. Feeding it the
    // output of QuaternionToMatrix would give the opposite rotation, with y negated.
    const Quaternion back = QuaternionFromMatrix(MatrixRotate(Vector3{0, 1, 0}, PI / 2));
    EXPECT_NEAR(back.y, q.y, eps);
    EXPECT_NEAR(back.w, q.w, eps);
}

TEST(Raymath, RotateByQuaternionDoesNotNormalise)
{
    // The squared length is 4, so (1, 2, 3) becomes (4, 8, 12). Callers need a unit quaternion if
    // lengths are to be kept.
    const Quaternion q = {0, 0, 0, 2};
    expectVector(Vector3RotateByQuaternion(Vector3{1, 2, 3}, q), Vector3{4, 8, 12}, "scaled by |q|^2");
}

TEST(Raymath, QuaternionToAxisAngleCases)
{
    struct Case {
        Quaternion q;
        Vector3 axis;
        float angle;
    } cases[] = {
        {{0, sinf(PI / 4), 0, cosf(PI / 4)}, {0, 1, 0}, PI / 2},
        {{0, 0, 0, 1}, {1, 0, 0}, 0},          // no rotation: default axis
        {{0, 0, 0, 2}, {1, 0, 0}, 0},          // |w| > 1 is normalised first
        {{0, 1, 0, -4.37e-8f}, {0, 1, 0}, PI}, // half turn
    };
    for (const Case& c : cases) {
        Vector3 axis;
        // No case expects -1, so an angle left unwritten fails the check.
        float angle = -1;
        QuaternionToAxisAngle(c.q, &axis, &angle);
        expectVector(axis, c.axis, "axis");
        EXPECT_NEAR(angle, c.angle, 1e-4f);
    }
}

TEST(Raymath, EulerRoundTripInDegrees)
{
    // Angles go in as radians and come back as degrees: 0.3 returns as about 17.19.
    const Quaternion q = QuaternionFromEuler(0.3f, -0.2f, 1.1f);
    const Vector3 e = QuaternionToEuler(q);
    expectVector(e, Vector3{0.3f * RAD2DEG, -0.2f * RAD2DEG, 1.1f * RAD2DEG}, "euler");
}

TEST(Raymath, NormalizeOfZero)
{
    // Zero length is handled differently by type: the Vector2 version yields NaN, while the
    // Vector3 and quaternion versions give zeros. Code normalising a Vector2 has to rule out zero
    // length itself.
    const Vector2 v2 = Vector2Normalize(Vector2{0, 0});
    EXPECT_TRUE(std::isnan(v2.x));
    expectVector(Vector3Normalize(Vector3{0, 0, 0}), Vector3{0, 0, 0}, "vector3");
    const Quaternion q = QuaternionNormalize(Quaternion{0, 0, 0, 0});
    EXPECT_EQ(q.w, 0.0f);
}

TEST(Raymath, LookAtMapsTheEyeToTheOriginLookingDownMinusZ)
{
    const Matrix view = MatrixLookAt(Vector3{3, 4, 5}, Vector3{3, 4, 0}, Vector3{0, 1, 0});
    expectVector(Vector3Transform(Vector3{3, 4, 5}, view), Vector3{0, 0, 0}, "eye");
    expectVector(Vector3Transform(Vector3{3, 4, 0}, view), Vector3{0, 0, -5}, "target");
    // One unit along +x from the eye stays at +x in view space, which rules out a mirrored view.
    expectVector(Vector3Transform(Vector3{4, 4, 5}, view), Vector3{1, 0, 0}, "right");
}

TEST(Raymath, PerspectiveEqualsFrustum)
{
    const Matrix p = MatrixPerspective(45.0 * DEG2RAD, 2.0, 0.01, 1000.0);
    // Half the 45 degree vertical angle gives the top edge on the near plane, 0.01 * tan(22.5
    // degrees), about 0.00414. The aspect of 2 doubles that for the right edge.
    const double top = 0.01 * tan(22.5 * DEG2RAD);
    const Matrix f = MatrixFrustum(-top * 2.0, top * 2.0, -top, top, 0.01, 1000.0);
    const float* a = &p.m0;
    const float* b = &f.m0;
    for (int i = 0; i < 16; i++)
        EXPECT_FLOAT_EQ(a[i], b[i]);
    // With -1 there, w becomes -z: a point at z = -5 is divided by 5.
    EXPECT_FLOAT_EQ(MatrixToFloat(p)[11], -1.0f); // column-major: m11 is the w row
}

TEST(Raymath, ScalarHelpers)
{
    EXPECT_EQ(Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Clamp(-5.0f, 0.0f, 1.0f), 0.0f);
    // 2 + 0.25 * (4 - 2) = 2.5, which float holds exactly, so an exact comparison works.
    EXPECT_EQ(Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    // x cross y is +z in a right-handed system; swapping the operands would give -z.
    expectVector(Vector3CrossProduct(Vector3{1, 0, 0}, Vector3{0, 1, 0}), Vector3{0, 0, 1}, "cross");
}
