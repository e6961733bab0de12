// ORVANE64 platform layer: raylib 3.0's raymath, inline vector, matrix and
// quaternion helpers working on values. MatrixMultiply(a, b) means "apply a,
// then b"; QuaternionToMatrix keeps 3.0's transposed result on purpose, since
// code written against 3.0 relies on it.
#ifndef RAYMATH_H
#define RAYMATH_H

#include "raylib.h"

#include <math.h>

#ifndef RMDEF
// static inline gives each source file that includes this header its own copy, so the definitions
// never clash at link time. Defining RMDEF before the include replaces the linkage.
#define RMDEF static inline
#endif

// C cannot return a bare array, so the struct carries the three floats out of Vector3ToFloatV by
// value.
typedef struct float3 {
    float v[3];
} float3;

// Same device for a matrix: MatrixToFloatV fills it so that v[i] holds the field named m(i).
typedef struct float16 {
    float v[16];
} float16;

// ---------------------------------------------------------------------------
// Scalars
// ---------------------------------------------------------------------------
RMDEF float Clamp(float value, float min, float max)
{
    // The lower bound is applied first and the upper bound last, so max wins if the two are passed
    // in the wrong order. A NaN value fails both comparisons and comes back as NaN.
    const float res = value < min ? min : value;
    return res > max ? max : res;
}

RMDEF float Lerp(float start, float end, float amount)
{
    // amount is not clamped, so values outside 0..1 extrapolate: Lerp(10, 20, 1.5) gives 25.
    return start + amount * (end - start);
}

// ---------------------------------------------------------------------------
// Vector2
// ---------------------------------------------------------------------------
RMDEF Vector2 Vector2Zero(void)
{
    return CLITERAL(Vector2){0.0f, 0.0f};
}
RMDEF Vector2 Vector2One(void)
{
    return CLITERAL(Vector2){1.0f, 1.0f};
}

RMDEF Vector2 Vector2Add(Vector2 v1, Vector2 v2)
{
    return CLITERAL(Vector2){v1.x + v2.x, v1.y + v2.y};
}

RMDEF Vector2 Vector2Subtract(Vector2 v1, Vector2 v2)
{
    return CLITERAL(Vector2){v1.x - v2.x, v1.y - v2.y};
}

RMDEF float Vector2Length(Vector2 v)
{
    return sqrtf(v.x * v.x + v.y * v.y);
}

RMDEF float Vector2DotProduct(Vector2 v1, Vector2 v2)
{
    return v1.x * v2.x + v1.y * v2.y;
}

RMDEF float Vector2Distance(Vector2 v1, Vector2 v2)
{
    const float dx = v1.x - v2.x;
    const float dy = v1.y - v2.y;
    return sqrtf(dx * dx + dy * dy);
}

// Angle of the line v1 -> v2 in degrees, in [0, 360).
RMDEF float Vector2Angle(Vector2 v1, Vector2 v2)
{
    // atan2f covers (-180, 180] degrees, and the negative half is moved up by a full turn. From
    // (0, 0) to (0, -1) it gives -90, which becomes 270. Two equal points give 0.
    float result = atan2f(v2.y - v1.y, v2.x - v1.x) * (180.0f / PI);
    if (result < 0)
        result += 360.0f;
    return result;
}

RMDEF Vector2 Vector2Scale(Vector2 v, float scale)
{
    return CLITERAL(Vector2){v.x * scale, v.y * scale};
}

RMDEF Vector2 Vector2MultiplyV(Vector2 v1, Vector2 v2)
{
    return CLITERAL(Vector2){v1.x * v2.x, v1.y * v2.y};
}

RMDEF Vector2 Vector2Negate(Vector2 v)
{
    return CLITERAL(Vector2){-v.x, -v.y};
}

// div is not checked: zero gives an infinity for a non-zero component and NaN for a zero one.
RMDEF Vector2 Vector2Divide(Vector2 v, float div)
{
    return CLITERAL(Vector2){v.x / div, v.y / div};
}

RMDEF Vector2 Vector2DivideV(Vector2 v1, Vector2 v2)
{
    return CLITERAL(Vector2){v1.x / v2.x, v1.y / v2.y};
}

// No zero guard: a zero vector gives NaN, as in 3.0.
RMDEF Vector2 Vector2Normalize(Vector2 v)
{
    return Vector2Divide(v, Vector2Length(v));
}

RMDEF Vector2 Vector2Lerp(Vector2 v1, Vector2 v2, float amount)
{
    return CLITERAL(Vector2){v1.x + amount * (v2.x - v1.x), v1.y + amount * (v2.y - v1.y)};
}

RMDEF Vector2 Vector2Rotate(Vector2 v, float degs)
{
    // The angle is in degrees here, while the matrix and quaternion builders below take radians.
    // Rotating (1, 0) by 90 gives about (0, 1).
    const float rads = degs * DEG2RAD;
    return CLITERAL(Vector2){v.x * cosf(rads) - v.y * sinf(rads), v.x * sinf(rads) + v.y * cosf(rads)};
}

// ---------------------------------------------------------------------------
// Vector3
// ---------------------------------------------------------------------------
RMDEF Vector3 Vector3Zero(void)
{
    return CLITERAL(Vector3){0.0f, 0.0f, 0.0f};
}
RMDEF Vector3 Vector3One(void)
{
    return CLITERAL(Vector3){1.0f, 1.0f, 1.0f};
}

