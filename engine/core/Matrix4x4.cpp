/*
 * Builds transforms from translation, rotation and scale, builds their inverses directly from the
 * same three parts, and composes and applies them. Both builders start from the same rotation
 * matrix, so their conventions cannot drift apart. The bottom row stays 0, 0, 0, 1 in what they
 * produce, which is what lets the point and vector products skip it.
 */
#include "engine/core/Matrix4x4.h"

namespace Engine {

namespace {
// Expects a unit quaternion; any other length yields a matrix that is not a pure rotation, and the
// transpose used by InverseTRS would no longer invert it.
Matrix4x4 Rotation(Quaternion q) {
    Matrix4x4 r;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.m[0] = {1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy), 0};
    r.m[1] = {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx), 0};
    r.m[2] = {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy), 0};
    return r;
}
float SafeInverse(float s) {
    return s != 0.0f ? 1.0f / s : 0.0f;
}
}  // namespace

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 out = Rotation(r);
    for (int i = 0; i < 3; ++i) {
        // Scaling columns, not rows, gives R * S: scale acts along the object's own axes before
        // the rotation.
        out.m[i][0] *= s.x;
        out.m[i][1] *= s.y;
        out.m[i][2] *= s.z;
    }
    out.m[0][3] = t.x;
    out.m[1][3] = t.y;
    out.m[2][3] = t.z;
    return out;
}

Matrix4x4 Matrix4x4::InverseTRS(Vector3 t, Quaternion r, Vector3 s) {
    // (T R S)^-1 = S^-1 R^T T^-1
    Matrix4x4 rt = Rotation(r);
    Matrix4x4 out;
    const float inv[3] = {SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z)};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out.m[i][j] = rt.m[j][i] * inv[i];
    // Uses the finished upper 3x3, so it must follow the loop above. With no rotation, scale 2 and
    // t.x = 10, the entry is -(0.5 * 10) = -5, and x = 14 maps to 7 - 5 = 2.
    for (int i = 0; i < 3; ++i) out.m[i][3] = -(out.m[i][0] * t.x + out.m[i][1] * t.y + out.m[i][2] * t.z);
    return out;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + m[i][3] * o.m[3][j];
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation column, so directions and offsets turn and scale but do not shift.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

}  // namespace Engine
