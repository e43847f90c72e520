/*
 * Stores only local poses and works out world values on demand by walking the parent chain. World
 * setters convert their argument into the parent's space and end in a local setter, which stamps
 * the change. The tree itself lives in the scene objects: a parent owns its children, a scene owns
 * its roots, and SetParent and SetSiblingIndex move that ownership between or within those lists.
 * SetParent reads the world pose first, then changes the tree, then restores the pose, and
 * notifies last.
 */
#include "engine/scene/Transform.h"

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/detail/Lifecycle.h"

namespace Engine {

namespace {
// Component-wise division where a zero scale maps to zero instead of infinity.
Vector3 SafeDivide(Vector3 v, Vector3 s) {
    return {s.x != 0.0f ? v.x / s.x : 0.0f, s.y != 0.0f ? v.y / s.y : 0.0f, s.z != 0.0f ? v.z / s.z : 0.0f};
}
// Lets worldToLocalMatrix invert a flattened axis: a scale of (2, 0, 4) becomes (0.5, 0, 0.25).
Vector3 SafeReciprocal(Vector3 s) { return SafeDivide(Vector3::one(), s); }

// Local scale that, under a parent with world rotation-scale `parentRS`, gives world rotation-scale
// `worldRS` with local rotation `localRotation` (exact when there is no skew).
Vector3 ScaleKeeping(const Matrix4x4& worldRS, const Matrix4x4* parentRS, Quaternion localRotation) {
    Matrix4x4 localRS = parentRS != nullptr ? parentRS->inverse() * worldRS : worldRS;
    // worldRS is parentRS * rotation * scale, so removing the parent and then the rotation from
    // the left leaves the scale on the diagonal. With unit rotations, a parent scale of 2 and a
    // world scale of 6 give 3. Skew would show up off the diagonal and is dropped.
    Matrix4x4 scaleOnly = Matrix4x4::Rotate(Quaternion::Inverse(localRotation)) * localRS;
    return {scaleOnly.m00, scaleOnly.m11, scaleOnly.m22};
}

Matrix4x4 WithoutTranslation(Matrix4x4 m) {
    m.m03 = m.m13 = m.m23 = 0.0f;
    return m;
}
} // namespace

// Lets a transform go only along with its whole object. Code such as parent() uses the transform
// of another scene object without checking that it exists, so removing one alone would break the
// chain.
bool Transform::CanDestroy() const {
    if (sceneObject().isBeingDestroyed()) return true;
    Log::Error("Destroying the transform of a scene object is not allowed; destroy the scene object '" +
                   sceneObject().name() + "' instead.",
               this);
    return false;
}

// Nothing is compared first, so setting an equal value still counts as a change and gets a new
// stamp. The other local setters do the same.
void Transform::SetLocalPosition(Vector3 value) {
    _localPosition = value;
    Touch();
}
void Transform::SetLocalRotation(Quaternion value) {
    _localRotation = value;
    Touch();
}
void Transform::SetLocalScale(Vector3 value) {
    _localScale = value;
    Touch();
}
// Writes both values before a single Touch, so the pair costs one stamp instead of two.
void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    _localPosition = position;
    _localRotation = rotation;
    Touch();
}

Transform* Transform::parent() const noexcept {
    SceneObject* p = sceneObject().parent();
    return p != nullptr ? &p->transform() : nullptr;
}

// The world position is where the local origin ends up after the whole chain has been applied.
Vector3 Transform::position() const { return TransformPoint(Vector3::zero()); }

void Transform::SetPosition(Vector3 value) {
    const Transform* p = parent();
    // On an axis where an ancestor has zero scale, the inverse yields 0, so the requested world
    // coordinate cannot be reached there.
    SetLocalPosition(p != nullptr ? p->InverseTransformPoint(value) : value);
}

Quaternion Transform::rotation() const {
    Quaternion q = _localRotation;
    // Ancestors multiply from the left, giving root * ... * parent * local. Scales are ignored, so
    // a mirroring negative scale does not show in the result.
    for (const Transform* t = parent(); t != nullptr; t = t->parent()) q = t->_localRotation * q;
    return q;
}

void Transform::SetRotation(Quaternion value) {
    const Transform* p = parent();
    // Solves parentWorld * local = value for the local rotation.
    SetLocalRotation(p != nullptr ? Quaternion::Inverse(p->rotation()) * value : value);
}

// The two calls may run in either order, because each depends only on the parent's pose and not on
// the other value.
void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::GetPositionAndRotation(Vector3& position, Quaternion& rotation) const {
    position = this->position();
    rotation = this->rotation();
}