RMDEF Vector3 Vector3Add(Vector3 v1, Vector3 v2)
{
    return CLITERAL(Vector3){v1.x + v2.x, v1.y + v2.y, v1.z + v2.z};
}

RMDEF Vector3 Vector3Subtract(Vector3 v1, Vector3 v2)
{
    return CLITERAL(Vector3){v1.x - v2.x, v1.y - v2.y, v1.z - v2.z};
}

RMDEF Vector3 Vector3Scale(Vector3 v, float scalar)
{
    return CLITERAL(Vector3){v.x * scalar, v.y * scalar, v.z * scalar};
}

RMDEF Vector3 Vector3Multiply(Vector3 v1, Vector3 v2)
{
    return CLITERAL(Vector3){v1.x * v2.x, v1.y * v2.y, v1.z * v2.z};
}

RMDEF Vector3 Vector3CrossProduct(Vector3 v1, Vector3 v2)
{
    // The order of the arguments sets the sign: X cross Y is +Z, Y cross X is -Z. Parallel or zero
    // inputs give the zero vector, which several helpers below have to allow for.
    return CLITERAL(Vector3){v1.y * v2.z - v1.z * v2.y, v1.z * v2.x - v1.x * v2.z, v1.x * v2.y - v1.y * v2.x};
}

// Some vector perpendicular to v: crossed with the axis v is least aligned to.
RMDEF Vector3 Vector3Perpendicular(Vector3 v)
{
    // Crossing with the axis of the smallest component keeps the result well away from zero
    // length. The comparisons are strict, so ties keep the earlier axis: (0, 0, 5) stays with X
    // and gives (0, 5, 0). The result is not normalised, and a zero v gives zero.
    float min = fabsf(v.x);
    Vector3 axis = {1.0f, 0.0f, 0.0f};
    if (fabsf(v.y) < min) {
        min = fabsf(v.y);
        axis = CLITERAL(Vector3){0.0f, 1.0f, 0.0f};
    }
    if (fabsf(v.z) < min)
        axis = CLITERAL(Vector3){0.0f, 0.0f, 1.0f};
    return Vector3CrossProduct(v, axis);
}

RMDEF float Vector3Length(Vector3 v)
{
    return sqrtf(v.x * v.x + v.y * v.y + v.z * v.z);
}

RMDEF float Vector3DotProduct(Vector3 v1, Vector3 v2)
{
    return v1.x * v2.x + v1.y * v2.y + v1.z * v2.z;
}

RMDEF float Vector3Distance(Vector3 v1, Vector3 v2)
{
    const float dx = v2.x - v1.x;
    const float dy = v2.y - v1.y;
    const float dz = v2.z - v1.z;
    return sqrtf(dx * dx + dy * dy + dz * dz);
}

RMDEF Vector3 Vector3Negate(Vector3 v)
{
    return CLITERAL(Vector3){-v.x, -v.y, -v.z};
}

RMDEF Vector3 Vector3Divide(Vector3 v, float div)
{
    return CLITERAL(Vector3){v.x / div, v.y / div, v.z / div};
}

RMDEF Vector3 Vector3DivideV(Vector3 v1, Vector3 v2)
{
    return CLITERAL(Vector3){v1.x / v2.x, v1.y / v2.y, v1.z / v2.z};
}

// A zero vector comes back unchanged.
RMDEF Vector3 Vector3Normalize(Vector3 v)
{
    float length = Vector3Length(v);
    // Only an exact zero is replaced. Dividing by 1 then leaves the zero vector as it is instead
    // of producing NaN.
    if (length == 0.0f)
        length = 1.0f;
    return Vector3Scale(v, 1.0f / length);
}

// Gram-Schmidt: normalises v1 and makes v2 a unit vector orthogonal to it.
RMDEF void Vector3OrthoNormalize(Vector3* v1, Vector3* v2)
{
    *v1 = Vector3Normalize(*v1);
    // This reads the already normalised *v1, so the order of the steps matters. vn is a unit
    // vector perpendicular to *v1, which makes the last cross product unit length without another
    // normalise. If the inputs are parallel, vn is zero and *v2 ends up zero.
    const Vector3 vn = Vector3Normalize(Vector3CrossProduct(*v1, *v2));
    *v2 = Vector3CrossProduct(vn, *v1);
}

// M * (v, 1) without a perspective divide.
RMDEF Vector3 Vector3Transform(Vector3 v, Matrix mat)
{
    // The translation in m12..m14 is always added, so a pure direction passed in is moved as well.
    // The fields m3, m7, m11 and m15 are not read, which means a projection matrix loses its w
    // here.
    return CLITERAL(Vector3){mat.m0 * v.x + mat.m4 * v.y + mat.m8 * v.z + mat.m12,
                             mat.m1 * v.x + mat.m5 * v.y + mat.m9 * v.z + mat.m13,
                             mat.m2 * v.x + mat.m6 * v.y + mat.m10 * v.z + mat.m14};
}

