#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <map>
#include <string>

namespace hf {

class DamageableBehaviour;
class IAlignmentProvider;

// Credits attacks to whoever made them (a tower kind), for the run report: shots fired,
// damage dealt and the killing blows. Attack objects carry the name they fire under;
// whatever delivers their damage does so through Deal, so a death raised inside the
// request knows who dealt it. Tallies are kept only while a report is being recorded.
class AttackCredit {
public:
    struct Tally {
        std::int64_t shots = 0;
        double damage = 0.0;
        std::int64_t kills = 0;
    };

    // The name the damage being applied right now is credited to; empty outside Deal.
    static const std::string& current();
    // A damage request credited to `source` (empty: nobody); returns the health removed.
    static float Deal(DamageableBehaviour& target, float damage, const Vector3& point,
                      const IAlignmentProvider* alignment, const std::string& source);
    static void CountShot(const std::string& source);
    static void CountKill(const std::string& source);
    // Per name, in name order.
    static const std::map<std::string, Tally, std::less<>>& tallies();
    static void Clear();
};

} // namespace hf
