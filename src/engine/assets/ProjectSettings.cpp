/*
 * Turns the project's JSON file into layer names, symmetric collision masks, a physics step and
 * named string settings. Load starts from a default-constructed object and overwrites what the
 * file mentions, so an absent key keeps its default. The first invalid key or value throws a
 * LoadError, and no partly filled settings reach the caller. Layer names are stored before the
 * collision pairs are read, because the pairs are looked up by name.
 */
#include "engine/assets/ProjectSettings.h"

#include "engine/assets/DataFile.h"
#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/LoadError.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace hf {
namespace {

using json = nlohmann::json;

constexpr std::string_view k_Keys[] = {"layers", "ignoreCollisions", "fixedTimestep", "startScene",
                                       "settings"};

} // namespace

ProjectSettings::ProjectSettings() {
    // Slots 1 to 31 stay unnamed, yet every mask bit is set, so unnamed layers collide too.
    m_Layers[0] = "Default";
    m_CollisionMasks.fill(0xFFFFFFFFu);
}

// The result is a reference, so an index outside 0 to 31 needs a lasting empty string to refer to.
const std::string& ProjectSettings::LayerName(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < k_LayerCount ? m_Layers[static_cast<size_t>(layer)] : none;
}

// An empty name is refused because unnamed slots hold empty strings and the first of them would
// match. When two layers share a name, the lower index wins.
int ProjectSettings::NameToLayer(std::string_view name) const {
    for (int i = 0; i < k_LayerCount; ++i)
        if (!name.empty() && m_Layers[static_cast<size_t>(i)] == name)
            return i;
    return -1;
}

// Writes both masks, since LayersCollide(a, b) looks at the mask of a alone. With 1, 3 and false,
// bit 3 is cleared in mask 1 and bit 1 in mask 3. Both indexes must be 0 to 31; they are not
// checked here.
void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
    auto set = [collide](std::uint32_t& mask, int bit) {
        mask = collide ? (mask | (1u << bit)) : (mask & ~(1u << bit));
    };
    set(m_CollisionMasks[static_cast<size_t>(a)], b);
    set(m_CollisionMasks[static_cast<size_t>(b)], a);
}

std::string ProjectSettings::Setting(const std::string& name, const std::string& fallback) const {
    auto it = m_Settings.find(name);
    return it == m_Settings.end() ? fallback : it->second;
}

ProjectSettings ProjectSettings::Load(const std::filesystem::path& file) {
    // The same rules as every other data file: the file must be there, and every key,
    // type and number in it must make sense.
    const std::string name = file.filename().string();
    const json j = DataFile::ReadJson(file, name);
    // Throws on every call, so the lines after a failed check can rely on the value's type.
    auto fail = [&name](const std::string& field, const std::string& problem) -> void {
        throw LoadError(name, "field '" + field + "': " + problem);
    };
    auto isStringList = [](const json& list, size_t maxSize) {
        return list.is_array() && list.size() <= maxSize &&
               std::all_of(list.begin(), list.end(), [](const json& e) { return e.is_string(); });
    };
    if (!j.is_object())
        throw LoadError(name, "expected an object, found " + DataFile::Describe(j));
    for (const auto& [key, value] : j.items())
        if (std::find(std::begin(k_Keys), std::end(k_Keys), key) == std::end(k_Keys))
            throw LoadError(name, "unknown field '" + key + "'");

    ProjectSettings settings;
    if (j.contains("layers")) {
        const json& layers = j.at("layers");
        if (!isStringList(layers, k_LayerCount))
            fail("layers", "expected a list of at most 32 names");
        // The position in the list is the layer number. Three names fill slots 0 to 2, replacing
        // "Default"; an empty list leaves it in place.
        for (size_t i = 0; i < layers.size(); ++i)
            settings.m_Layers[i] = layers[i].get<std::string>();
    }
    if (j.contains("ignoreCollisions")) {
        const json& pairs = j.at("ignoreCollisions");
        if (!pairs.is_array())
            fail("ignoreCollisions", "expected pairs of layer names");
        for (const json& pair : pairs) {
            // The helper sets only an upper limit of two, so the exact length is checked as well.
            // Naming one layer twice is accepted and stops it from colliding with itself.
            if (!isStringList(pair, 2) || pair.size() != 2)
                fail("ignoreCollisions", "expected pairs of layer names");
            const int a = settings.NameToLayer(pair[0].get<std::string>());
            const int b = settings.NameToLayer(pair[1].get<std::string>());
            // The message quotes the first of the two names that was not found.
            if (a < 0 || b < 0)
                fail("ignoreCollisions", "unknown layer " + DataFile::Describe(pair[a < 0 ? 0 : 1]));
            settings.SetLayersCollide(a, b, false);
        }
    }
    if (j.contains("fixedTimestep")) {
        const json& step = j.at("fixedTimestep");
        if (!step.is_number())
            fail("fixedTimestep", "expected a number, found " + DataFile::Describe(step));
        // The range is tested on the double, before the value is narrowed to float.
        if (!k_FixedTimestepRange.Contains(step.get<double>()))
            fail("fixedTimestep", RangeProblem(step.get<double>(), k_FixedTimestepRange));
        settings.m_FixedTimestep = step.get<float>();
    }
    if (j.contains("startScene")) {
        const json& scene = j.at("startScene");
        if (!scene.is_string())
            fail("startScene", "expected a scene name, found " + DataFile::Describe(scene));
        settings.m_StartScene = scene.get<std::string>();
    }
    if (j.contains("settings")) {
        const json& named = j.at("settings");
        if (!named.is_object())
            fail("settings", "expected an object of named values, found " + DataFile::Describe(named));
        for (const auto& [key, value] : named.items()) {
            if (value.is_structured())
                fail("settings." + key,
                     "expected a string, number or true/false, found " + DataFile::Describe(value));
            // Values are kept as text: a string goes in without its JSON quotes, while true
            // becomes "true" and 5 becomes "5". A null also gets this far and is stored as "null".
            settings.m_Settings[key] = value.is_string() ? value.get<std::string>() : value.dump();
        }
    }
    return settings;
}

} // namespace hf