// R(q) * v; q is not normalised, so a non-unit q also scales by |q|^2.
RMDEF Vector3 Vector3RotateByQuaternion(Vector3 v, Quaternion q)
{
    // These squares form the diagonal of the rotation matrix, and the cross terms below fill the
    // rest. For a quarter turn about Z, q = (0, 0, 0.7071, 0.7071), the vector (1, 0, 0) becomes
    // (0, 1, 0).
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z, ww = q.w * q.w;
    return CLITERAL(Vector3){
        v.x * (ww + xx - yy - zz) + v.y * 2 * (q.x * q.y - q.w * q.z) + v.z * 2 * (q.x * q.z + q.w * q.y),
        v.x * 2 * (q.x * q.y + q.w * q.z) + v.y * (ww - xx + yy - zz) + v.z * 2 * (q.y * q.z - q.w * q.x),
        v.x * 2 * (q.x * q.z - q.w * q.y) + v.y * 2 * (q.y * q.z + q.w * q.x) + v.z * (ww - xx - yy + zz)};
}

RMDEF Vector3 Vector3Lerp(Vector3 v1, Vector3 v2, float amount)
{
    return CLITERAL(Vector3){v1.x + amount * (v2.x - v1.x), v1.y + amount * (v2.y - v1.y),
                             v1.z + amount * (v2.z - v1.z)};
}

// Reflection of v about the plane with the given unit normal.
RMDEF Vector3 Vector3Reflect(Vector3 v, Vector3 normal)
{
    // d is twice the signed distance of v along the normal, so subtracting that much flips only
    // this part. With v = (1, -1, 0) and normal (0, 1, 0), d is -2 and the result is (1, 1, 0). A
    // normal that is not unit length scales the flipped part wrongly.
    const float d = 2.0f * Vector3DotProduct(v, normal);
    return Vector3Subtract(v, Vector3Scale(normal, d));
}

RMDEF Vector3 Vector3Min(Vector3 v1, Vector3 v2)
{
    // Each component is picked separately, so the result can be a corner that is neither input, as
    // when growing a bounding box. fminf returns the other operand when one is NaN.
    return CLITERAL(Vector3){fminf(v1.x, v2.x), fminf(v1.y, v2.y), fminf(v1.z, v2.z)};
}

RMDEF Vector3 Vector3Max(Vector3 v1, Vector3 v2)
{
    return CLITERAL(Vector3){fmaxf(v1.x, v2.x), fmaxf(v1.y, v2.y), fmaxf(v1.z, v2.z)};
}

RMDEF float3 Vector3ToFloatV(Vector3 v)
{
    float3 buffer = {{v.x, v.y, v.z}};
    return buffer;
}

// Yields a pointer into a temporary struct that dies at the end of the full expression. Use it
// directly as a call argument and do not store the pointer.
#define Vector3ToFloat(vec) (Vector3ToFloatV(vec).v)

// ---------------------------------------------------------------------------
// Matrix
// ---------------------------------------------------------------------------
// 2x2 minors of the first and last two rows, shared by the determinant and
// the inverse. Element aRC is the field m(4R + C) by name, as raylib reads
// it: a00..a03 = m0..m3, a10..a13 = m4..m7, ..., a30..a33 = m12..m15.
typedef struct RaymathMinors {
    // b[0..5] come from m0..m7 and b[6..11] from m8..m15. Each half lists its column pairs in the
    // order 01, 02, 03, 12, 13, 23, and the formulas below depend on that order.
    float b[12];
} RaymathMinors;

RMDEF RaymathMinors RaymathMatrixMinors(Matrix a)
{
    RaymathMinors m;
    m.b[0] = a.m0 * a.m5 - a.m1 * a.m4;
    m.b[1] = a.m0 * a.m6 - a.m2 * a.m4;
    m.b[2] = a.m0 * a.m7 - a.m3 * a.m4;
    m.b[3] = a.m1 * a.m6 - a.m2 * a.m5;
    m.b[4] = a.m1 * a.m7 - a.m3 * a.m5;
    m.b[5] = a.m2 * a.m7 - a.m3 * a.m6;
    m.b[6] = a.m8 * a.m13 - a.m9 * a.m12;
    m.b[7] = a.m8 * a.m14 - a.m10 * a.m12;
    m.b[8] = a.m8 * a.m15 - a.m11 * a.m12;
    m.b[9] = a.m9 * a.m14 - a.m10 * a.m13;
    m.b[10] = a.m9 * a.m15 - a.m11 * a.m13;
    m.b[11] = a.m10 * a.m15 - a.m11 * a.m14;
    return m;
}

RMDEF float MatrixDeterminant(Matrix mat)
{
    const RaymathMinors minors = RaymathMatrixMinors(mat);
    const float* b = minors.b;
    // Laplace expansion along the first two rows: each minor b[i] meets b[11 - i], the minor of
    // the two columns it leaves out, with signs + - + + - +. For MatrixScale(2, 3, 4), b[0] is 6
    // and b[11] is 4, and the other products vanish, giving 24.
    return b[0] * b[11] - b[1] * b[10] + b[2] * b[9] + b[3] * b[8] - b[4] * b[7] + b[5] * b[6];
}

RMDEF float MatrixTrace(Matrix m)
{
    // m15 is included, so a rotation matrix gives one more than the 3x3 trace that
    // QuaternionFromMatrix computes for itself.
    return m.m0 + m.m5 + m.m10 + m.m15;
}

RMDEF Matrix MatrixTranspose(Matrix m)
{
    Matrix r;
    // The diagonal stays and the other fields swap in pairs. For a pure rotation the result is
    // also the inverse.
    r.m0 = m.m0;
    r.m4 = m.m1;
    r.m8 = m.m2;
    r.m12 = m.m3;
    r.m1 = m.m4;
    r.m5 = m.m5;
    r.m9 = m.m6;
    r.m13 = m.m7;
    r.m2 = m.m8;
    r.m6 = m.m9;
    r.m10 = m.m10;
    r.m14 = m.m11;
    r.m3 = m.m12;
    r.m7 = m.m13;
    r.m11 = m.m14;
    r.m15 = m.m15;
    return r;
}

