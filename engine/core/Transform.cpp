/*
 * Maintains the transform tree and converts between local and world poses. The local values are
 * what is stored: world setters convert through the parent and end in the local setters, which
 * mark the subtree stale. The world matrix is rebuilt on the next read, ancestors first, while
 * world rotation and scale are worked out up the chain on each call. Sibling order lives in the
 * parent's child list or, without a parent, in the scene's root list.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Engine {

namespace {
// A parent axis flattened to zero cannot be undone, so it yields 0 instead of infinity: 3 by 2
// gives 1.5, 3 by 0 gives 0.
float SafeDivide(float value, float by) {
    return std::abs(by) > 1e-12f ? value / by : 0.0f;
}
}  // namespace

// Only the local pose is copied; the parent, the children and the cached matrix start at their
// defaults, so the copy is in no tree yet.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    // The hook runs before the marking, so a position adjusted inside it is covered by the same
    // invalidation.
    OnLocalPositionSet();
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    localRotation_ = rotation;
    MarkWorldDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    MarkWorldDirty();
}

Vector3 Transform::position() const {
    return localToWorldMatrix().MultiplyPoint3x4(Vector3::zero());
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is parent * local, so the local one is inverse(parent) * world.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation);
}

Vector3 Transform::lossyScale() const {
    if (!parent_)
        return localScale_;
    // Multiplies axis by axis, parent 2 and local 3 giving 6; shear from rotated, unevenly scaled
    // parents is not expressed.
    return Vector3::Scale(parent_->lossyScale(), localScale_);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetRotation(rotation);
    SetPosition(position);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - position();
    // Closer than about 1e-5 units there is no usable direction, so the rotation stays.
    if (direction.sqrMagnitude() < 1e-10f)
        return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Translate(const Vector3& offset, bool relativeToSelf) {
    // A relative offset is rotated but not scaled, so its length is in world units.
    SetPosition(position() + (relativeToSelf ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& eulerAngles, bool relativeToSelf) {
    const Quaternion turn = Quaternion::Euler(eulerAngles);
    if (relativeToSelf) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        // The recursive call cleans stale ancestors first, which is what lets MarkWorldDirty()
        // stop at a dirty transform.
        localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return localToWorld_;
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return localToWorldMatrix().inverse().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

void Transform::MarkWorldDirty() {
    // A clean transform has a clean parent, so a dirty one has dirty descendants already.
    if (worldDirty_)
        return;
    worldDirty_ = true;
    version_ = ++changeStamp_;
    for (Transform* child : children_)
        child->MarkWorldDirty();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_)
        return;
    // A cycle would leave the walks up the parent chain without an end, so the tree is left as it
    // was.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("Cannot move '" + name() + "' under its own descendant");
        return;
    }
    // Read before detaching, while the old parent chain still defines the world pose.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    GameObject& object = gameObject();
    GameObject::Detach(object);
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        object.SetSceneOfTree(&parent->gameObject().scene());
    } else {
        object.scene().roots_.push_back(&object);
    }
    // MarkWorldDirty() returns early on a dirty transform; clearing the flag first forces a new
    // stamp and the walk into the children.
    worldDirty_ = false;
    MarkWorldDirty();

    if (worldPositionStays) {
        if (parent) {
            const Vector3 parentScale = parent->lossyScale();
            // With an unrotated parent at x = 10 and scale 2, world x = 14 becomes local x = 2,
            // and world scale 3 becomes 1.5.
            localPosition_ = parent->InverseTransformPoint(worldPosition);
            localRotation_ = Quaternion::Inverse(parent->rotation()) * worldRotation;
            localScale_ = Vector3(SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                                  SafeDivide(worldScale.z, parentScale.z));
        } else {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        }
        worldDirty_ = false;
        MarkWorldDirty();
    }
    OnParentChanged(worldPositionStays);
    object.RefreshActivity();
}

Transform* Transform::root() {
    Transform* at = this;
    while (at->parent_)
        at = at->parent_;
    return at;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts here, so a transform counts as its own child.
    for (const Transform* at = this; at; at = at->parent_) {
        if (at == &ancestor)
            return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto found = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(found - parent_->children_.begin());
    }
    const auto& roots = gameObject().scene().rootObjects();
    auto found = std::find(roots.begin(), roots.end(), &gameObject());
    return static_cast<int>(found - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>* transforms = parent_ ? &parent_->children_ : nullptr;
    auto move = [index](auto& list, auto item) {
        auto found = std::find(list.begin(), list.end(), item);
        if (found == list.end())
            return;
        list.erase(found);
        // Clamped after the removal, so the index counts the other siblings: moving A in [A, B, C]
        // to 5 clamps to 2 and gives [B, C, A].
        const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + clamped, item);
    };
    if (transforms) {
        move(*transforms, this);
    } else {
        move(gameObject().scene().roots_, &gameObject());
    }
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(parent_ ? parent_->childCount() : static_cast<int>(gameObject().scene().rootObjects().size()));
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    // Each pass takes one name and steps down a level. An empty path returns this transform, and
    // only the first living child of a given name is followed, without backtracking to a namesake.
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : at->children_) {
            if (child->gameObject().IsAlive() && child->gameObject().name() == part) {
                next = child;
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

void Transform::RemoveChild(Transform* child) {
    std::erase(children_, child);
}

}  // namespace Engine
