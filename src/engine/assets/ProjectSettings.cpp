#include "engine/assets/ProjectSettings.h"

#include "engine/assets/LoadError.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace hf {

ProjectSettings::ProjectSettings() {
    m_Layers[0] = "Default";
    m_CollisionMasks.fill(0xFFFFFFFFu);
}

const std::string& ProjectSettings::LayerName(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < k_LayerCount ? m_Layers[static_cast<size_t>(layer)] : none;
}

int ProjectSettings::NameToLayer(std::string_view name) const {
    for (int i = 0; i < k_LayerCount; ++i)
        if (!name.empty() && m_Layers[static_cast<size_t>(i)] == name)
            return i;
    return -1;
}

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
    ProjectSettings settings;
    std::ifstream in(file);
    if (!in)
        return settings;
    const std::string name = file.filename().string();
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
        if (j.contains("layers")) {
            const auto& layers = j.at("layers");
            if (!layers.is_array() || layers.size() > k_LayerCount)
                throw LoadError(name, "field 'layers': expected an array of at most 32 names");
            for (size_t i = 0; i < layers.size(); ++i)
                settings.m_Layers[i] = layers[i].get<std::string>();
        }
        if (j.contains("ignoreCollisions")) {
            for (const auto& pair : j.at("ignoreCollisions")) {
                if (!pair.is_array() || pair.size() != 2)
                    throw LoadError(name, "field 'ignoreCollisions': expected pairs of layer names");
                const int a = settings.NameToLayer(pair[0].get<std::string>());
                const int b = settings.NameToLayer(pair[1].get<std::string>());
                if (a < 0 || b < 0)
                    throw LoadError(name, "field 'ignoreCollisions': unknown layer in " + pair.dump());
                settings.SetLayersCollide(a, b, false);
            }
        }
        settings.m_FixedTimestep = j.value("fixedTimestep", settings.m_FixedTimestep);
        if (settings.m_FixedTimestep <= 0.0f)
            throw LoadError(name, "field 'fixedTimestep': must be positive");
        settings.m_StartScene = j.value("startScene", settings.m_StartScene);
        if (j.contains("settings"))
            for (const auto& [key, value] : j.at("settings").items())
                settings.m_Settings[key] = value.is_string() ? value.get<std::string>() : value.dump();
    } catch (const nlohmann::json::exception& e) {
        throw LoadError(name, e.what());
    }
    return settings;
}

} // namespace hf