// General inverse by cofactors over the fields by name (see the minors), as
// raylib computes it, so views and models round the way raylib's do. A
// singular matrix gives inf/NaN (no check).
RMDEF Matrix MatrixInvert(Matrix mat)
{
    const RaymathMinors minors = RaymathMatrixMinors(mat);
    const float* b = minors.b;
    // MatrixDeterminant works out the same minors again from mat. Taking the reciprocal once turns
    // sixteen divisions into multiplications, and a determinant of 0 makes it infinite.
    const float inv = 1.0f / MatrixDeterminant(mat);

    Matrix result;
    // Each field is a signed 3x3 cofactor built from one half of the minors: m0, m1, m4, m5, m8,
    // m9, m12 and m13 use b[6..11], the others b[0..5]. Reading the fields as rows or as columns
    // gives the same inverse, since transposing and inverting can be swapped. For
    // MatrixTranslate(5, 0, 0), b[7] is -5, so result.m12 becomes -5.
    result.m0 = (mat.m5 * b[11] - mat.m6 * b[10] + mat.m7 * b[9]) * inv;
    result.m1 = (-mat.m1 * b[11] + mat.m2 * b[10] - mat.m3 * b[9]) * inv;
    result.m2 = (mat.m13 * b[5] - mat.m14 * b[4] + mat.m15 * b[3]) * inv;
    result.m3 = (-mat.m9 * b[5] + mat.m10 * b[4] - mat.m11 * b[3]) * inv;
    result.m4 = (-mat.m4 * b[11] + mat.m6 * b[8] - mat.m7 * b[7]) * inv;
    result.m5 = (mat.m0 * b[11] - mat.m2 * b[8] + mat.m3 * b[7]) * inv;
    result.m6 = (-mat.m12 * b[5] + mat.m14 * b[2] - mat.m15 * b[1]) * inv;
    result.m7 = (mat.m8 * b[5] - mat.m10 * b[2] + mat.m11 * b[1]) * inv;
    result.m8 = (mat.m4 * b[10] - mat.m5 * b[8] + mat.m7 * b[6]) * inv;
    result.m9 = (-mat.m0 * b[10] + mat.m1 * b[8] - mat.m3 * b[6]) * inv;
    result.m10 = (mat.m12 * b[4] - mat.m13 * b[2] + mat.m15 * b[0]) * inv;
    result.m11 = (-mat.m8 * b[4] + mat.m9 * b[2] - mat.m11 * b[0]) * inv;
    result.m12 = (-mat.m4 * b[9] + mat.m5 * b[7] - mat.m6 * b[6]) * inv;
    result.m13 = (mat.m0 * b[9] - mat.m1 * b[7] + mat.m2 * b[6]) * inv;
    result.m14 = (-mat.m12 * b[3] + mat.m13 * b[1] - mat.m14 * b[0]) * inv;
    result.m15 = (mat.m8 * b[3] - mat.m9 * b[1] + mat.m10 * b[0]) * inv;
    return result;
}

RMDEF Matrix MatrixIdentity(void)
{
    // The initialiser follows declaration order, not the field numbers. Identity is symmetric, so
    // the two readings agree here; other matrices are safer filled by field name.
    Matrix r = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    return r;
}

RMDEF Matrix MatrixAdd(Matrix a, Matrix b)
{
    Matrix r;
    // Walks the struct as sixteen consecutive floats, so Matrix must hold nothing but its float
    // fields. The order does not matter, because all three pointers step together.
    float* pr = &r.m0;
    const float* pa = &a.m0;
    const float* pb = &b.m0;
    for (int i = 0; i < 16; i++)
        pr[i] = pa[i] + pb[i];
    return r;
}

RMDEF Matrix MatrixSubtract(Matrix a, Matrix b)
{
    Matrix r;
    float* pr = &r.m0;
    const float* pa = &a.m0;
    const float* pb = &b.m0;
    for (int i = 0; i < 16; i++)
        pr[i] = pa[i] - pb[i];
    return r;
}

RMDEF Matrix MatrixTranslate(float x, float y, float z)
{
    Matrix r = MatrixIdentity();
    // m12..m14 form the last column in column-vector terms, the part Vector3Transform adds after
    // the 3x3 part.
    r.m12 = x;
    r.m13 = y;
    r.m14 = z;
    return r;
}

// Counter-clockwise about the axis (right-handed). The axis is normalised only
// when its length is neither 0 nor 1, so a zero axis yields diag(c, c, c, 1).
RMDEF Matrix MatrixRotate(Vector3 axis, float angle)
{
    float x = axis.x, y = axis.y, z = axis.z;
    // Comparing the squared length with 1 needs no square root and leaves an exactly unit axis
    // free of extra rounding.
    const float lengthSq = x * x + y * y + z * z;
    if (lengthSq != 1.0f && lengthSq != 0.0f) {
        const float inv = 1.0f / sqrtf(lengthSq);
        x *= inv;
        y *= inv;
        z *= inv;
    }
    const float s = sinf(angle);
    const float c = cosf(angle);
    const float t = 1.0f - c;

    Matrix r = MatrixIdentity();
    // Rodrigues' formula: the symmetric x*y*t terms plus the antisymmetric sine terms. A quarter
    // turn about Z has c = 0, s = 1 and t = 1, so m1 is 1 and m4 is -1, and (1, 0, 0) goes to (0,
    // 1, 0).
    r.m0 = x * x * t + c;
    r.m4 = x * y * t - z * s;
    r.m8 = x * z * t + y * s;
    r.m1 = x * y * t + z * s;
    r.m5 = y * y * t + c;
    r.m9 = y * z * t - x * s;
    r.m2 = x * z * t - y * s;
    r.m6 = y * z * t + x * s;
    r.m10 = z * z * t + c;
    return r;
}

