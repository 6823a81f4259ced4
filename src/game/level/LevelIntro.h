#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace hf {

// Plays before building starts and tells the level manager when it is done.
class LevelIntro : public Component {
public:
    Event<> introCompleted;

protected:
    void SafelyCallIntroCompleted() {
        if (introCompleted.HasSubscribers())
            introCompleted.Raise();
    }
};

} // namespace hf
