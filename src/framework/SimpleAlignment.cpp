/*
 * Decides by identity: null can be harmed, another type or an alignment that is not alive cannot.
 * Listing is one-way: A naming B does not let B harm A.
 */
#include "framework/SimpleAlignment.h"

#include <algorithm>

namespace hf {

bool SimpleAlignment::CanHarm(const IAlignmentProvider* other) const {
    if (!other)
        return true;
    const auto* alignment = dynamic_cast<const SimpleAlignment*>(other);
    if (!alignment || !alignment->IsAlive())
        return false;
    return std::any_of(opponents.begin(), opponents.end(), [alignment](const Ref<SimpleAlignment>& opponent) {
        return opponent.Get() == alignment;
    });
}

} // namespace hf