RMDEF Matrix MatrixRotateX(float angle)
{
    Matrix r = MatrixIdentity();
    const float c = cosf(angle), s = sinf(angle);
    // A positive angle in radians turns +Y towards +Z, matching MatrixRotate about (1, 0, 0).
    r.m5 = c;
    r.m9 = -s;
    r.m6 = s;
    r.m10 = c;
    return r;
}

RMDEF Matrix MatrixRotateY(float angle)
{
    Matrix r = MatrixIdentity();
    const float c = cosf(angle), s = sinf(angle);
    r.m0 = c;
    // The minus sign sits on m2 here, opposite to the X and Z versions, because a positive turn
    // about Y carries +Z towards +X.
    r.m8 = s;
    r.m2 = -s;
    r.m10 = c;
    return r;
}

RMDEF Matrix MatrixRotateZ(float angle)
{
    Matrix r = MatrixIdentity();
    const float c = cosf(angle), s = sinf(angle);
    r.m0 = c;
    r.m4 = -s;
    r.m1 = s;
    r.m5 = c;
    return r;
}

RMDEF Matrix MatrixScale(float x, float y, float z)
{
    Matrix r = MatrixIdentity();
    // A factor of 0 flattens that axis and leaves a matrix that MatrixInvert cannot invert.
    r.m0 = x;
    r.m5 = y;
    r.m10 = z;
    return r;
}

// "left, then right": the product right * left in column-vector terms.
RMDEF Matrix MatrixMultiply(Matrix left, Matrix right)
{
    // Both arguments are copies, so a caller may assign the result back to either input.
    const float* a = &right.m0; // declaration order is row-major: a[4r + c]
    const float* b = &left.m0;
    Matrix result;
    float* out = &result.m0;
    // Each entry is a row of right times a column of left. MatrixScale(2, 2, 2) followed by
    // MatrixTranslate(5, 0, 0) keeps m12 at 5 and sends x = 1 to 7; with the arguments swapped m12
    // becomes 10 and x = 1 goes to 12.
    for (int row = 0; row < 4; row++) {
        for (int col = 0; col < 4; col++) {
            float sum = 0.0f;
            for (int k = 0; k < 4; k++)
                sum += a[4 * row + k] * b[4 * k + col];
            out[4 * row + col] = sum;
        }
    }
    return result;
}

// Rotation by ang.x about X, then ang.y about Y, then ang.z about Z (radians).
RMDEF Matrix MatrixRotateXYZ(Vector3 ang)
{
    // In column-vector terms this is Rz * Ry * Rx. Rotations do not commute, so changing the
    // nesting changes the orientation.
    return MatrixMultiply(MatrixMultiply(MatrixRotateX(ang.x), MatrixRotateY(ang.y)), MatrixRotateZ(ang.z));
}

RMDEF Matrix MatrixFrustum(double left, double right, double bottom, double top, double near, double far)
{
    // The differences are taken in double and only then narrowed, so close bounds lose less
    // precision. None of the three may be zero, since each one is a divisor.
    const float rl = (float)(right - left);
    const float tb = (float)(top - bottom);
    const float fn = (float)(far - near);
    Matrix r = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    r.m0 = ((float)near * 2.0f) / rl;
    r.m5 = ((float)near * 2.0f) / tb;
    // m8 and m9 shift an off-centre window and are zero when it is symmetric, as it is from
    // MatrixPerspective.
    r.m8 = ((float)right + (float)left) / rl;
    r.m9 = ((float)top + (float)bottom) / tb;
    r.m10 = -((float)far + (float)near) / fn;
    // Puts -z into the output w, so the later divide by w shrinks things with distance. With near
    // 1 and far 3, m10 is -2 and m14 is -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
    r.m11 = -1.0f;
    r.m14 = -((float)far * (float)near * 2.0f) / fn;
    return r;
}

// fovy in radians.
RMDEF Matrix MatrixPerspective(double fovy, double aspect, double near, double far)
{
    // Half the window's height at the near plane. A fovy of pi/2 with near 1 gives top 1, and an
    // aspect (width over height) of 2 gives right 2.
    const double top = near * tan(fovy * 0.5);
    const double right = top * aspect;
    return MatrixFrustum(-right, right, -top, top, near, far);
}

RMDEF Matrix MatrixOrtho(double left, double right, double bottom, double top, double near, double far)
{
    const float rl = (float)(right - left);
    const float tb = (float)(top - bottom);
    const float fn = (float)(far - near);
    Matrix r = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    // Maps each range onto -1..1. For left 0 and right 800, m0 is 0.0025 and m12 is -1, so x = 0
    // lands on -1 and x = 800 on 1. Passing bottom greater than top makes tb negative and turns Y
    // downwards.
    r.m0 = 2.0f / rl;
    r.m5 = 2.0f / tb;
    r.m10 = -2.0f / fn;
    r.m12 = -((float)left + (float)right) / rl;
    r.m13 = -((float)top + (float)bottom) / tb;
    r.m14 = -((float)far + (float)near) / fn;
    // w stays 1, so distance does not change size, unlike in MatrixFrustum where m11 feeds w.
    r.m15 = 1.0f;
    return r;
}

