/*
 * Keeps each object's pose relative to its parent and works out the world pose on demand. Setters
 * write the local fields and take a new stamp through MarkDirty(). World getters compare
 * poseVersion(), the newest stamp between the object and its root, with the version their cache
 * was built at, and rebuild only on a difference, going up through the parents first. World
 * setters convert their argument into the parent's space and then store it as a local value.
 * SetParent() edits the child lists and the local pose together, so parent pointers and lists
 * always agree.
 */
#include "engine/scene/Transform.h"

#include "engine/core/Errors.h"
#include "engine/scene/ChangeClock.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <iterator>

namespace hf {

// The new stamp raises poseVersion() for this object and everything below it. Code that writes a
// local field without calling this leaves the cached matrices and world rotation stale.
void Transform::MarkDirty() {
    m_PoseStamp = ChangeClock::Tick(*m_Owner);
}

void Transform::UpdateCache() const {
    // With an own stamp of 5 and a parent stamped 9 the version is 9, so a cache built at 5 is
    // rebuilt although this object itself did not change.
    const std::uint64_t version = poseVersion();
    if (version == m_CachedVersion)
        return;
    // Translation, rotation and scale composed directly: the rotation's columns scaled.
    const glm::mat3 r = glm::mat3_cast(m_LocalRotation);
    // The fourth components 0, 0, 0, 1 form the bottom row of an affine matrix: a vector with w =
    // 1 picks up the translation, one with w = 0 does not.
    const Matrix4 local(Vector4(r[0] * m_LocalScale.x, 0.0f), Vector4(r[1] * m_LocalScale.y, 0.0f),
                        Vector4(r[2] * m_LocalScale.z, 0.0f), Vector4(m_LocalPosition, 1.0f));
    if (m_Parent) {
        // Asking the parent through its getter brings its own cache up to date first, so the
        // refresh recurses to the root.
        m_LocalToWorld = m_Parent->localToWorldMatrix() * local;
        // Normalizing keeps rounding errors from building up along a deep chain of products.
        m_WorldRotation = glm::normalize(m_Parent->rotation() * m_LocalRotation);
    } else {
        m_LocalToWorld = local;
        m_WorldRotation = m_LocalRotation;
    }
    m_CachedVersion = version;
}

void Transform::SetLocalPosition(const Vector3& p) {
    m_LocalPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    m_LocalRotation = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    m_LocalScale = s;
    MarkDirty();
}

Vector3 Transform::localEulerAngles() const {
    return QuaternionToEuler(m_LocalRotation);
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(EulerToQuaternion(degrees));
}

// The reference points into the cache, so its contents change when the matrix is next rebuilt
// after a pose change.
const Matrix4& Transform::localToWorldMatrix() const {
    UpdateCache();
    return m_LocalToWorld;
}

const Matrix4& Transform::worldToLocalMatrix() const {
    // Kept apart from the forward cache: most transforms are never asked for it, and a
    // parent is asked once for each child it places, with its own pose unchanged.
    if (const std::uint64_t version = poseVersion(); version != m_InverseVersion) {
        m_WorldToLocal = glm::inverse(localToWorldMatrix());
        m_InverseVersion = version;
    }
    return m_WorldToLocal;
}

// An object at the root is where its local pose puts it: its world cache holds the same
// values, and there is no need to bring it up to date for them.
Vector3 Transform::position() const {
    return m_Parent ? Vector3(localToWorldMatrix()[3]) : m_LocalPosition;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    if (!m_Parent)
        return m_LocalRotation;
    UpdateCache();
    return m_WorldRotation;
}

// Solves parent * local = q for the local rotation, hence the parent's inverse on the left.
void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(m_Parent ? glm::inverse(m_Parent->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // One change of pose, so the subtree is marked once.
    if (m_Parent) {
        // Both conversions read only the parent's pose, so writing the position first does not
        // disturb the rotation.
        m_LocalPosition = m_Parent->InverseTransformPoint(p);
        m_LocalRotation = glm::normalize(glm::inverse(m_Parent->rotation()) * q);
    } else {
        m_LocalPosition = p;
        m_LocalRotation = glm::normalize(q);
    }
    MarkDirty();
}

Vector3 Transform::eulerAngles() const {
    return QuaternionToEuler(rotation());
}
void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(EulerToQuaternion(degrees));
}

// Multiplies the scales component by component up to the root and ignores rotations in between: a
// parent of (2, 2, 2) and a local (1, 3, 1) give (2, 6, 2).
Vector3 Transform::lossyScale() const {
    return m_Parent ? m_Parent->lossyScale() * m_LocalScale : m_LocalScale;
}

void Transform::SetForward(const Vector3& direction) {
    SetRotation(LookRotation(direction, Axis::Up));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 direction = worldPoint - position();
    // The squared length is compared, so the limit is a distance of 1e-6. A point closer than that
    // gives no usable direction and the rotation is left alone.
    if (glm::dot(direction, direction) > 1e-12f)
        SetRotation(LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    // The delta is turned but not scaled: under a world scale of 2, moving by 1 in Self space
    // still covers one world unit.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion q = EulerToQuaternion(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(m_LocalRotation * q);
    else
        SetRotation(q * rotation());
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::TransformDirection(const Vector3& d) const {
    return rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return glm::inverse(rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    return Vector3(localToWorldMatrix() * Vector4(v, 0.0f));
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return Vector3(worldToLocalMatrix() * Vector4(v, 0.0f));
}

void Transform::ReserveChildren(size_t count) {
    // Growing to at least double keeps repeated small requests cheap: with a capacity of 8, asking
    // for 9 reserves 16 and asking for 20 reserves 20.
    if (count > m_Children.capacity())
        m_Children.reserve(std::max(count, 2 * m_Children.capacity()));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent)
        return;
    // Runs before anything is changed, so a throw leaves the hierarchy as it was. A cycle would
    // make every walk towards the root endless.
    for (Transform* p = parent; p; p = p->m_Parent)
        if (p == this)
            throw InvalidOperationError("Cannot make an object a child of itself or of its own descendant.");

    // The world pose has to be read while the old parent is still linked.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    if (m_Parent) {
        // Pools hold many children and hand out the one that came back last.
        auto& siblings = m_Parent->m_Children;
        // The search runs from the back. base() of a reverse iterator points one past the element
        // found, so std::prev steps back onto it: for the last child, base() is end().
        siblings.erase(std::prev(std::find(siblings.rbegin(), siblings.rend(), this).base()));
    }
    m_Parent = parent;
    if (m_Parent)
        m_Parent->m_Children.push_back(this);

    if (worldPositionStays) {
        if (m_Parent) {
            m_LocalPosition = m_Parent->InverseTransformPoint(worldPos);
            m_LocalRotation = glm::normalize(glm::inverse(m_Parent->rotation()) * worldRot);
            Vector3 ps = m_Parent->lossyScale();
            // Dividing undoes the parent's scale: a world scale of 6 under a parent of 2 becomes
            // 3. An axis the parent flattens to 0 gets 0 instead of a division by zero.
            m_LocalScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                            ps.z != 0 ? worldScale.z / ps.z : 0};
        } else {
            m_LocalPosition = worldPos;
            m_LocalRotation = worldRot;
            m_LocalScale = worldScale;
        }
    }
    // Stamped before the owner is told, so a pose read from the callback is already computed under
    // the new parent.
    MarkDirty();
    m_Owner->OnParentChanged();
}

Transform* Transform::GetChild(size_t index) const {
    if (index >= m_Children.size())
        throw IndexOutOfRangeError("Transform child out of bounds");
    return m_Children[index];
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_Parent)
        t = t->m_Parent;
    return *t;
}

// The walk starts at this object, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == &ancestor)
            return true;
    return false;
}

size_t Transform::GetSiblingIndex() const {
    if (!m_Parent)
        return 0;
    const auto& s = m_Parent->m_Children;
    return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (!m_Parent)
        return;
    auto& s = m_Parent->m_Children;
    s.erase(std::find(s.begin(), s.end(), this));
    // The index is clamped after the removal, when the list is one shorter: moving A in [A, B, C]
    // to 5 gives min(5, 2) = 2 and [B, C, A].
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(std::min(index, s.size())), this);
}

// Goes down one level per name and takes the first child that matches, without trying a later
// child of the same name if the rest of the path fails. An empty path returns this object.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_Children)
            if (child->sceneObject().name() == name) {
                next = child;
                break;
            }
        if (!next)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

} // namespace hf
