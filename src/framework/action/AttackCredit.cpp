/*
 * Tells running code who is dealing damage, and sums shots, damage and kills per name. Deal
 * publishes the source name, passes the request to the target and measures the health lost; code
 * reached from inside that request can read the name through current. The three counters share one
 * table, which grows only during a recording.
 */
#include "framework/action/AttackCredit.h"

#include "engine/core/RunRecorder.h"
#include "framework/DamageableBehaviour.h"

namespace hf {
namespace {

const std::string k_Nobody;
const std::string* s_Current = &k_Nobody;
std::map<std::string, AttackCredit::Tally, std::less<>> s_Tallies;

AttackCredit::Tally* TallyOf(const std::string& source) {
    if (source.empty() || !RunRecorder::isRecording())
        return nullptr;
    auto it = s_Tallies.find(source);
    if (it == s_Tallies.end())
        it = s_Tallies.emplace(source, AttackCredit::Tally{}).first;
    return &it->second;
}

} // namespace

const std::string& AttackCredit::current() {
    return *s_Current;
}

float AttackCredit::Deal(DamageableBehaviour& target, float damage, const Vector3& point,
                         const IAlignmentProvider* alignment, const std::string& source) {
    const float before = target.configuration.currentHealth();
    const bool wasDead = target.isDead();
    const std::string* previous = s_Current;
    // Only the address is kept, so `source` must stay alive and unchanged during the request. A
    // Deal nested inside this one puts the outer name back when it ends.
    s_Current = &source;
    // Restored however the request ends: listeners may throw.
    struct Restore {
        const std::string* previous;
        ~Restore() { s_Current = previous; }
    } restore{previous};
    target.TakeDamage(damage, point, alignment);
    // A dead target may already be back in its pool with its health reset: count what it had.
    const float after = target.isDead() || !target.IsAlive() ? 0.0f : target.configuration.currentHealth();
    // Health 30 before and 0 after counts as 30, however large the request was; a target that was
    // already dead, or that gained health, counts as 0.
    const float dealt = wasDead ? 0.0f : std::max(0.0f, before - after);
    if (Tally* tally = TallyOf(source))
        tally->damage += dealt;
    return dealt;
}

void AttackCredit::CountShot(const std::string& source) {
    if (Tally* tally = TallyOf(source))
        ++tally->shots;
}

void AttackCredit::CountKill(const std::string& source) {
    if (Tally* tally = TallyOf(source))
        ++tally->kills;
}

const std::map<std::string, AttackCredit::Tally, std::less<>>& AttackCredit::tallies() {
    return s_Tallies;
}

void AttackCredit::Clear() {
    s_Tallies.clear();
}

} // namespace hf