// View matrix: the inverse of the camera frame [x y z eye].
// The camera's frame (its normalised axes and the eye, as columns) inverted,
// as raylib does, rather than the inverse written out: the two round apart.
RMDEF Matrix MatrixLookAt(Vector3 eye, Vector3 target, Vector3 up)
{
    // z points from the target back to the eye, so the camera looks along its own -Z. If eye
    // equals target, or up is parallel to the view direction, an axis becomes zero and the frame
    // has no inverse.
    const Vector3 z = Vector3Normalize(Vector3Subtract(eye, target));
    const Vector3 x = Vector3Normalize(Vector3CrossProduct(up, z));
    // y is rebuilt from z and x, so up only has to lean the right way and need not be
    // perpendicular or unit length.
    const Vector3 y = Vector3Normalize(Vector3CrossProduct(z, x));
    Matrix frame;
    frame.m0 = x.x;
    frame.m1 = x.y;
    frame.m2 = x.z;
    frame.m3 = 0.0f;
    frame.m4 = y.x;
    frame.m5 = y.y;
    frame.m6 = y.z;
    frame.m7 = 0.0f;
    frame.m8 = z.x;
    frame.m9 = z.y;
    frame.m10 = z.z;
    frame.m11 = 0.0f;
    frame.m12 = eye.x;
    frame.m13 = eye.y;
    frame.m14 = eye.z;
    frame.m15 = 1.0f;
    // The frame takes camera space to world space, and the inverse takes the world to the camera.
    // With the eye at (0, 0, 5) looking at the origin with Y up, m14 becomes -5, so the origin
    // lies 5 units in front.
    return MatrixInvert(frame);
}

// Column-major array for OpenGL.
RMDEF float16 MatrixToFloatV(Matrix m)
{
    // The fields are listed by number because the struct is declared row by row; copying its
    // memory straight across would hand OpenGL the transpose.
    float16 b = {
        {m.m0, m.m1, m.m2, m.m3, m.m4, m.m5, m.m6, m.m7, m.m8, m.m9, m.m10, m.m11, m.m12, m.m13, m.m14, m.m15}};
    return b;
}

// As with Vector3ToFloat, the pointer is valid only within the expression that uses it.
#define MatrixToFloat(mat) (MatrixToFloatV(mat).v)

// ---------------------------------------------------------------------------
// Quaternion (x, y, z vector part, w scalar)
// ---------------------------------------------------------------------------
RMDEF Quaternion QuaternionIdentity(void)
{
    return CLITERAL(Quaternion){0.0f, 0.0f, 0.0f, 1.0f};
}

