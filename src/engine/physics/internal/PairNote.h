#pragma once

#include "engine/physics/internal/ColliderProxy.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <cstddef>
#include <cstdint>

namespace hf::physics {

// What a broadphase pair needs, worked out once for the pair and kept in it (Bullet's
// hashed cache leaves the field to its user). The pairs of a collider whose layer or shape
// changes work it out again; ignoring a pair removes it, and a pair given back is new.
//
// Sensor pairs, a trigger where one side is a sphere and the other a sphere, box or
// capsule, are decided without Bullet's manifolds. By far the most pairs are of this kind
// (a tower's range and an agent), so whether one touches, and whether its enter was
// delivered, is kept here too: a step hears of the sensor pairs that changed, not of all
// that touch. A pair of two spheres also keeps both broadphase proxies' ids, so its test
// reads nothing else; a link (see PairCache) is such a note alone, or a note of a moving
// sphere and a still box or capsule (StillShape), with the same ids, the still side's first.
class PairNote {
public:
    enum class Kind : std::uintptr_t { Unknown, Rejected, TwoSpheres, Sensor, General, StillShape };

    static PairNote Of(const btBroadphasePair& pair) { return Of(pair.m_internalInfo1); }
    // From the field itself, as Bullet's cache hands it back when it removes the pair.
    static PairNote Of(const void* internalInfo) {
        return PairNote(reinterpret_cast<std::uintptr_t>(internalInfo));
    }
    void WriteTo(btBroadphasePair& pair) const { WriteTo(pair.m_internalInfo1); }
    // Into where a pair keeps its note (a hashed pair's field, or a link's).
    void WriteTo(void*& slot) const { slot = reinterpret_cast<void*>(m_Bits); }

    Kind kind() const { return static_cast<Kind>(m_Bits & k_KindMask); }
    bool touching() const { return (m_Bits & k_Touching) != 0; }
    bool announced() const { return (m_Bits & k_Announced) != 0; }
    size_t firstId() const { return (m_Bits >> k_StateBits) & k_IdMask; }
    size_t secondId() const { return (m_Bits >> (k_StateBits + k_IdBits)) & k_IdMask; }

    static bool FitsIds(size_t id0, size_t id1) { return id0 <= k_IdMask && id1 <= k_IdMask; }
    // The kind, keeping whether the pair touches.
    PairNote Classified(Kind kind) const {
        return PairNote((m_Bits & k_StateMask) | static_cast<std::uintptr_t>(kind));
    }
    // The kind and the two broadphase proxies' ids, keeping whether the pair touches.
    PairNote WithIds(Kind kind, size_t id0, size_t id1) const {
        return PairNote(Classified(kind).m_Bits | (std::uintptr_t{id0} << k_StateBits) |
                        (std::uintptr_t{id1} << (k_StateBits + k_IdBits)));
    }
    // The kind is worked out again; whether it touches is kept.
    PairNote Forgotten() const { return PairNote(m_Bits & k_StateMask); }
    PairNote Touched(bool touching) const {
        return PairNote(touching ? m_Bits | k_Touching : m_Bits & ~(k_Touching | k_Announced));
    }
    PairNote Announced() const { return PairNote(m_Bits | k_Announced); }

private:
    explicit PairNote(std::uintptr_t bits) : m_Bits(bits) {}

    static_assert(sizeof(std::uintptr_t) == 8, "pair notes need 64-bit pointers");
    static constexpr std::uintptr_t k_KindMask = 7;
    static constexpr std::uintptr_t k_Touching = 8;
    static constexpr std::uintptr_t k_Announced = 16;
    static constexpr std::uintptr_t k_StateMask = k_Touching | k_Announced;
    static constexpr int k_StateBits = 5;
    static constexpr int k_IdBits = 29;
    static constexpr std::uintptr_t k_IdMask = (std::uintptr_t{1} << k_IdBits) - 1;

    std::uintptr_t m_Bits;
};

inline bool IsSphere(const btCollisionObject& o) {
    return o.getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
}

// A sphere, box or capsule: a sphere's overlap with it is decided by the closest point.
inline bool IsPrimitive(const btCollisionObject& o) {
    const int type = o.getCollisionShape()->getShapeType();
    return type == SPHERE_SHAPE_PROXYTYPE || type == BOX_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

// Whether two colliders' objects make a sensor pair: one is a trigger, one is a sphere and
// the other a sphere, box or capsule.
inline bool IsSensorPair(const btCollisionObject& a, const btCollisionObject& b) {
    const ColliderProxy* pa = ProxyOf(&a);
    const ColliderProxy* pb = ProxyOf(&b);
    if (!pa || !pb || !(pa->trigger || pb->trigger))
        return false;
    return (IsSphere(a) && IsPrimitive(b)) || (IsSphere(b) && IsPrimitive(a));
}

// A sensor pair that started or stopped touching, by its colliders' proxy ids and the
// generations those proxies had then.
struct SensorChange {
    std::uint32_t a, b;
    std::uint32_t generationA, generationB;
    bool enter;
};

} // namespace hf::physics
