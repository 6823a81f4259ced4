#pragma once

#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "framework/HealthChangeInfo.h"
#include "framework/SerializableInterface.h"

#include <array>
#include <string>

namespace hf {

class Collider;

// Area damage on contact: every targetable with a volume inside the blast radius takes
// the full amount, once per volume found, as far as the alignment lets it.
class SplashDamager : public Component {
public:
    static constexpr std::size_t k_MaxVolumes = 64;

    float attackRange = 0.6f;
    float damageAmount = 0.0f;
    std::uint32_t mask = Layers::k_All;
    SerializableIAlignmentProvider alignment;
    // Who the blast is credited to in the run report; set by the launching ability.
    std::string source;

    float damage() const { return damageAmount; }
    const IAlignmentProvider* alignmentProvider() { return alignment.GetInterface(); }

    // Damages everything in range of the object's position now.
    void Explode();

    void Reflect(FieldVisitor& v) override;

protected:
    void OnEnable() override { m_Exploded = false; }
    void OnCollisionEnter(const Collision& collision) override;

private:
    // One buffer for every blast: contacts are handled one at a time.
    static std::array<Collider*, k_MaxVolumes> s_Enemies;
    // One blast per flight, however many bodies it touches in its last step.
    bool m_Exploded = false;
};

} // namespace hf