RMDEF float QuaternionLength(Quaternion q)
{
    return sqrtf(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
}

// A zero quaternion comes back unchanged.
RMDEF Quaternion QuaternionNormalize(Quaternion q)
{
    float length = QuaternionLength(q);
    if (length == 0.0f)
        length = 1.0f;
    const float inv = 1.0f / length;
    return CLITERAL(Quaternion){q.x * inv, q.y * inv, q.z * inv, q.w * inv};
}

RMDEF Quaternion QuaternionInvert(Quaternion q)
{
    // The conjugate divided by the squared length, so non-unit input is inverted properly: (0, 0,
    // 0, 2) gives w = 2 / 4 = 0.5. A unit quaternion just has its vector part negated, and a zero
    // one is returned as it is to avoid dividing by 0.
    const float lengthSq = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (lengthSq == 0.0f)
        return q;
    const float inv = 1.0f / lengthSq;
    return CLITERAL(Quaternion){-q.x * inv, -q.y * inv, -q.z * inv, q.w * inv};
}

// Hamilton product a (x) b.
RMDEF Quaternion QuaternionMultiply(Quaternion a, Quaternion b)
{
    return CLITERAL(Quaternion){
        // As a rotation the product applies b first and then a, the reverse of the argument order
        // of MatrixMultiply.
        a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
        a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

RMDEF Quaternion QuaternionLerp(Quaternion q1, Quaternion q2, float amount)
{
    // Blends the four components in a straight line, so the result is generally shorter than unit
    // length between two unit inputs. QuaternionNlerp restores the length.
    return CLITERAL(Quaternion){q1.x + amount * (q2.x - q1.x), q1.y + amount * (q2.y - q1.y),
                                q1.z + amount * (q2.z - q1.z), q1.w + amount * (q2.w - q1.w)};
}

RMDEF Quaternion QuaternionNlerp(Quaternion q1, Quaternion q2, float amount)
{
    // Normalising keeps the path but not an even turning speed. Blending q with -q at 0.5 gives
    // zero, which QuaternionNormalize passes through.
    return QuaternionNormalize(QuaternionLerp(q1, q2, amount));
}

RMDEF Quaternion QuaternionSlerp(Quaternion q1, Quaternion q2, float amount)
{
    // Cosine of the angle between the two as 4-vectors, which assumes unit inputs. Neither input
    // is negated when it is negative, so the blend then follows the longer way round.
    const float cosHalfTheta = q1.x * q2.x + q1.y * q2.y + q1.z * q2.z + q1.w * q2.w;
    // Keeps acosf inside its domain and covers equal inputs. The result is q1 whatever amount is.
    if (fabsf(cosHalfTheta) >= 1.0f)
        return q1;
    // Nearly aligned inputs would divide by a small sine below, and over so short an arc the
    // normalised straight blend is very close to the true one.
    if (cosHalfTheta > 0.95f)
        return QuaternionNlerp(q1, q2, amount);

    const float halfTheta = acosf(cosHalfTheta);
    const float sinHalfTheta = sqrtf(1.0f - cosHalfTheta * cosHalfTheta);
    // Dots near +1 have already returned, so only nearly opposite quaternions arrive here. The
    // division below would blow up, so a plain average is returned and amount is ignored.
    if (fabsf(sinHalfTheta) < 0.001f) {
        return CLITERAL(Quaternion){q1.x * 0.5f + q2.x * 0.5f, q1.y * 0.5f + q2.y * 0.5f, q1.z * 0.5f + q2.z * 0.5f,
                                    q1.w * 0.5f + q2.w * 0.5f};
    }
    // The weights are 1 and 0 at amount 0, and 0 and 1 at amount 1. For perpendicular inputs at
    // 0.5 both are sin(45 degrees) / 1 = 0.7071, which keeps unit length.
    const float ratioA = sinf((1.0f - amount) * halfTheta) / sinHalfTheta;
    const float ratioB = sinf(amount * halfTheta) / sinHalfTheta;
    return CLITERAL(Quaternion){q1.x * ratioA + q2.x * ratioB, q1.y * ratioA + q2.y * ratioB,
                                q1.z * ratioA + q2.z * ratioB, q1.w * ratioA + q2.w * ratioB};
}

// Shortest-arc rotation taking direction from onto direction to.
RMDEF Quaternion QuaternionFromVector3ToVector3(Vector3 from, Vector3 to)
{
    // Both vectors must be unit length. The cross product then has length sin and w is 1 + cos,
    // which normalise to the half-angle form. X to Y gives (0, 0, 1, 1), then (0, 0, 0.7071,
    // 0.7071). Exactly opposite vectors give a zero quaternion, because the cross product names no
    // axis.
    const float cos2Theta = Vector3DotProduct(from, to);
    const Vector3 cross = Vector3CrossProduct(from, to);
    return QuaternionNormalize(CLITERAL(Quaternion){cross.x, cross.y, cross.z, 1.0f + cos2Theta});
}

// Rotation part of a (column-vector) matrix, such as MatrixRotate's result.
RMDEF Quaternion QuaternionFromMatrix(Matrix m)
{
    Quaternion q;
    // The 3x3 part must be a pure rotation; scale left in it distorts the result. The branches
    // pick a component that is not near zero to divide by.
    const float trace = m.m0 + m.m5 + m.m10;
    if (trace > 0.0f) {
        // Here s is 4w, and the differences of opposite fields are 4wx, 4wy and 4wz. Identity has
        // trace 3, so s is 4 and w is 1.
        const float s = sqrtf(trace + 1.0f) * 2.0f;
        q.w = 0.25f * s;
        q.x = (m.m6 - m.m9) / s;
        q.y = (m.m8 - m.m2) / s;
        q.z = (m.m1 - m.m4) / s;
    } else if (m.m0 > m.m5 && m.m0 > m.m10) {
        // Here s is 4x. A half turn about X has m0 = 1 and m5 = m10 = -1, so s is 4, x is 1 and w
        // is 0, a case where dividing by w would fail.
        const float s = sqrtf(1.0f + m.m0 - m.m5 - m.m10) * 2.0f;
        q.w = (m.m6 - m.m9) / s;
        q.x = 0.25f * s;
        q.y = (m.m4 + m.m1) / s;
        q.z = (m.m8 + m.m2) / s;
    } else if (m.m5 > m.m10) {
        // Same scheme with s = 4y; the last branch uses s = 4z.
        const float s = sqrtf(1.0f + m.m5 - m.m0 - m.m10) * 2.0f;
        q.w = (m.m8 - m.m2) / s;
        q.x = (m.m4 + m.m1) / s;
        q.y = 0.25f * s;
        q.z = (m.m9 + m.m6) / s;
    } else {
        const float s = sqrtf(1.0f + m.m10 - m.m0 - m.m5) * 2.0f;
        q.w = (m.m1 - m.m4) / s;
        q.x = (m.m8 + m.m2) / s;
        q.y = (m.m9 + m.m6) / s;
        q.z = 0.25f * s;
    }
    return q;
}

// 3.0 returns the transpose of the rotation matrix of q, i.e. the inverse of
// what Vector3RotateByQuaternion applies.
RMDEF Matrix QuaternionToMatrix(Quaternion q)
{
    // q is taken as unit length, since the 1 - 2(...) diagonal holds only then. Normalise first if
    // it may have drifted.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;

    Matrix r = MatrixIdentity();
    // Standard R(q) written with rows and columns swapped.
    r.m0 = 1.0f - 2.0f * (yy + zz);
    // MatrixRotate has the minus sign on m4, here it is on m1. A quarter turn about Z gives m4 = 1
    // and m1 = -1, so (1, 0, 0) goes to (0, -1, 0). Passing this matrix to QuaternionFromMatrix
    // therefore yields the conjugate of q.
    r.m4 = 2.0f * (xy + wz);
    r.m8 = 2.0f * (xz - wy);
    r.m1 = 2.0f * (xy - wz);
    r.m5 = 1.0f - 2.0f * (xx + zz);
    r.m9 = 2.0f * (yz + wx);
    r.m2 = 2.0f * (xz + wy);
    r.m6 = 2.0f * (yz - wx);
    r.m10 = 1.0f - 2.0f * (xx + yy);
    return r;
}

// A zero axis does not halve the angle: (0, 0, 0, cos angle), normalised.
RMDEF Quaternion QuaternionFromAxisAngle(Vector3 axis, float angle)
{
    Quaternion q = {0.0f, 0.0f, 0.0f, 1.0f};
    // A quaternion stores half the angle, so the halving must come before sinf and cosf. A quarter
    // turn about Z gives z = w = 0.7071.
    if (Vector3Length(axis) != 0.0f)
        angle *= 0.5f;
    axis = Vector3Normalize(axis);
    const float s = sinf(angle);
    const float c = cosf(angle);
    q.x = axis.x * s;
    q.y = axis.y * s;
    q.z = axis.z * s;
    q.w = c;
    // For a non-zero axis the length is already about 1, and this only removes rounding error.
    return QuaternionNormalize(q);
}

RMDEF void QuaternionToAxisAngle(Quaternion q, Vector3* outAxis, float* outAngle)
{
    // A w beyond 1 would give acosf and sqrtf arguments outside their domains. Other non-unit
    // input is not normalised, so callers should pass a unit quaternion.
    if (fabsf(q.w) > 1.0f)
        q = QuaternionNormalize(q);
    // The fallback axis for almost no rotation, where den is too small to divide by and the
    // direction hardly matters.
    Vector3 axis = {1.0f, 0.0f, 0.0f};
    // The angle is in radians, from 0 to 2 pi: w = 0.7071 gives about 1.5708. den is the sine of
    // the half angle, the length of a unit quaternion's vector part.
    const float angle = 2.0f * acosf(q.w);
    const float den = sqrtf(1.0f - q.w * q.w);
    if (den > 0.0001f) {
        axis.x = q.x / den;
        axis.y = q.y / den;
        axis.z = q.z / den;
    }
    *outAxis = axis;
    *outAngle = angle;
}

// Angles in radians: roll about X, pitch about Y, yaw about Z.
RMDEF Quaternion QuaternionFromEuler(float roll, float pitch, float yaw)
{
    // Half angles, as in QuaternionFromAxisAngle.
    const float cr = cosf(roll * 0.5f), sr = sinf(roll * 0.5f);
    const float cp = cosf(pitch * 0.5f), sp = sinf(pitch * 0.5f);
    const float cy = cosf(yaw * 0.5f), sy = sinf(yaw * 0.5f);
    // The expanded product of yaw * pitch * roll, so roll is applied first, then pitch, then yaw,
    // the same order as MatrixRotateXYZ.
    return CLITERAL(Quaternion){sr * cp * cy - cr * sp * sy, cr * sp * cy + sr * cp * sy, cr * cp * sy - sr * sp * cy,
                                cr * cp * cy + sr * sp * sy};
}

// Roll, pitch, yaw in degrees.
RMDEF Vector3 QuaternionToEuler(Quaternion q)
{
    Vector3 r;
    // Undoes QuaternionFromEuler for a unit q, but in degrees, so the result needs DEG2RAD before
    // it goes back in.
    const float x0 = 2.0f * (q.w * q.x + q.y * q.z);
    const float x1 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    r.x = atan2f(x0, x1) * RAD2DEG;

    float y0 = 2.0f * (q.w * q.y - q.z * q.x);
    // Rounding can push y0 just past 1, where asinf returns NaN. Pitch therefore stays within
    // -90..90.
    y0 = y0 > 1.0f ? 1.0f : y0;
    y0 = y0 < -1.0f ? -1.0f : y0;
    r.y = asinf(y0) * RAD2DEG;

    // At a pitch of 90 or -90 degrees both atan2f pairs shrink to about zero, so roll and yaw
    // cannot be told apart there and may jump.
    const float z0 = 2.0f * (q.w * q.z + q.x * q.y);
    const float z1 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    r.z = atan2f(z0, z1) * RAD2DEG;
    return r;
}

// Treats q as a 4-vector and multiplies it by the matrix.
RMDEF Quaternion QuaternionTransform(Quaternion q, Matrix m)
{
    return CLITERAL(Quaternion){
        // w takes part as the fourth coordinate, so with w = 1 the translation is added in full.
        // No divide follows: after MatrixPerspective the returned w holds -z, and the caller
        // divides by it.
        m.m0 * q.x + m.m4 * q.y + m.m8 * q.z + m.m12 * q.w, m.m1 * q.x + m.m5 * q.y + m.m9 * q.z + m.m13 * q.w,
        m.m2 * q.x + m.m6 * q.y + m.m10 * q.z + m.m14 * q.w, m.m3 * q.x + m.m7 * q.y + m.m11 * q.z + m.m15 * q.w};
}

// The helper above is ours, not raylib's: game code must not lean on it.
#ifdef ORVANE_RAYLIB_NAMES_ONLY
#pragma GCC poison RaymathMinors RaymathMatrixMinors
#endif

#endif // RAYMATH_H
