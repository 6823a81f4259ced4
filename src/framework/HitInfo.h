/*
 * Pairs a health change record with the point where the damage landed.
 */
#pragma once

#include "engine/core/Math.h"
#include "framework/HealthChangeInfo.h"

namespace hf {

// A damage request and where it landed.
class HitInfo {
public:
    HitInfo(const HealthChangeInfo& info, const Vector3& damageLocation)
        : m_HealthChangeInfo(info), m_DamagePoint(damageLocation) {}

    const HealthChangeInfo& healthChangeInfo() const { return m_HealthChangeInfo; }
    const Vector3& damagePoint() const { return m_DamagePoint; }

private:
    // A copy of the record, but its damageable and alignment pointers are still borrowed and must
    // not be used after those objects are gone.
    HealthChangeInfo m_HealthChangeInfo;
    Vector3 m_DamagePoint;
};

} // namespace hf
