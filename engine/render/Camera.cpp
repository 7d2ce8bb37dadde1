/*
 * Converts points between world space and screen pixels and keeps the list of enabled cameras.
 * Going out, WorldToScreenMapping gathers transform, projection and pixel rect, and its Point
 * applies them. Coming back, ScreenToWorldPoint inverts the projection and FromView applies the
 * transform; ScreenPointToRay is built from two such points. Both directions use ProjectionMatrix,
 * which is either the custom matrix or one derived from the settings and cached. View space here
 * has +z in front, while the matrices expect -z, so z changes sign on each crossing.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"

namespace Engine {

namespace {

// Plain pointers, not owners: OnEnable adds a camera and OnDisable has to take it out before it is
// destroyed.
struct CameraList : RuntimeService {
    std::vector<Camera*> cameras;
};

struct Vec4 {
    float x, y, z, w;
};

// Treats v as a column: m[r][c] is row r, column c, so a translation sits in the last column.
Vec4 Mul(const Matrix4x4& m, Vec4 v) {
    const auto& a = m.m;
    return {a[0][0] * v.x + a[0][1] * v.y + a[0][2] * v.z + a[0][3] * v.w,
            a[1][0] * v.x + a[1][1] * v.y + a[1][2] * v.z + a[1][3] * v.w,
            a[2][0] * v.x + a[2][1] * v.y + a[2][2] * v.z + a[2][3] * v.w,
            a[3][0] * v.x + a[3][1] * v.y + a[3][2] * v.z + a[3][3] * v.w};
}

// General inverse by cofactors; a singular matrix gives the identity.
Matrix4x4 Inverse(const Matrix4x4& src) {
    float m[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[r * 4 + c] = src.m[r][c];
    float inv[16];
    // Each entry is a signed 3 x 3 determinant, already stored in its transposed place; the
    // division by the determinant comes last.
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
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] -
              m[8] * m[2] * m[5];
    // Expands along the first row, reusing the cofactors in the first column of inv.
    const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    Matrix4x4 out;
    if (std::fabs(det) < 1e-20f) return out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.m[r][c] = inv[r * 4 + c] / det;
    return out;
}

}  // namespace

// Copies the settings and any custom matrix but not the derived cache: the copy starts out stale
// and computes its own. A new setting has to be added here by hand.
Camera::Camera(const Camera& other)
    : Component(other),
      _orthographic(other._orthographic),
      _orthographicSize(other._orthographicSize),
      _fieldOfView(other._fieldOfView),
      _near(other._near),
      _far(other._far),
      _depth(other._depth),
      _customProjection(other._customProjection),
      _projection(other._projection) {}

// Gives 1 while the screen has no height, which avoids a division by zero.
float Camera::Aspect() const {
    const Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Rect Camera::PixelRect() const {
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

// Returns a reference to a member, so a later call or a setter may change what it refers to; copy
// it to keep it.
const Matrix4x4& Camera::ProjectionMatrix() const {
    if (_customProjection) return _projection;
    const float aspect = Aspect();
    // A screen resize does not go through Set, so the stale flag alone would miss it; hence the
    // aspect is compared too.
    if (!_projectionStale && aspect == _derivedAspect) return _derivedProjection;
    Matrix4x4 p;
    const float n = _near;
    const float f = _far;
    // Equal near and far planes would divide by zero below.
    const float depth = f - n != 0.0f ? f - n : 1.0f;
    // Scales half the view height to 1. With size 5 and aspect 2, m[0][0] is 0.1 and m[1][1] is
    // 0.2, so x = 10 and y = 5 land on the right and top edges.
    if (_orthographic) {
        const float size = _orthographicSize != 0.0f ? _orthographicSize : 1.0f;
        p.m[0][0] = 1.0f / (aspect * size);
        p.m[1][1] = 1.0f / size;
        p.m[2][2] = -2.0f / depth;
        p.m[2][3] = -(f + n) / depth;
    } else {
        const float t = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
        const float cot = t != 0.0f ? 1.0f / t : 1.0f;
        p.m[0][0] = cot / aspect;
        p.m[1][1] = cot;
        p.m[2][2] = -(f + n) / depth;
        p.m[2][3] = -2.0f * f * n / depth;
        // Makes w the distance in front of the camera, so the later division by w shrinks far
        // things. The 1 that an identity has in the corner must go for that.
        p.m[3][2] = -1.0f;
        p.m[3][3] = 0.0f;
    }
    _derivedProjection = p;
    _derivedAspect = aspect;
    _projectionStale = false;
    return _derivedProjection;
}

void Camera::SetProjectionMatrix(const Matrix4x4& m) {
    _projection = m;
    _customProjection = true;
}

// Applies rotation, then position; the transform's scale plays no part. Without a transform, view
// space is world space.
Vector3 Camera::FromView(Vector3 view) const {
    const Transform* t = GetTransform();
    if (!t) return view;
    return t->Position() + t->Rotation() * view;
}

Vector3 Camera::Forward() const {
    const Transform* t = GetTransform();
    return t ? t->Rotation() * Vector3::Forward() : Vector3::Forward();
}

Camera::ScreenMapping Camera::WorldToScreenMapping() const {
    ScreenMapping out;
    if (const Transform* t = GetTransform()) {
        out.placed = true;
        out.inverseRotation = Quaternion::Inverse(t->Rotation());
        out.position = t->Position();
        const Quaternion& q = out.inverseRotation;
        // An exact comparison: a rotation that is merely close to identity still takes the full
        // path in Point.
        out.turned = q.x != 0.0f || q.y != 0.0f || q.z != 0.0f || q.w != 1.0f;
    }
    out.projection = ProjectionMatrix();
    const auto& p = out.projection.m;
    // The z row is not tested because Point returns the view distance and never uses the projected
    // depth.
    out.straight = p[0][1] == 0.0f && p[0][2] == 0.0f && p[0][3] == 0.0f && p[1][0] == 0.0f && p[1][2] == 0.0f &&
                   p[1][3] == 0.0f && p[3][0] == 0.0f && p[3][1] == 0.0f && p[3][2] == 0.0f && p[3][3] == 1.0f;
    out.pixels = PixelRect();
    return out;
}

Vector3 Camera::ScreenMapping::Point(Vector3 world) const {
    // Into the view (the camera looks down its +z); an unturned camera's rotation changes nothing.
    Vector3 v = world;
    if (placed) v = turned ? inverseRotation * (world - position) : world - position;
    const Rect& r = pixels;
    if (straight) {
        // The terms the usual orthographic projection multiplies by zero add nothing, and w is 1.
        const auto& p = projection.m;
        // With a 1920 x 1080 screen and size 5, a point 2.5 above the centre gives (0.2 * 2.5 + 1)
        // * 0.5 * 1080 = 810.
        return {r.x + (p[0][0] * v.x + 1.0f) * 0.5f * r.width, r.y + (p[1][1] * v.y + 1.0f) * 0.5f * r.height, v.z};
    }
    const Vec4 clip = Mul(projection, {v.x, v.y, -v.z, 1.0f});
    float w = clip.w;
    // A point level with the camera has w near 0; the smallest allowed w keeps its sign, so the
    // result is far off screen but finite.
    if (std::fabs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f;
    return {r.x + (clip.x / w + 1.0f) * 0.5f * r.width, r.y + (clip.y / w + 1.0f) * 0.5f * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect r = PixelRect();
    // Pixels to -1..1: on a screen 1920 wide, 960 becomes 0. A screen without size counts as its
    // centre.
    const float nx = r.width > 0 ? (screen.x - r.x) / r.width * 2.0f - 1.0f : 0.0f;
    const float ny = r.height > 0 ? (screen.y - r.y) / r.height * 2.0f - 1.0f : 0.0f;
    // The eye-space points on the near and far planes under the pixel, then the one at the asked distance.
    const Matrix4x4 inv = Inverse(ProjectionMatrix());
    // Undoes the projection for one depth, -1 being the near plane and 1 the far one, and turns z
    // back to positive in front.
    auto unproject = [&](float nz) {
        const Vec4 e = Mul(inv, {nx, ny, nz, 1.0f});
        const float w = std::fabs(e.w) > 1e-12f ? e.w : 1e-12f;
        return Vector3{e.x / w, e.y / w, -e.z / w};
    };
    const Vector3 a = unproject(-1.0f);
    const Vector3 b = unproject(1.0f);
    const float span = b.z - a.z;
    // All points under one pixel lie on a straight line in view space, so z is linear along it for
    // both kinds of projection. With near 0.3 and far 1000, a distance of 10 gives t = 9.7 /
    // 999.7, about 0.0097.
    const float t = std::fabs(span) > 1e-12f ? (screen.z - a.z) / span : 0.0f;
    // Unclamped, so distances before the near plane or beyond the far one continue the same line.
    const Vector3 view = Vector3::LerpUnclamped(a, b, t);
    // Uses the asked distance itself rather than the interpolated z, which carries rounding.
    return FromView({view.x, view.y, screen.z});
}

// The ray starts on the near plane, not at the camera's position. Orthographic rays run parallel;
// perspective ones spread out.
Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Vector3 a = ScreenToWorldPoint({screen.x, screen.y, _near});
    const Vector3 b = ScreenToWorldPoint({screen.x, screen.y, _far});
    Vector3 d = (b - a).Normalized();
    // With equal near and far planes both points coincide and give no direction.
    if (d.SqrMagnitude() == 0.0f) d = Forward();
    return {a, d};
}

// Returns a copy, so the caller may enable or disable cameras while walking it.
std::vector<Camera*> Camera::AllCameras() {
    return Runtime::Current().GetService<CameraList>().cameras;
}

Camera* Camera::Main() {
    for (Camera* c : Runtime::Current().GetService<CameraList>().cameras)  // no copy: asked every frame
        if (c->GetGameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

// A camera that is disabled and enabled again goes to the end, which can change what Main returns.
void Camera::OnEnable() {
    Runtime::Current().GetService<CameraList>().cameras.push_back(this);
}

void Camera::OnDisable() {
    auto& list = Runtime::Current().GetService<CameraList>().cameras;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace Engine
