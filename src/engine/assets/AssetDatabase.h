#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hf {

// Loads designer files from the assets folder: data assets and templates (each loaded
// once and kept for the run) and scenes. Paths are relative to the folder and may not
// leave it, not even through a link.
class AssetDatabase {
public:
    // Files that load files (a scene's template's asset's template...) go this deep at most.
    static constexpr size_t k_MaxNesting = 32;

    AssetDatabase(std::filesystem::path root, ProjectSettings settings);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    const std::filesystem::path& root() const { return m_Root; }
    const ProjectSettings& project() const { return m_Project; }
    ProjectSettings& project() { return m_Project; }

    // A data asset, e.g. "data/agents/Walker.json"; its "type" names the asset type.
    Asset& LoadAsset(const std::string& path);
    template <class T> T& Load(const std::string& path) {
        Asset& asset = LoadAsset(path);
        if (auto* typed = dynamic_cast<T*>(&asset))
            return *typed;
        throw LoadError(path, "is not a " + TypeName(typeid(T)));
    }

    // The root of a template hierarchy, e.g. "prefabs/Walker.json". Templates are never
    // active; copy them to use them.
    SceneObject& LoadTemplate(const std::string& path);

    // A scene name is a file name in scenes/: no path separators, no leading dot.
    static bool IsSceneName(std::string_view name);
    bool SceneExists(const std::string& name) const;
    // Builds "scenes/<name>.json" into a new scene that is not live yet.
    std::unique_ptr<Scene> BuildScene(const std::string& name);

    // Reads and parses a JSON file under the root; LoadError when missing or malformed.
    nlohmann::json ReadJson(const std::string& path) const;
    // The bytes of a file under the root of at most `maxBytes`; LoadError otherwise.
    std::string ReadFile(const std::string& path, std::uintmax_t maxBytes) const;
    // The full path of a file under the root; LoadError for paths that would leave it.
    std::filesystem::path Resolve(const std::string& path) const { return ResolveUnder(m_Root, path); }
    // The same rule for modules that keep only the folder (the renderer's files).
    static std::filesystem::path ResolveUnder(const std::filesystem::path& root, const std::string& path);

private:
    class Reading;
    static constexpr const char* k_LeavesFolder = "asset paths may not leave the assets folder";
    static std::string TypeName(const std::type_info& type);

    std::filesystem::path m_Root;
    ProjectSettings m_Project;
    Scene m_Templates{"Templates", false};
    std::unordered_map<std::string, std::unique_ptr<Asset>> m_Assets;
    std::unordered_map<std::string, SceneObject*> m_TemplateRoots;
    std::vector<std::string> m_Reading; // templates and assets being read, outermost first
};

} // namespace hf
