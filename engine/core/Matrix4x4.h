#pragma once

#include <array>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace Engine {

// Column-vector convention: p' = M * p. Stored row-major in m[row][col].
struct Matrix4x4 {
    std::array<std::array<float, 4>, 4> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // Inverse of TRS where a zero scale axis maps to zero (keeps flat, 2D hierarchies invertible in x and y).
    static Matrix4x4 InverseTRS(Vector3 t, Quaternion r, Vector3 s);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Vector3 GetPosition() const { return {m[0][3], m[1][3], m[2][3]}; }
};

}  // namespace Engine
