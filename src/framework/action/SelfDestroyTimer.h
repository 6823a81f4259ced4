#pragma once

#include "engine/core/EventList.h"
#include "engine/scene/Component.h"
#include "framework/Timer.h"

#include <optional>

namespace hf {

// Returns its object to its pool a fixed time after it was switched on.
class SelfDestroyTimer : public Component {
public:
    float time = 5.0f;
    // Raised when the time is up, before the object goes back.
    EventList<> death;

    void Reflect(FieldVisitor& v) override {
        v.Field("time", time, k_SecondsRange);
        v.Field("death", death);
    }

protected:
    void OnEnable() override;
    void Update() override;
    virtual void OnTimeEnd();

private:
    std::optional<Timer> m_Timer; // in place: thousands tick every frame
};

} // namespace hf
