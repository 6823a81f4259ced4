/*
 * Base for abilities that work through a targetter: it reports that targetter's radius and the
 * colour for the range display, and a radius of 0 when no targetter is set.
 */
#pragma once

#include "engine/core/Color.h"
#include "game/combat/Affector.h"
#include "game/combat/ITowerRadiusProvider.h"
#include "game/combat/Targetter.h"

namespace hf {

// An ability that acts on whatever its targetter holds in range, without attacking.
class PassiveAffector : public Affector, public ITowerRadiusProvider {
public:
    Color radiusEffectColor = Color::White();
    Ref<Targetter> towerTargetter;

    float effectRadius() const override { return towerTargetter ? towerTargetter->effectRadius() : 0.0f; }
    Color effectColor() const override { return radiusEffectColor; }
    Targetter* targetter() const override { return towerTargetter.Get(); }

    void Reflect(FieldVisitor& v) override {
        Affector::Reflect(v);
        v.Field("radiusEffectColor", radiusEffectColor);
        v.Field("towerTargetter", towerTargetter);
    }

protected:
    // Protected so that only a derived ability can be created.
    PassiveAffector() = default;
};

} // namespace hf
