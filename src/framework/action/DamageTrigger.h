#pragma once

#include "framework/action/DamageZone.h"

namespace hf {

// A zone hit by bodies carrying a Damager that enter its trigger volume.
class DamageTrigger : public DamageZone {
protected:
    void OnTriggerEnter(Collider& other) override;
};

} // namespace hf
