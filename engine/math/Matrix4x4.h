/*
 * Builds, combines, applies, inverts and takes apart 4x4 transforms. Element access by index or by
 * row and column goes through one bounds-checked lookup, which the row, column, product,
 * comparison and printing code relies on, while the point transforms and builders use the named
 * fields directly. TRS extends Rotate with scale and position, and GetPosition, rotation and
 * lossyScale split such a matrix up again. The determinant and the inverse share one cofactor
 * routine that works in double. Nothing is cached, so fields may be written freely between calls.
 */
#pragma once
// 4x4 float matrix for column vectors (p' = M * p). mRC is row R, column C; storage is
// column-major, element index R + 4C. A default-constructed matrix is all zeros.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

struct Matrix4x4 {
    // Each line declares one column, top to bottom, which makes the memory layout column-major.
    // Reordering the fields would change that layout, although indexing through kElements would
    // still work.
    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

    constexpr Matrix4x4() = default;
    // The arguments are columns, so a literal written as four brace groups reads as the transpose
    // of the usual row-by-row notation. A translation belongs in c3.
    constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
        : m00(c0.x), m10(c0.y), m20(c0.z), m30(c0.w), m01(c1.x), m11(c1.y), m21(c1.z), m31(c1.w),
          m02(c2.x), m12(c2.y), m22(c2.z), m32(c2.w), m03(c3.x), m13(c3.y), m23(c3.z), m33(c3.w) {}

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        return {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    }

    // Element by index R + 4C.
    float& operator[](int index) {
        // The test comes before the table lookup because kElements has exactly 16 entries. Going
        // through member pointers avoids pointer arithmetic across separate fields.
        if (index < 0 || index >= 16) throw IndexOutOfRangeException("Invalid matrix index!");
        return this->*kElements[index];
    }
    float operator[](int index) const { return const_cast<Matrix4x4&>(*this)[index]; }
    float& operator()(int row, int column) {
        // Row and column are checked separately because a bad pair can still yield a valid index:
        // row 5, column 0 would give 5, which is m11.
        if (row < 0 || row >= 4 || column < 0 || column >= 4) throw IndexOutOfRangeException("Invalid matrix index!");
        return (*this)[row + column * 4];
    }
    float operator()(int row, int column) const { return const_cast<Matrix4x4&>(*this)(row, column); }

    Vector4 GetColumn(int index) const {
        const Matrix4x4& m = *this;
        return {m(0, index), m(1, index), m(2, index), m(3, index)};
    }
    Vector4 GetRow(int index) const {
        const Matrix4x4& m = *this;
        return {m(index, 0), m(index, 1), m(index, 2), m(index, 3)};
    }
    // A bad index throws on the first write, so the matrix is left unchanged. SetRow behaves the
    // same way.
    void SetColumn(int index, Vector4 c) {
        Matrix4x4& m = *this;
        m(0, index) = c.x; m(1, index) = c.y; m(2, index) = c.z; m(3, index) = c.w;
    }
    void SetRow(int index, Vector4 r) {
        Matrix4x4& m = *this;
        m(index, 0) = r.x; m(index, 1) = r.y; m(index, 2) = r.z; m(index, 3) = r.w;
    }

