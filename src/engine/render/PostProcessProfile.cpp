/*
 * Hands the image settings to a field visitor under fixed names, with ranges for the numeric ones.
 */
#include "engine/render/PostProcessProfile.h"

namespace hf {

void PostProcessProfile::Reflect(FieldVisitor& v) {
    v.Field("exposure", exposure, {0, 100});
    v.Field("bloom", bloom);
    v.Field("bloomThreshold", bloomThreshold, {0, 100});
    v.Field("bloomIntensity", bloomIntensity, {0, 100});
}

} // namespace hf
