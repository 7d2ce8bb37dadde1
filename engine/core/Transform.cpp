/*
 * Keeps the object tree and the placement of each object in it. Setters change local values and
 * mark the transform and its descendants stale; the matrices are computed only when a getter asks,
 * from the topmost stale ancestor down. World setters convert into the parent's space and then use
 * the local setters. Reparenting moves the transform between sibling lists and keeps the layout
 * counts of both ancestor chains in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"

namespace Engine {

// Copies only the local placement and the rect flag. Parent, children, layout counts and caches
// keep their defaults, so the copy starts unattached and stale.
Transform::Transform(const Transform& other)
    : Component(other),
      _isRect(other._isRect),
      _localPosition(other._localPosition),
      _localRotation(other._localRotation),
      _localScale(other._localScale) {}

TransformList& Transform::SiblingList() const {
    if (_parent) return _parent->_children;
    return GetGameObject()->GetScene()->_roots;
}

void Transform::AddLayoutControllers(int delta) {
    _layoutHere += delta;
    // The walk starts at this transform, so a subtree count includes the object's own controllers.
    for (Transform* t = this; t; t = t->_parent) t->_layoutInSubtree += delta;
    TouchLayout();
}

void Transform::DetachFromParent() {
    if (_layoutInSubtree > 0 || (_parent && _parent->_layoutHere > 0)) TouchLayout();
    // The old ancestors lose the whole subtree's count. This and SiblingList both need the parent
    // link, so it is cleared last.
    for (Transform* t = _parent; t; t = t->_parent) t->_layoutInSubtree -= _layoutInSubtree;
    TransformList& list = SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) list.erase(it);
    _parent = nullptr;
}

void Transform::AttachTo(Transform* parent, int index) {
    _parent = parent;
    for (Transform* t = parent; t; t = t->_parent) t->_layoutInSubtree += _layoutInSubtree;
    if (_layoutInSubtree > 0 || parent->_layoutHere > 0) TouchLayout();
    auto& list = parent->_children;
    if (index < 0 || index > static_cast<int>(list.size()))
        list.push_back(this);
    else
        list.insert(list.begin() + index, this);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // A cycle would make every walk up the parents endless.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error("SetParent would put an object under itself", this);
        return;
    }
    Vector3 worldPosition;
    Quaternion worldRotation;
    Vector3 worldScale;
    // Read while the old parent is still linked, because stale world values are recomputed through
    // it.
    if (worldPositionStays) {
        worldPosition = Position();
        worldRotation = Rotation();
        worldScale = LossyScale();
    }
    GameObject* go = GetGameObject();
    DetachFromParent();
    Scene* scene = parent ? parent->GetGameObject()->GetScene() : go->GetScene();
    if (parent)
        AttachTo(parent, -1);
    else
        scene->_roots.push_back(this);
    if (scene != go->GetScene()) go->SetScene(scene);
    MarkWorldDirty();
    // MarkWorldDirty stops at a transform that is already stale, though rects below it may still
    // be marked fresh, so this walk visits every descendant.
    MarkRectDirtyRecursive();
    if (worldPositionStays) {
        // The position can go first: it depends only on the parent's matrix, not on the rotation
        // and scale set after it.
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        if (_parent) {
            const Vector3 ps = _parent->LossyScale();
            // World scale 2 under a parent of scale 4 gives local scale 0.5. On an axis where the
            // parent's scale is 0, the world value is used as it is.
            auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
            SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
        } else {
            SetLocalScale(worldScale);
        }
    }
    go->RefreshHierarchyState();
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        Log::Error("Transform child out of bounds: " + std::to_string(index) + " of " + std::to_string(ChildCount()),
                   this);
        return nullptr;
    }
    return _children[static_cast<size_t>(index)];
}

// Takes one name per round: "A/B" looks for A among the children, then for B among A's. The first
// match in sibling order is followed without going back, so a later sibling of the same name is
// never searched. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->_children)
            if (c->GetGameObject()->Name() == part) {
                next = c;
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    const auto& list = SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    if (_parent && _parent->_layoutHere > 0) TouchLayout();
    list.erase(it);
    const int last = static_cast<int>(list.size());
    // The index counts places after the removal: among four siblings three remain, so 9 and -1
    // both give 3, the end.
    const int at = index < 0 ? last : std::min(index, last);
    list.insert(list.begin() + at, this);
}

void Transform::RefreshLocal() const {
    // The cast is valid only because the flag is checked first; a plain transform's local position
    // is already up to date.
    if (_isRect) static_cast<const RectTransform*>(this)->RefreshRect();
}

Vector3 Transform::LocalPosition() const {
    RefreshLocal();
    return _localPosition;
}

void Transform::SetLocalPosition(Vector3 position) {
    _localPosition = position;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    _localRotation = rotation;
    MarkWorldDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
    _localScale = scale;
    MarkWorldDirty();
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(_parent ? _parent->WorldToLocalMatrix().MultiplyPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->Rotation()) * rotation : rotation);
}

// Recomputes only when stale. The parent's call comes first and refreshes its rotation and scale
// as well, so the next two lines can read those fields directly. Parent scale 2 and local scale 3
// give a lossy scale of 6.
const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (_worldDirty) {
        const Matrix4x4 local = Matrix4x4::TRS(LocalPosition(), _localRotation, _localScale);
        if (_parent) {
            _localToWorld = _parent->LocalToWorldMatrix() * local;
            _worldRotation = _parent->_worldRotation * _localRotation;
            _lossyScale = Vector3::Scale(_parent->_lossyScale, _localScale);
        } else {
            _localToWorld = local;
            _worldRotation = _localRotation;
            _lossyScale = _localScale;
        }
        _worldDirty = false;
        _inverseDirty = true;
    }
    return _localToWorld;
}

const Matrix4x4& Transform::WorldToLocalMatrix() const {
    // Run for its effect: if the world matrix was stale, this refreshes it and marks the inverse
    // stale.
    LocalToWorldMatrix();
    if (!_worldToLocal) _worldToLocal = std::make_unique<InverseCache>();  // still marked stale: never filled
    if (_inverseDirty) {
        const Matrix4x4 inv = Matrix4x4::InverseTRS(LocalPosition(), _localRotation, _localScale);
        // The world matrix is parent times local, so its inverse is the local inverse times the
        // parent's inverse, in that order.
        _worldToLocal->matrix = _parent ? inv * _parent->WorldToLocalMatrix() : inv;
        _inverseDirty = false;
    }
    return _worldToLocal->matrix;
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? Rotation() * delta : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    const Quaternion r = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's;
    // SetRotation then converts the world result back to local.
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * r);
    else
        SetRotation(r * Rotation());
}

void Transform::MarkWorldDirty() {
    // A dirty transform's descendants are dirty too: only a clean parent lets a child compute.
    if (_worldDirty) return;
    _worldDirty = true;
    _inverseDirty = true;
    // A moving crowd dirties thousands of transforms a frame: ask for all the children's flags before the
    // first is read, so that they arrive together rather than one trip to memory each.
    for (const Transform* c : _children) __builtin_prefetch(&c->_worldDirty, 1);
    for (Transform* c : _children) c->MarkWorldDirty();
}

void Transform::MarkRectDirtyRecursive() {
    _rectDirty = true;
    _worldDirty = true;
    _inverseDirty = true;
    for (Transform* c : _children) c->MarkRectDirtyRecursive();
}

}  // namespace Engine
