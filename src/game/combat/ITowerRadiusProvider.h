#pragma once

#include "engine/core/Color.h"

namespace hf {

class Targetter;

// An ability whose range the radius display draws.
class ITowerRadiusProvider {
public:
    virtual ~ITowerRadiusProvider() = default;
    virtual float effectRadius() const = 0;
    virtual Color effectColor() const = 0;
    virtual Targetter* targetter() const = 0;
};

} // namespace hf