Matrix4x4 Transform::worldRotationScale() const { return WithoutTranslation(localToWorldMatrix()); }

Vector3 Transform::lossyScale() const {
    // Taking the world rotation off the left leaves the scale on the diagonal, as in ScaleKeeping.
    const Matrix4x4 scaleOnly = Matrix4x4::Rotate(Quaternion::Inverse(rotation())) * worldRotationScale();
    return {scaleOnly.m00, scaleOnly.m11, scaleOnly.m22};
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    const Transform* p = parent();
    return p != nullptr ? p->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    // The inverse of each step, composed child first; a zero scale maps to zero.
    const Matrix4x4 inverseLocal = Matrix4x4::Scale(SafeReciprocal(_localScale)) *
                                   Matrix4x4::Rotate(Quaternion::Inverse(_localRotation)) *
                                   Matrix4x4::Translate(-_localPosition);
    const Transform* p = parent();
    // Inverting a product reverses its order, so the parent's inverse stands on the right and acts
    // on the point first.
    return p != nullptr ? inverseLocal * p->worldToLocalMatrix() : inverseLocal;
}

// Goes from this transform up to the root, applying scale, then rotation, then position at each
// level. With no rotation, scale 2 and position (1, 0, 0), the point (3, 0, 0) becomes (7, 0, 0).
Vector3 Transform::TransformPoint(Vector3 point) const {
    Vector3 p = point;
    for (const Transform* t = this; t != nullptr; t = t->parent())
        p = t->_localRotation * Vector3::Scale(t->_localScale, p) + t->_localPosition;
    return p;
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    Vector3 v = vector;
    for (const Transform* t = this; t != nullptr; t = t->parent()) v = t->_localRotation * Vector3::Scale(t->_localScale, v);
    return v;
}

namespace {
// Applies `step` from the root down to `leaf` (recursing instead of gathering the chain, so that setting a
// child's world pose allocates nothing).
template <class Step>
Vector3 FromRootDown(const Transform& leaf, Vector3 value, Step&& step) {
    // The ancestors must be undone first, since the outermost transform was the last one applied
    // on the way up. Recursion depth equals the depth of the object in the tree.
    if (const Transform* parent = leaf.parent()) value = FromRootDown(*parent, value, step);
    return step(leaf, value);
}
} // namespace

// Undoes TransformPoint level by level: subtract the position, turn back, divide by the scale. In
// the example there, (7, 0, 0) goes back through (7 - 1) / 2 to (3, 0, 0).
Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    auto step = [](const Transform& t, Vector3 p) {
        return SafeDivide(Quaternion::Inverse(t.localRotation()) * (p - t.localPosition()), t.localScale());
    };
    return FromRootDown(*this, point, step);
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    auto step = [](const Transform& t, Vector3 v) {
        return SafeDivide(Quaternion::Inverse(t.localRotation()) * v, t.localScale());
    };
    return FromRootDown(*this, vector, step);
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    // Self space uses TransformDirection, which ignores scale, so the distance moved is in world
    // units even under a scaled parent.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

