/*
 * Asks the engine to quit when the button is pressed.
 */
#include "framework/menu/ExitButton.h"

#include "engine/scene/Engine.h"

namespace hf {

void ExitButton::Press() {
    Engine::Get().Quit();
}

} // namespace hf
