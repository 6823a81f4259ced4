/*
 * Lists the surface settings for reflection and copies them one by one, so a new setting has to be
 * added to both methods.
 */
#include "engine/render/Material.h"

namespace hf {

void Material::Reflect(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("emission", emission);
    v.Field("lit", lit);
    v.Field("transparent", transparent);
}

std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>();
    copy->color = color;
    copy->emission = emission;
    copy->lit = lit;
    copy->transparent = transparent;
    return copy;
}

} // namespace hf
