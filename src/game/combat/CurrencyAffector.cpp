/*
 * Drives a currency gainer with frame time and answers its payments with sound and particles.
 * Start connects it to the level's currency, Update ticks it, and its currencyChanged event leads
 * back to OnCurrencyChanged.
 */
#include "game/combat/CurrencyAffector.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/LevelManager.h"

namespace hf {

void CurrencyAffector::Reflect(FieldVisitor& v) {
    Affector::Reflect(v);
    v.Field("currencyGainer", currencyGainer);
    v.Field("descriptionFormat", descriptionFormat);
    v.Field("audioSource", audioSource);
    v.Field("currencyParticleSystem", currencyParticleSystem);
}

void CurrencyAffector::Start() {
    // Without a level there is no money to pay into; the gainer then never pays.
    if (LevelManager::instanceExists())
        currencyGainer.Initialize(LevelManager::instance()->currency());
}

void CurrencyAffector::OnEnable() {
    // Paired with the removal in OnDisable, so switching the ability off and on leaves one
    // subscription, not several.
    currencyGainer.currencyChanged.Subscribe(this, &CurrencyAffector::OnCurrencyChanged);
}

void CurrencyAffector::Update() {
    currencyGainer.Tick(Time::Get().deltaTime);
}

void CurrencyAffector::OnDisable() {
    currencyGainer.currencyChanged.Unsubscribe(this, &CurrencyAffector::OnCurrencyChanged);
}

void CurrencyAffector::OnCurrencyChanged(CurrencyChangeInfo) {
    // Sound and particles are each optional; a missing one does not hold back the other.
    if (AudioSource* sound = audioSource.Get())
        sound->Play();
    if (ParticleSystem* coins = currencyParticleSystem.Get())
        coins->Play();
}

} // namespace hf
