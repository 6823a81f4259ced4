#pragma once

#include "engine/core/Math.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace hf {

class SceneObject;

enum class Space { World, Self };

// Position, rotation and scale of a scene object, relative to its parent.
class Transform {
public:
    explicit Transform(SceneObject& owner) : m_Owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return *m_Owner; }

    // Local values.
    const Vector3& localPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return m_LocalScale; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    // World values.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    // The world scale, exact for uniform scales.
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Axis::Forward; }
    Vector3 right() const { return rotation() * Axis::Right; }
    Vector3 up() const { return rotation() * Axis::Up; }
    void SetForward(const Vector3& direction);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Axis::Up);
    void LookAt(const Transform& target, const Vector3& worldUp = Axis::Up);
    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);

    // Conversions between this object's local space and the world.
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const; // rotation only, length kept
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const; // rotation and scale
    Vector3 InverseTransformVector(const Vector3& v) const;
    const Matrix4& localToWorldMatrix() const;
    const Matrix4& worldToLocalMatrix() const;

    // Hierarchy. With worldPositionStays the world pose is kept, otherwise the local one.
    Transform* parent() const { return m_Parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return m_Children; }
    size_t childCount() const { return m_Children.size(); }
    // Room for this many children, so parenting up to that many allocates nothing.
    void ReserveChildren(size_t count);
    Transform* GetChild(size_t index) const;
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    // A descendant by name or by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;

    // Changes whenever the world pose of this object may have changed: the latest change
    // stamp on the path from this object to its root.
    std::uint64_t poseVersion() const {
        std::uint64_t version = m_PoseStamp;
        for (const Transform* t = m_Parent; t; t = t->m_Parent)
            version = std::max(version, t->m_PoseStamp);
        return version;
    }

private:
    friend class Lifecycle;
    void MarkDirty();
    void UpdateCache() const;

    SceneObject* m_Owner;
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;

    Vector3 m_LocalPosition{0.0f};
    Quaternion m_LocalRotation = glm::identity<Quaternion>();
    Vector3 m_LocalScale{1.0f};

    // A change stamps only the changed object, from one clock shared by every transform:
    // descendants see it through poseVersion() and recompute their cached world pose
    // when next asked, so moving an object costs the same however many children it has.
    std::uint64_t m_PoseStamp = 0;
    mutable std::uint64_t m_CachedVersion = ~0ull; // the poseVersion() the cache was made at
    mutable Matrix4 m_LocalToWorld{1.0f};
    mutable Quaternion m_WorldRotation = glm::identity<Quaternion>();
    mutable std::uint64_t m_InverseVersion = ~0ull; // the poseVersion() m_WorldToLocal was made at
    mutable Matrix4 m_WorldToLocal{1.0f};
};

} // namespace hf
