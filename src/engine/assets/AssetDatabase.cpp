#include "engine/assets/AssetDatabase.h"

#include "engine/assets/DataFile.h"
#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/SceneLoader.h"
#include "engine/scene/TypeRegistry.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace hf {

using json = nlohmann::json;

namespace {

// Type mistakes the field readers do not check themselves surface as JSON errors;
// report them like every other load error, from where they happened.
template <class F> decltype(auto) Guard(LoadContext& ctx, F&& build) {
    try {
        return build();
    } catch (const json::exception& e) {
        ctx.Fail(e.what());
    }
}

// One file for one path however it is written ("data/./a.json" is "data/a.json").
std::string Key(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().generic_string();
}

} // namespace

// Marks a file as being read for as long as it is, so files that include each other
// are caught rather than followed.
class AssetDatabase::Reading {
public:
    Reading(AssetDatabase& database, const std::string& key, const std::string& path) : m_Database(database) {
        auto& reading = m_Database.m_Reading;
        if (reading.size() >= k_MaxNesting)
            throw LoadError(path, fmt::format("files include each other more than {} deep", k_MaxNesting));
        reading.push_back(key);
    }
    ~Reading() { m_Database.m_Reading.pop_back(); }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

private:
    AssetDatabase& m_Database;
};

AssetDatabase::AssetDatabase(std::filesystem::path root, ProjectSettings settings)
    : m_Root(std::move(root)), m_Project(std::move(settings)) {}

AssetDatabase::~AssetDatabase() = default;

std::string AssetDatabase::TypeName(const std::type_info& type) {
    return TypeRegistry::Get().NameOf(type);
}

std::filesystem::path AssetDatabase::ResolveUnder(const std::filesystem::path& root,
                                                  const std::string& path) {
    const std::filesystem::path relative(path);
    if (path.empty() || relative.is_absolute())
        throw LoadError(path, "asset paths must be relative to the assets folder");
    for (const auto& part : relative)
        if (part == "..")
            throw LoadError(path, k_LeavesFolder);
    // A link inside the folder may lead anywhere: what counts is where the file really is.
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::weakly_canonical(root, ec);
    const std::filesystem::path full = ec ? base : std::filesystem::weakly_canonical(root / relative, ec);
    if (ec)
        throw LoadError(path, "cannot be resolved: " + ec.message());
    if (std::mismatch(base.begin(), base.end(), full.begin(), full.end()).first != base.end())
        throw LoadError(path, k_LeavesFolder);
    return root / relative;
}

json AssetDatabase::ReadJson(const std::string& path) const {
    return DataFile::ReadJson(Resolve(path), path);
}

std::string AssetDatabase::ReadFile(const std::string& path, std::uintmax_t maxBytes) const {
    return DataFile::Read(Resolve(path), path, maxBytes);
}

Asset& AssetDatabase::LoadAsset(const std::string& path) {
    const std::string key = Key(path);
    if (auto it = m_Assets.find(key); it != m_Assets.end())
        return *it->second;
    Reading reading(*this, key, path);
    const json j = ReadJson(path);
    LoadContext ctx(*this, path);
    if (!j.is_object() || !j.contains("type") || !j.at("type").is_string())
        ctx.Fail("a data asset needs a \"type\"");
    const std::string type = j.at("type").get<std::string>();
    std::unique_ptr<Asset> created = TypeRegistry::Get().CreateAsset(type);
    if (!created)
        ctx.Fail("unknown asset type '" + type + "'");
    created->m_Path = path;
    Asset& asset = *created;
    // Cached before reading, so assets that refer to each other load once.
    m_Assets.emplace(key, std::move(created));
    try {
        ctx.objectName = type;
        JsonFieldReader reader(j, ctx);
        Guard(ctx, [&] { asset.Reflect(reader); });
        reader.CheckUnknownKeys({"type"});
        if (!ctx.pending.empty())
            ctx.Fail("data assets cannot use in-file references; use {\"asset\": ...} or {\"prefab\": ...}");
        asset.OnLoaded();
    } catch (...) {
        m_Assets.erase(key);
        throw;
    }
    return asset;
}

SceneObject& AssetDatabase::LoadTemplate(const std::string& path) {
    const std::string key = Key(path);
    if (auto it = m_TemplateRoots.find(key); it != m_TemplateRoots.end())
        return *it->second;
    // A template is listed once it is complete, so one still being read that is asked
    // for again includes itself: through a child, a field or other templates.
    if (std::find(m_Reading.begin(), m_Reading.end(), key) != m_Reading.end())
        throw LoadError(path, "the template includes itself");
    Reading reading(*this, key, path);
    const json j = ReadJson(path);
    LoadContext ctx(*this, path);
    SceneLoader loader(ctx);
    SceneObject& root =
        Guard(ctx, [&]() -> SceneObject& { return loader.BuildObject(j, m_Templates, nullptr); });
    ctx.ResolvePending();
    std::vector<Component*> components;
    root.ForEachInSubtree([&](SceneObject& object) { object.GetComponents(components); });
    loader.Validate(components);
    m_TemplateRoots.emplace(key, &root);
    return root;
}

bool AssetDatabase::IsSceneName(std::string_view name) {
    // Names become paths: nothing that could climb out of scenes/ or hide in a control character.
    return !name.empty() && name.front() != '.' && std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    });
}

bool AssetDatabase::SceneExists(const std::string& name) const {
    std::error_code ec;
    return IsSceneName(name) && std::filesystem::is_regular_file(Resolve("scenes/" + name + ".json"), ec);
}

std::unique_ptr<Scene> AssetDatabase::BuildScene(const std::string& name) {
    const std::string path = "scenes/" + name + ".json";
    if (!IsSceneName(name))
        throw LoadError(path, "not a valid scene name");
    if (!SceneExists(name))
        throw LoadError(path, "no scene named '" + name + "'");
    const json j = ReadJson(path);
    auto scene = std::make_unique<Scene>(name, false);
    LoadContext ctx(*this, path);
    SceneLoader loader(ctx);
    Guard(ctx, [&] { loader.BuildScene(j, *scene); });
    return scene;
}

} // namespace hf
