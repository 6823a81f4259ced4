#pragma once

#include "engine/ui/Button.h"

namespace hf {

// A button that quits the game; its click listeners do not run.
class ExitButton : public Button {
protected:
    void Press() override;
};

} // namespace hf
