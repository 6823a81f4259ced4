#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"

#include <memory>

namespace hf {

// How a surface looks: a base colour, an emitted colour (added unlit, so values above
// 1 glow through bloom), lit by the sun or not, and whether it blends with what is behind.
class Material : public Asset {
public:
    Color color = Color::White();
    Color emission = Color::Black();
    bool lit = true;
    bool transparent = false;

    void Reflect(FieldVisitor& v) override;

    // A separate material with the same settings, owned by the caller.
    std::unique_ptr<Material> Clone() const;
};

} // namespace hf
