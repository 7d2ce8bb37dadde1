#pragma once

namespace Engine {
class Camera;
}

namespace BrelFramework::Fw {

// Camera operations for screens that fit a perspective view: the height of the view at the near clipping plane,
// the field of view that gives a wanted height there, and an off-axis frustum.
class CameraFovFitter {
public:
    // 2 x near x tan(field of view / 2).
    static float GetNearPlaneHeight(const Engine::Camera& camera);
    // The vertical field of view that gives `height` at the near plane.
    static void SetNearPlaneHeight(Engine::Camera& camera, float height);
    // The standard off-axis perspective matrix of these planes.
    static void SetFrustum(Engine::Camera& camera, float left, float right, float bottom, float top, float near,
                           float far);
};

}  // namespace BrelFramework::Fw
