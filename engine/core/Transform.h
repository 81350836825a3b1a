#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

// Position, rotation and scale of an object relative to its parent, and the object's place among its siblings.
// World values are derived through the parent chain and cached until something above changes.
class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& angles) { SetLocalRotation(Quaternion::Euler(angles)); }

    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& angles) { SetRotation(Quaternion::Euler(angles)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& direction) { SetRotation(Quaternion::LookRotation(direction)); }
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
    void Translate(const Vector3& offset, bool relativeToSelf = true);
    void Rotate(const Vector3& eulerAngles, bool relativeToSelf = true);

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(const Vector3& point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const { return localToWorldMatrix().MultiplyVector(vector); }

    Transform* parent() const { return parent_; }
    // Moves the object under `parent` (null: a root of its scene). With `worldPositionStays` the world pose is kept,
    // otherwise the local values are. Moving under an inactive parent disables the subtree, and the reverse enables it.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    bool IsChildOf(const Transform& ancestor) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_[static_cast<size_t>(index)]; }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by path of child names separated by '/', e.g. "Body/Weapon"; null when missing.
    Transform* Find(std::string_view path) const;

    // Goes up whenever some transform's world pose goes stale or some object's layer changes; modules that cache
    // world poses (physics) compare it to know when to refresh.
    static uint64_t changeStamp() { return changeStamp_; }
    // The stamp at which this transform's world pose last went stale: equal values mean it has not moved since.
    uint64_t version() const { return version_; }

protected:
    // Local values changed, or something above moved: cached world values of the subtree are stale.
    void MarkWorldDirty();
    // Hooks for derived transforms: the parent changed (local values already final), or the local position was set.
    virtual void OnParentChanged(bool keptWorldPose) { (void)keptWorldPose; }
    virtual void OnLocalPositionSet() {}

    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();

private:
    friend class GameObject;
    void RemoveChild(Transform* child);

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4x4 localToWorld_ = Matrix4x4::identity();
    mutable bool worldDirty_ = true;
    uint64_t version_ = 0;
    static inline uint64_t changeStamp_ = 0;
};

}  // namespace Engine
