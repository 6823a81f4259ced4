#pragma once

#include "engine/core/Reflection.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace hf {

// Project-wide settings from assets/project.json: layer names, which layers collide,
// the physics step and a few named settings.
class ProjectSettings {
public:
    static constexpr int k_LayerCount = 32;
    // Shorter steps would leave no time for anything but physics; longer ones miss contacts.
    static constexpr FieldRange k_FixedTimestepRange{0.001, 0.1};

    // Reads the file; what it leaves out keeps the defaults (one "Default" layer,
    // everything collides, 0.02 s steps). A missing or broken file is a LoadError.
    static ProjectSettings Load(const std::filesystem::path& file);

    const std::string& LayerName(int layer) const;
    // -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    std::uint32_t collisionMask(int layer) const { return m_CollisionMasks[static_cast<size_t>(layer)]; }
    bool LayersCollide(int a, int b) const { return (collisionMask(a) >> b) & 1u; }
    void SetLayersCollide(int a, int b, bool collide);

    float fixedTimestep() const { return m_FixedTimestep; }
    const std::string& startScene() const { return m_StartScene; }
    // A named setting (e.g. "adsGameId"), or the fallback when it is not set.
    std::string Setting(const std::string& name, const std::string& fallback = {}) const;

private:
    std::array<std::string, k_LayerCount> m_Layers{};
    std::array<std::uint32_t, k_LayerCount> m_CollisionMasks{};
    float m_FixedTimestep = 0.02f;
    std::string m_StartScene = "MainMenu";
    std::map<std::string, std::string> m_Settings;

public:
    ProjectSettings();
};

} // namespace hf
