#include <gtest/gtest.h>

#include "raymath.h"

TEST(Raymath, IdentityIsNeutralForMultiply)
{
    const Matrix t = MatrixTranslate(1.0f, 2.0f, 3.0f);
    const Matrix r = MatrixMultiply(t, MatrixIdentity());
    EXPECT_FLOAT_EQ(r.m12, 1.0f);
    EXPECT_FLOAT_EQ(r.m13, 2.0f);
    EXPECT_FLOAT_EQ(r.m14, 3.0f);
}
