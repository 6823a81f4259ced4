#pragma once

#include <string>

namespace hf {

// Numbers as the HUD shows them, independent of the locale: a point as the decimal
// separator whatever the system's language.
// The shortest text that reads back as the same value: 17.5, 40, 0.1.
std::string GeneralNumber(float value);
// Fixed point with the given decimals: 12.00.
std::string FixedNumber(float value, int decimals);

} // namespace hf
