/*
 * Converts between a camera's field of view in degrees and the height of its near plane, and sets
 * an off-axis projection.
 */
#include "framework/widgets/CameraFovFitter.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/Camera.h"

namespace BrelFramework::Fw {

float CameraFovFitter::GetNearPlaneHeight(const Engine::Camera& camera) {
    // Dividing by 360 halves the angle and turns it into radians at once: near 0.3 and 60 degrees
    // give 0.6 x tan 30, about 0.346.
    return 2.0f * camera.NearClipPlane() * std::tan(camera.FieldOfView() * Engine::Mathf::PI / 360.0f);
}

void CameraFovFitter::SetNearPlaneHeight(Engine::Camera& camera, float height) {
    camera.SetFieldOfView(2.0f * std::atan(height * 0.5f / camera.NearClipPlane()) * 180.0f / Engine::Mathf::PI);
}

void CameraFovFitter::SetFrustum(Engine::Camera& camera, float left, float right, float bottom, float top, float near,
                                 float far) {
    Engine::Matrix4x4 p;
    // Left and right map to x -1 and 1, near and far to depth -1 and 1. Each pair of planes must
    // differ, as the differences are divisors.
    p.m = {{{2.0f * near / (right - left), 0.0f, (right + left) / (right - left), 0.0f},
            {0.0f, 2.0f * near / (top - bottom), (top + bottom) / (top - bottom), 0.0f},
            {0.0f, 0.0f, -(far + near) / (far - near), -2.0f * far * near / (far - near)},
            {0.0f, 0.0f, -1.0f, 0.0f}}};
    camera.SetProjectionMatrix(p);
}

}  // namespace BrelFramework::Fw
