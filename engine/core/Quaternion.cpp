/*
 * Creates, blends, applies and decomposes rotations held as quaternions. Angles enter and leave in
 * degrees, with the trigonometry done on half angles in radians. Most operations assume unit
 * length and don't check it; Lerp and EulerAngles normalise for themselves. Since q and -q are the
 * same rotation, the comparing and blending code deals with the sign of the dot product first.
 */
#include "engine/core/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace Engine {

namespace {
// fmod keeps the sign, so -90 becomes -90 + 360 = 270. A tiny negative such as -1e-6 rounds to
// exactly 360 when shifted, which the second test brings back to 0.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    // Snap values that are 360 by rounding.
    if (std::fabs(r - 360.0f) < 1e-4f) r = 0.0f;
    return r;
}
}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const float hx = xDeg * Mathf::Deg2Rad * 0.5f;
    const float hy = yDeg * Mathf::Deg2Rad * 0.5f;
    const float hz = zDeg * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    const Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    const Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) return Identity();
    const float h = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value makes q and -q compare as equal; the cap keeps rounding from pushing acos
    // outside its domain.
    const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Differences below roughly 0.16 degrees are reported as exactly 0.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // Flipping one end takes the shorter way round.
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float cosom = Dot(a, b);
    if (cosom < 0.0f) {
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    // sinom approaches 0 as the ends meet, so the divisions below would lose precision or give
    // NaN. Rotations under about 3.6 degrees apart are blended linearly instead.
    if (cosom > 0.9995f) return Lerp(a, b, t);
    const float omega = std::acos(cosom);
    const float sinom = std::sin(omega);
    const float s0 = std::sin((1.0f - t) * omega) / sinom;
    const float s1 = std::sin(t * omega) / sinom;
    return {a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    const Vector3 q{x, y, z};
    const Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalized();
    // Rotation matrix entries needed for the y-x-z decomposition.
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    // Rounding can carry the value slightly past 1, where asin returns NaN.
    const float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sx) > 0.99999f) {
        // Gimbal lock: put everything into y.
        ex = sx > 0 ? 90.0f : -90.0f;
        const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        // With x at 90 only the difference of y and z matters: Euler(90, 30, 10) comes back as
        // (90, 20, 0), the same rotation.
        ey = std::atan2(-m20, m00) * Mathf::Rad2Deg;
        ez = 0.0f;
    } else {
        ex = std::asin(sx) * Mathf::Rad2Deg;
        const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
        const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        // Both arguments carry the factor cos(ex), which is positive here and cancels out. The
        // result is an equivalent rotation, not necessarily the angles put in: Euler(100, 0, 0)
        // reads back as about (80, 180, 180).
        ey = std::atan2(m02, m22) * Mathf::Rad2Deg;
        ez = std::atan2(m10, m11) * Mathf::Rad2Deg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

}  // namespace Engine
