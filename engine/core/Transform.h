#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/TransformList.h"
#include "engine/core/Vector3.h"

namespace Engine {

class Scene;

enum class Space { World, Self };

// Position, rotation and scale of an object, and its place in the hierarchy. World values (the matrix, the
// rotation and the lossy scale) are cached together and recomputed when the object or an ancestor changes.
class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);

    Transform* Parent() const { return _parent; }
    // With worldPositionStays the object keeps its world placement; otherwise it keeps its local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();
    int ChildCount() const { return static_cast<int>(_children.size()); }
    // Logs an error and returns null when the index is out of range.
    Transform* GetChild(int index) const;
    const TransformList& Children() const { return _children; }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;

    // Sibling order is drawing order. SetSiblingIndex(-1) moves to the last place; larger indexes clamp.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    Vector3 LocalPosition() const;
    virtual void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 euler) { SetLocalRotation(Quaternion::Euler(euler)); }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const { return LocalToWorldMatrix().GetPosition(); }
    void SetPosition(Vector3 position);
    Quaternion Rotation() const {
        LocalToWorldMatrix();
        return _worldRotation;
    }
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 euler) { SetRotation(Quaternion::Euler(euler)); }
    // World scale, ignoring rotation between the levels (exact for the 2D hierarchies the game uses).
    Vector3 LossyScale() const {
        LocalToWorldMatrix();
        return _lossyScale;
    }

    const Matrix4x4& LocalToWorldMatrix() const;
    const Matrix4x4& WorldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocalMatrix().MultiplyPoint(p); }
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return LocalToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return WorldToLocalMatrix().MultiplyVector(v); }

    void Translate(Vector3 delta, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);

    bool IsRect() const { return _isRect; }
    // The object's ActiveInHierarchy, read here so that a walk over the tree skips an inactive object without
    // reading the object itself.
    bool ObjectActiveInHierarchy() const { return _objectActive; }

    // Bumped by every change a layout controller (a layout group, a size fitter) may see, so that the layout
    // pass can skip frames where nothing it reads changed.
    static unsigned LayoutVersion() { return _layoutVersion; }
    static void TouchLayout() { ++_layoutVersion; }
    // Counts the live layout controllers on this object (and so in its ancestors' subtrees).
    void AddLayoutControllers(int delta);
    // A layout controller on this object or on its parent reads or sets it.
    bool UnderLayout() const { return _layoutHere > 0 || (_parent && _parent->_layoutHere > 0); }
    bool HasLayoutInSubtree() const { return _layoutInSubtree > 0; }

protected:
    // Rect transforms derive their local position from anchors and the parent's rect. Not virtual: a moving
    // crowd recomputes thousands of matrices a frame, and a virtual call would read each one's first cache line.
    void RefreshLocal() const;
    void MarkWorldDirty();
    // Marks this transform's rect and every descendant's rect as stale (their anchors refer to it).
    void MarkRectDirtyRecursive();

private:
    void DetachFromParent();
    void AttachTo(Transform* parent, int index);
    TransformList& SiblingList() const;

    // Few transforms are ever asked for their inverse (mostly the parents of what is placed in world space), so
    // it lives apart: every transform the frame walks is a line shorter.
    struct InverseCache {
        VESSIN_BLOCK_POOLED
        Matrix4x4 matrix;
    };

    // What drawing and the trigger step read every frame first, side by side; the inverse, rarely asked for, last.
    mutable bool _worldDirty = true;
    mutable bool _inverseDirty = true;

protected:
    bool _isRect = false;
    mutable bool _rectDirty = true;

private:
    bool _objectActive = false;  // GameObject::ActiveInHierarchy, kept by the object
    Transform* _parent = nullptr;
    TransformList _children;
    mutable Vector3 _lossyScale{1.0f, 1.0f, 1.0f};
    mutable Quaternion _worldRotation;
    mutable Matrix4x4 _localToWorld;

protected:
    mutable Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale{1.0f, 1.0f, 1.0f};

private:
    int _layoutHere = 0;
    int _layoutInSubtree = 0;
    mutable std::unique_ptr<InverseCache> _worldToLocal;
    static inline unsigned _layoutVersion = 0;

    friend class GameObject;
    friend class Runtime;
    friend class Scene;
};

}  // namespace Engine
