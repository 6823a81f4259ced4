#pragma once

#include "framework/CurrencyGainer.h"
#include "game/combat/Affector.h"

#include <string>

namespace hf {

class AudioSource;
class ParticleSystem;

// Pays into the level's money at a steady rate while it is on (while waves run), and
// shows and sounds each payment.
class CurrencyAffector : public Affector {
public:
    CurrencyGainer currencyGainer;
    std::string descriptionFormat = "<b>Produces</b> {1} at {2} units per second";
    Ref<AudioSource> audioSource;
    // Played on every payment: the coins the tower produces.
    Ref<ParticleSystem> currencyParticleSystem;

    void Reflect(FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void OnCurrencyChanged(CurrencyChangeInfo info);
};

} // namespace hf
