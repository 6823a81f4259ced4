#pragma once

#include "framework/Timer.h"
#include "game/level/LevelIntro.h"

#include <memory>

namespace hf {

// An intro that simply waits `time` seconds of game time.
class TimedLevelIntro : public LevelIntro {
public:
    float time = 5.0f;

    void Reflect(FieldVisitor& v) override { v.Field("time", time, k_SecondsRange); }

protected:
    void Awake() override;
    void Update() override;

private:
    std::unique_ptr<Timer> m_Timer;
};

} // namespace hf