    // The product applies b first and then a, since vectors stand on the right. The result is
    // built in a separate matrix, so assigning it back to an operand, as in m = m * n, does not
    // disturb the inputs halfway.
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 r;
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) {
                r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
            }
        }
        return r;
    }
    friend constexpr Vector4 operator*(const Matrix4x4& m, Vector4 v) {
        return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
                m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
                m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
                m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
    }
    // Columns compared with the approximate vector equality.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
        // Being tolerant, this equality is not transitive and does not suit hashing or change
        // detection; ExactlyEquals compares element by element instead. There, 0 equals -0, and a
        // matrix holding NaN differs even from itself.
        for (int i = 0; i < 4; ++i) {
            if (!(a.GetColumn(i) == b.GetColumn(i))) return false;
        }
        return true;
    }
    bool ExactlyEquals(const Matrix4x4& o) const {
        for (int i = 0; i < 16; ++i) {
            if ((*this)[i] != o[i]) return false;
        }
        return true;
    }

    // Projective transform of a point (divides by the resulting w).
    constexpr Vector3 MultiplyPoint(Vector3 p) const {
        // The bottom row supplies w. For an affine matrix it is 0, 0, 0, 1, so w is 1 and the
        // result matches MultiplyPoint3x4. For a matrix from Perspective w is -p.z, so a point at
        // z = -5 is divided by 5.
        const float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
        return Vector3(m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
                       m20 * p.x + m21 * p.y + m22 * p.z + m23) / w;
    }
    // Affine transform of a point (the bottom row is ignored).
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
                m20 * p.x + m21 * p.y + m22 * p.z + m23};
    }
    // Direction transform (no translation).
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        // Scale still applies, so a unit vector may come out with another length. Surface normals
        // need the inverse transpose when the scale is non-uniform.
        return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
    }

    constexpr Matrix4x4 transpose() const {
        // Passing the rows where the constructor expects columns is what swaps the two.
        return {{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}};
    }
    float determinant() const;
    // The zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    // The comparison is exact, so a product such as m * m.inverse() can fail this test through
    // rounding alone.
    bool isIdentity() const { return ExactlyEquals(identity()); }

    static Matrix4x4 Translate(Vector3 v) {
        Matrix4x4 m = identity();
        m.m03 = v.x; m.m13 = v.y; m.m23 = v.z;
        return m;
    }
    static Matrix4x4 Scale(Vector3 v) {
        Matrix4x4 m;
        // The matrix starts as all zeros, so m33 has to be set; with 0 there, w would be lost and
        // a following translation would have no effect on points.
        m.m00 = v.x; m.m11 = v.y; m.m22 = v.z; m.m33 = 1.0f;
        return m;
    }
    // Rotation matrix of q (q taken as unit length).
    static Matrix4x4 Rotate(Quaternion q) {
        // Doubling the components first lets each product below serve directly as a term of the
        // matrix. A quarter turn about z has z = w = 0.7071, so zz and wz are about 1; m00 and m11
        // become 0, m10 becomes 1 and m01 becomes -1, which sends the x axis to y. If q is not of
        // unit length, the columns are not unit vectors either.
        const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
        const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
        const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
        const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
        Matrix4x4 m;
        m.m00 = 1.0f - (yy + zz); m.m01 = xy - wz; m.m02 = xz + wy;
        m.m10 = xy + wz; m.m11 = 1.0f - (xx + zz); m.m12 = yz - wx;
        m.m20 = xz - wy; m.m21 = yz + wx; m.m22 = 1.0f - (xx + yy);
        m.m33 = 1.0f;
        return m;
    }
    // Translation * rotation * scale: maps p to q * (p scaled by s) + pos.
    static Matrix4x4 TRS(Vector3 pos, Quaternion q, Vector3 s) {
        // Scaling whole columns equals multiplying by a scale matrix on the right, so scale acts
        // along the object's own axes before rotation. This gives Translate * Rotate * Scale
        // without two full products, and the bottom row stays 0, 0, 0, 1 from Rotate.
        Matrix4x4 m = Rotate(q);
        m.m00 *= s.x; m.m10 *= s.x; m.m20 *= s.x;
        m.m01 *= s.y; m.m11 *= s.y; m.m21 *= s.y;
        m.m02 *= s.z; m.m12 *= s.z; m.m22 *= s.z;
        m.m03 = pos.x; m.m13 = pos.y; m.m23 = pos.z;
        return m;
    }
    void SetTRS(Vector3 pos, Quaternion q, Vector3 s) { *this = TRS(pos, q, s); }

    // Decomposition of an affine matrix.
    constexpr Vector3 GetPosition() const { return {m03, m13, m23}; }
    // Rotation of the orthonormalised basis: forward from column 2, up from column 1.
    Quaternion rotation() const {
        // Column 0 is not consulted, so a mirrored basis does not show up here; lossyScale carries
        // the mirroring in the sign of x. The two conventions must change together.
        return Quaternion::LookRotation(Vector3(m02, m12, m22), Vector3(m01, m11, m21));
    }
    // Column lengths; x is negative when the basis is mirrored, so that
    // TRS(GetPosition(), rotation(), lossyScale()) rebuilds the matrix.
    Vector3 lossyScale() const {
        const Vector3 c0(m00, m10, m20), c1(m01, m11, m21), c2(m02, m12, m22);
        // The triple product is the determinant of the upper 3x3 block, negative for a mirrored
        // basis. Scale(1, -2, 3) gives -6 and is reported as (-1, 2, 3); rotation() then supplies
        // a half turn about z, and together they restore the matrix. A sheared matrix has no such
        // split, because TRS can produce only perpendicular columns.
        const float sign = Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0.0f ? -1.0f : 1.0f;
        return {sign * c0.magnitude(), c1.magnitude(), c2.magnitude()};
    }

    // Object-to-world matrix of something at from facing to (not a view matrix).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up) {
        // The object's +z axis is aimed at the target, whereas the projections below look along
        // -z.
        return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
    }
    // Clip-space projections with depth mapped to -1..1; fov is vertical, in degrees.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
        // Each axis is scaled to a span of 2 and then shifted to centre on 0. With left 0 and
        // right 10, m00 is 0.2 and m03 is -1, so x = 10 lands on 1. The z scale is negative
        // because zNear and zFar are distances along -z: z = -zNear gives -1 and z = -zFar gives
        // 1. The two bounds of each pair must differ.
        Matrix4x4 m = identity();
        m.m00 = 2.0f / (right - left);
        m.m11 = 2.0f / (top - bottom);
        m.m22 = -2.0f / (zFar - zNear);
        m.m03 = -(right + left) / (right - left);
        m.m13 = -(top + bottom) / (top - bottom);
        m.m23 = -(zFar + zNear) / (zFar - zNear);
        return m;
    }
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar) {
        // The tangent is taken of half the angle, so a fov of 90 gives a cot of 1. Aspect is width
        // over height and narrows x only.
        const float cot = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
        Matrix4x4 m;
        m.m00 = cot / aspect;
        m.m11 = cot;
        // These two terms give -1 and 1 at the planes after the division by w. With zNear 1 and
        // zFar 3 they are -2 and -3: z = -1 yields -1 over w 1, and z = -3 yields 3 over w 3.
        m.m22 = (zFar + zNear) / (zNear - zFar);
        m.m23 = 2.0f * zFar * zNear / (zNear - zFar);
        // Copies -z into w, which makes distant points shrink. m33 stays 0, unlike in an affine
        // matrix.
        m.m32 = -1.0f;
        return m;
    }

    std::string ToString() const {
        std::string s;
        char buf[96];
        // Prints row by row, the transpose of the storage order, and ends each row with a newline,
        // including the last.
        for (int r = 0; r < 4; ++r) {
            std::snprintf(buf, sizeof buf, "%.5f\t%.5f\t%.5f\t%.5f\n", (*this)(r, 0), (*this)(r, 1), (*this)(r, 2),
                          (*this)(r, 3));
            s += buf;
        }
        return s;
    }

