/*
 * Turns a fit status into a fixed name, or "?" for a value outside the enum.
 */
#include "game/towers/IPlacementArea.h"

namespace hf {

const char* TowerFitStatusName(TowerFitStatus status) {
    switch (status) {
    case TowerFitStatus::Fits:
        return "Fits";
    case TowerFitStatus::Overlaps:
        return "Overlaps";
    case TowerFitStatus::OutOfBounds:
        return "OutOfBounds";
    }
    return "?";
}

} // namespace hf
