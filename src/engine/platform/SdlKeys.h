#pragma once

#include "engine/input/Input.h"

#include <SDL_keycode.h>

namespace hf {

// The game's key for an SDL key; None for keys the game does not know.
KeyCode KeyCodeFromSdl(SDL_Keycode key);

} // namespace hf