// Multiplying on the right turns about the object's own axes, and on the left about the world
// axes. The Self case needs no world values, as the parent's rotation cancels out.
void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from the pivot and adds it back, which keeps the distance. An object at (2,
    // 0, 0) turned 180 degrees about the y axis through the origin lands at (-2, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    const Vector3 forward = worldPosition - position();
    if (forward.sqrMagnitude() == 0.0f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

Transform& Transform::root() noexcept {
    Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return *t;
}

std::size_t Transform::childCount() const noexcept { return sceneObject().childCount(); }

Transform& Transform::GetChild(std::size_t index) const { return sceneObject().GetChild(index).transform(); }

// Each part of the path is looked up among the direct children only, so a deeper descendant needs
// its full path. The first child with the name wins, and the search does not go back to try a
// later one of the same name.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/a//b/" finds the same object as "a/b".
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (std::size_t i = 0; i < current->childCount(); ++i) {
            if (current->GetChild(i).sceneObject().name() == part) {
                next = &current->GetChild(i);
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    // Still being at the start means the path held no names at all, which counts as not found.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

// Starts at this transform itself, so it is true for the transform's own address. SetParent relies
// on that to refuse an object as its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const noexcept {
    for (const Transform* t = this; t != nullptr; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

std::size_t Transform::GetSiblingIndex() const noexcept {
    const SceneObject& o = sceneObject();
    if (o._parent != nullptr) {
        for (std::size_t i = 0; i < o._parent->_children.size(); ++i)
            if (o._parent->_children[i].get() == &o) return i;
    } else if (o._scene != nullptr) {
        for (std::size_t i = 0; i < o._scene->_roots.size(); ++i)
            if (o._scene->_roots[i].get() == &o) return i;
    }
    // Reached by a template's root, which has neither a parent nor a scene and so no siblings.
    return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
    SceneObject& o = sceneObject();
    std::vector<std::unique_ptr<SceneObject>>* siblings = nullptr;
    if (o._parent != nullptr)
        siblings = &o._parent->_children;
    else if (o._scene != nullptr)
        siblings = &o._scene->_roots;
    if (siblings == nullptr || siblings->empty()) return;
    const std::size_t from = GetSiblingIndex();
    // An index past the end means the last place; SetAsLastSibling passes the largest value to get
    // this.
    const std::size_t to = std::min(index, siblings->size() - 1);
    if (from == to) return;
    std::unique_ptr<SceneObject> moving = std::move((*siblings)[from]);
    // The empty slot goes before the insert, so `to` is the final index: moving A to 2 in A, B, C,
    // D gives B, C, A, D.
    siblings->erase(siblings->begin() + static_cast<std::ptrdiff_t>(from));
    siblings->insert(siblings->begin() + static_cast<std::ptrdiff_t>(to), std::move(moving));
    if (o._parent != nullptr) Detail::Lifecycle::NotifyChildrenChanged(*o._parent);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    SceneObject& o = sceneObject();
    SceneObject* np = newParent != nullptr ? &newParent->sceneObject() : nullptr;
    SceneObject* oldParent = o._parent;
    // Keeps the sibling order as well: setting the current parent again does not move the object
    // to the end.
    if (np == oldParent) return;
    if (o._destroying) return;
    if (np != nullptr) {
        if (newParent->IsChildOf(*this))
            throw InvalidOperationException("Cannot parent '" + o.name() + "' under itself or one of its descendants.");
        if (np->_destroying)
            throw InvalidOperationException("Cannot parent '" + o.name() + "' under '" + np->name() +
                                            "' while it is being destroyed.");
        // An object without a scene is template content. Both sides must be of the same kind, and
        // two template objects must also share one root.
        if ((np->_scene == nullptr) != (o._scene == nullptr) ||
            (np->_scene == nullptr && &newParent->root() != &root()))
            throw InvalidOperationException("Objects cannot move between a template and a scene or another template.");
    } else if (o._scene == nullptr) {
        throw InvalidOperationException("Template content cannot leave its template's tree.");
    }

    // World values come from the parent chain, so they must be read before the object changes
    // parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Matrix4x4 worldRS = worldRotationScale();

    // With no old parent, _scene is set here: a template's root could only go under its own
    // descendants, and that was refused above.
    std::unique_ptr<SceneObject> self = oldParent != nullptr ? oldParent->TakeChild(&o) : o._scene->TakeRoot(&o);
    o._parent = np;
    if (np != nullptr) {
        np->_children.push_back(std::move(self));
        if (np->_scene != o._scene) o.SetSceneRecursive(np->_scene);
    } else {
        o._scene->_roots.push_back(std::move(self));
    }

    if (worldPositionStays) {
        if (np != nullptr) {
            const Matrix4x4 parentRS = newParent->worldRotationScale();
            _localRotation = Quaternion::Inverse(newParent->rotation()) * worldRotation;
            _localPosition = newParent->InverseTransformPoint(worldPosition);
            // Needs the new _localRotation, so the rotation has to be assigned before the scale.
            _localScale = ScaleKeeping(worldRS, &parentRS, _localRotation);
        } else {
            _localRotation = worldRotation;
            _localPosition = worldPosition;
            _localScale = ScaleKeeping(worldRS, nullptr, _localRotation);
        }
    }
    // Needed even when the local values stay, because the world pose changes with the parent.
    Touch();

    // Callbacks may destroy any of the three.
    Handle<SceneObject> alive(&o), oldHandle(oldParent), newHandle(np);
    // The tree and the pose are complete by now, so callbacks see the object in its new place.
    o.RefreshActivation();
    if (alive.Get() != nullptr) Detail::Lifecycle::NotifyParentChanged(o);
    if (SceneObject* p = oldHandle.Get()) Detail::Lifecycle::NotifyChildrenChanged(*p);
    if (SceneObject* p = newHandle.Get()) Detail::Lifecycle::NotifyChildrenChanged(*p);
}

void Transform::DetachChildren() {
    SceneObject& o = sceneObject();
    // An object being destroyed keeps its children.
    if (o._destroying) return;
    while (!o._children.empty()) o._children.front()->transform().SetParent(nullptr, true);
}

} // namespace Engine
