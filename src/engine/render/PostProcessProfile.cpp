#include "engine/render/PostProcessProfile.h"

namespace hf {

void PostProcessProfile::Reflect(FieldVisitor& v) {
    v.Field("exposure", exposure);
    v.Field("bloom", bloom);
    v.Field("bloomThreshold", bloomThreshold);
    v.Field("bloomIntensity", bloomIntensity);
}

} // namespace hf
