/*
 * Lists the wave difficulties and registers a name for each value under the same number.
 */
#pragma once

#include "engine/core/Reflection.h"

namespace hf {

enum class WaveDifficulty { Easy = 0, Meduim = 1, Difficult = 2, SuperDifficult = 3, Random = 4 };

} // namespace hf

HF_ENUM_NAMES(hf::WaveDifficulty, {0, "Easy"}, {1, "Meduim"}, {2, "Difficult"}, {3, "SuperDifficult"},
              {4, "Random"});
