#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
};

// Looks along its transform's forward (+z) axis and covers the whole screen. Orthographic by default: the view is
// 2 x OrthographicSize world units high. Screen points are pixels from the bottom-left corner; their z is the
// distance in front of the camera (negative behind it).
class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera& other);

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool value) { Set(_orthographic, value); }
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float halfHeight) { Set(_orthographicSize, halfHeight); }
    // Vertical field of view in degrees, for a perspective camera.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { Set(_fieldOfView, degrees); }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float d) { Set(_near, d); }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float d) { Set(_far, d); }
    // Cameras draw in increasing depth.
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }

    float Aspect() const;
    Rect PixelRect() const;
    float PixelWidth() const { return PixelRect().width; }
    float PixelHeight() const { return PixelRect().height; }

    // OpenGL convention (the camera looks down -z of eye space). Set replaces the one derived from the settings
    // until ResetProjectionMatrix. The derived one is kept until a setting or the screen's aspect changes.
    const Matrix4x4& ProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m);
    void ResetProjectionMatrix() {
        _customProjection = false;
        _projectionStale = true;
    }

    // WorldToScreenPoint for many points (a frame's drawing): the camera's placement, projection and pixel rect
    // taken once, and the same arithmetic, so the points land exactly where WorldToScreenPoint puts them. Valid
    // until the camera, its transform or the screen changes.
    struct ScreenMapping {
        bool placed = false;    // the camera has a transform: points are taken into its view
        bool turned = false;    // ... and it is turned
        bool straight = false;  // an orthographic projection of the usual shape: w stays 1
        Quaternion inverseRotation;
        Vector3 position;
        Matrix4x4 projection;
        Rect pixels;
        Vector3 Point(Vector3 world) const;
    };
    ScreenMapping WorldToScreenMapping() const;
    Vector3 WorldToScreenPoint(Vector3 world) const { return WorldToScreenMapping().Point(world); }
    // `screen.z` is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const;
    Vector3 Forward() const;

    // Enabled cameras of the running scenes, in the order they were enabled.
    static std::vector<Camera*> AllCameras();
    // The first enabled camera tagged "MainCamera", or null.
    static Camera* Main();

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class T>
    void Set(T& field, T value) {
        field = value;
        _projectionStale = true;
    }
    Vector3 FromView(Vector3 view) const;

    bool _orthographic = true;
    float _orthographicSize = 5.0f;
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    float _depth = 0.0f;
    bool _customProjection = false;
    Matrix4x4 _projection;
    mutable Matrix4x4 _derivedProjection;
    mutable float _derivedAspect = 0.0f;
    mutable bool _projectionStale = true;
};

}  // namespace Engine
