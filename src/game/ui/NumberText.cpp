/*
 * Formats floats through std::to_chars into stack buffers, with the general form as the fallback
 * for fixed text that does not fit.
 */
#include "game/ui/NumberText.h"

#include <charconv>

namespace hf {

std::string GeneralNumber(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminator, so end marks the length.
    return std::string(text, end);
}

std::string FixedNumber(float value, int decimals) {
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (ec != std::errc())
        return GeneralNumber(value); // too long for fixed point: only huge values
    return std::string(text, end);
}

} // namespace hf
