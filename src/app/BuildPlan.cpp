/*
 * Turns the JSON text of a build plan into a list of checked actions sorted by time. Load reads
 * the file and hands its text to Parse, which runs one EntryReader over each list element. The
 * reader throws std::invalid_argument with the bare problem, and Parse turns that into a LoadError
 * with the source and entry number. One bad entry refuses the whole plan, so no partly read plan
 * is returned.
 */
#include "app/BuildPlan.h"

#include "engine/assets/LoadError.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/RecordJson.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace hf {
namespace {

using ojson = nlohmann::ordered_json;

struct ActionName {
    const char* name;
    PlanAction::Kind kind;
};
// Serves both directions: Read looks up the kind by name, and actionName the name by kind. A new
// kind needs a row here and its name in the error text of Read.
constexpr ActionName k_Actions[] = {{"place", PlanAction::Kind::Place},
                                    {"upgrade", PlanAction::Kind::Upgrade},
                                    {"sell", PlanAction::Kind::Sell},
                                    {"startWaves", PlanAction::Kind::StartWaves}};

// Reads one entry, throwing the problem (without the file and entry, which the caller adds).
class EntryReader {
public:
    // Keeps a reference, so the JSON value has to outlive the reader; Parse uses the reader within
    // one statement.
    explicit EntryReader(const ojson& entry) : m_Entry(entry) {}

    PlanAction Read() {
        if (!m_Entry.is_object())
            throw std::invalid_argument("expected an object such as {\"t\": 3, \"action\": \"startWaves\"}");
        PlanAction action;
        const ojson& t = Field("t");
        // The type is tested before get, which throws the JSON library's own exception on a
        // mismatch, and that is not an invalid_argument.
        if (!t.is_number() || !std::isfinite(t.get<double>()) || t.get<double>() < 0.0)
            throw std::invalid_argument("field 't': expected seconds, a number of 0 or more");
        action.t = t.get<double>();
        const std::string name = String("action");
        const auto* known = std::find_if(std::begin(k_Actions), std::end(k_Actions),
                                         [&](const ActionName& a) { return name == a.name; });
        if (known == std::end(k_Actions))
            throw std::invalid_argument("field 'action': '" + name +
                                        "' is not one of place, upgrade, sell, startWaves");
        action.kind = known->kind;
        if (action.kind == PlanAction::Kind::Place)
            action.tower = String("tower");
        if (action.kind != PlanAction::Kind::StartWaves) {
            action.area = String("area");
            action.cell = Cell("cell");
        }
        // A field counts as used once Field has looked it up, so what is allowed depends on the
        // action: 'tower' is accepted for place but refused for upgrade, where nothing reads it.
        for (const auto& [key, value] : m_Entry.items())
            if (!m_Used.count(key))
                throw std::invalid_argument("unknown field '" + key + "' for action '" + name + "'");
        return action;
    }

private:
    const ojson& Field(const std::string& key) {
        auto it = m_Entry.find(key);
        if (it == m_Entry.end())
            throw std::invalid_argument("field '" + key + "' is missing");
        m_Used.insert(key);
        return *it;
    }
    std::string String(const std::string& key) {
        const ojson& value = Field(key);
        if (!value.is_string() || value.get<std::string>().empty())
            throw std::invalid_argument("field '" + key + "': expected a name");
        return value.get<std::string>();
    }
    IntVector2 Cell(const std::string& key) {
        const ojson& value = Field(key);
        auto whole = [](const ojson& v) {
            // Unsigned values are compared as unsigned first: 18446744073709551615 converted to a
            // signed 64-bit number would be -1 and pass the range test below.
            if (v.is_number_unsigned())
                return v.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<std::int32_t>::max()};
            return v.is_number_integer() &&
                   v.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                   v.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
        };
        if (!value.is_array() || value.size() != 2 || !whole(value[0]) || !whole(value[1]))
            throw std::invalid_argument("field '" + key + "': expected two whole numbers [x, y]");
        return {value[0].get<std::int32_t>(), value[1].get<std::int32_t>()};
    }

    const ojson& m_Entry;
    std::set<std::string> m_Used;
};

} // namespace

const char* PlanAction::actionName() const {
    for (const ActionName& a : k_Actions)
        if (a.kind == kind)
            return a.name;
    return "?";
}

BuildPlan BuildPlan::Load(const std::filesystem::path& file) {
    std::string text;
    if (!DataFolder::ReadFile(file, text, k_MaxFileBytes))
        throw LoadError(file.string(), "cannot be read (missing, unreadable or larger than " +
                                           std::to_string(k_MaxFileBytes) + " bytes)");
    return Parse(text, file.string());
}

BuildPlan BuildPlan::Parse(const std::string& text, const std::string& source) {
    ojson list;
    try {
        list = RecordJson::Parse(text);
    } catch (const RecordFormatError& error) {
        throw LoadError(source, error.what());
    }
    if (!list.is_array())
        throw LoadError(source, "expected a JSON list of actions");
    BuildPlan plan;
    for (size_t i = 0; i < list.size(); ++i) {
        try {
            PlanAction action = EntryReader(list[i]).Read();
            // Taken before the sort, so messages name the position in the file.
            action.index = static_cast<int>(i);
            plan.m_Actions.push_back(std::move(action));
        } catch (const std::invalid_argument& problem) {
            throw LoadError(source, "entry " + std::to_string(i) + ": " + problem.what());
        }
    }
    // Times 3, 20, 40, 5 give the index order 0, 3, 1, 2. BuildPlanPlayer stops at the first
    // action that is not yet due, so it depends on this order.
    std::stable_sort(plan.m_Actions.begin(), plan.m_Actions.end(),
                     [](const PlanAction& a, const PlanAction& b) { return a.t < b.t; });
    return plan;
}

} // namespace hf
