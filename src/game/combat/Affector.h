#pragma once

#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "framework/IAlignmentProvider.h"

#include <cstdint>
#include <string>

namespace hf {

// An ability of a tower level (attacking, slowing, earning). The tower sets it up with
// its side and the layers it treats as enemies, and switches it on only while waves run.
class Affector : public Component {
public:
    std::string description;
    std::uint32_t enemyMask = 0;

    const IAlignmentProvider* alignment() const { return m_Alignment.Get(); }
    void SetAlignment(const IAlignmentProvider* value) { m_Alignment.Reset(value); }

    virtual void Initialize(const IAlignmentProvider* affectorAlignment, std::uint32_t mask) {
        SetAlignment(affectorAlignment);
        enemyMask = mask;
    }
    // Every layer counts as enemy.
    virtual void Initialize(const IAlignmentProvider* affectorAlignment) {
        Initialize(affectorAlignment, Layers::k_All);
    }

    void Reflect(FieldVisitor& v) override { v.Field("description", description); }

protected:
    Affector() = default;

private:
    Ref<const IAlignmentProvider> m_Alignment;
};

} // namespace hf