private:
    // The entry at R + 4C must be mRC. Indexing, the product and Adjugate all depend on this
    // order.
    static constexpr float Matrix4x4::* kElements[16] = {
        &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11,
        &Matrix4x4::m21, &Matrix4x4::m31, &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
        &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};

    // Cofactor expansion in double; fills inv with the adjugate and returns the determinant.
    void Adjugate(double inv[16], double& det) const;
};

// Both arrays use the index R + 4C, and inv already holds the transposed cofactors, so dividing by
// det is the only step left for the inverse. For a translation by 5 along x, inv[12] is -5 and det
// is 1. Working in double limits the cancellation error among the signed triple products.
inline void Matrix4x4::Adjugate(double inv[16], double& det) const {
    double m[16];
    for (int i = 0; i < 16; ++i) m[i] = (*this)[i];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Row 0 of the adjugate times column 0 of the matrix gives the determinant, so these four
    // entries must be filled first.
    det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
}

inline float Matrix4x4::determinant() const {
    // Adjugate fills the array completely, so it needs no initial values. The cofactors are then
    // discarded, so a caller wanting both determinant and inverse pays for them twice.
    double inv[16], det;
    Adjugate(inv, det);
    return static_cast<float>(det);
}

inline Matrix4x4 Matrix4x4::inverse() const {
    double inv[16], det;
    Adjugate(inv, det);
    // Only an exact zero counts as singular; a nearly singular matrix still gets an inverse, with
    // very large elements. A product of four floats fits easily in a double, so a non-finite det
    // means that the matrix itself held an infinity or NaN. Nothing is thrown, so callers that may
    // pass singular matrices should test the result for zero.
    if (det == 0.0 || !std::isfinite(det)) return zero();
    Matrix4x4 r;
    // The division happens in double and is narrowed once per element, which keeps rounding to a
    // single float step.
    for (int i = 0; i < 16; ++i) r[i] = static_cast<float>(inv[i] / det);
    return r;
}

} // namespace Engine
