/*
 * Translates SDL key symbols into the game's key codes: letters, digits and function keys by their
 * offset within a run, the others one by one, and None for what is left.
 */
#include "engine/platform/SdlKeys.h"

namespace hf {

KeyCode KeyCodeFromSdl(SDL_Keycode key) {
    // The three range tests rely on KeyCode keeping each run consecutive, as SDL does: SDLK_c is
    // SDLK_a + 2, so it becomes KeyCode::A + 2. An enumerator inserted inside a run would shift
    // the keys after it.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_AC_BACK:
        return KeyCode::Back;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    default:
        return KeyCode::None;
    }
}

} // namespace hf
