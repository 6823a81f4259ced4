#include "engine/assets/AssetDatabase.h"

#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/SceneLoader.h"
#include "engine/scene/TypeRegistry.h"

#include <fstream>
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

} // namespace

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
            throw LoadError(path, "asset paths may not leave the assets folder");
    return root / relative;
}

json AssetDatabase::ReadJson(const std::string& path) const {
    std::ifstream in(Resolve(path));
    if (!in)
        throw LoadError(path, "file not found");
    try {
        return json::parse(in);
    } catch (const json::parse_error& e) {
        throw LoadError(path, std::string("malformed JSON: ") + e.what());
    }
}

Asset& AssetDatabase::LoadAsset(const std::string& path) {
    if (auto it = m_Assets.find(path); it != m_Assets.end())
        return *it->second;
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
    m_Assets.emplace(path, std::move(created));
    try {
        ctx.objectName = type;
        JsonFieldReader reader(j, ctx);
        Guard(ctx, [&] { asset.Reflect(reader); });
        reader.CheckUnknownKeys({"type"});
        if (!ctx.pending.empty())
            ctx.Fail("data assets cannot use in-file references; use {\"asset\": ...} or {\"prefab\": ...}");
        asset.OnLoaded();
    } catch (...) {
        m_Assets.erase(path);
        throw;
    }
    return asset;
}

SceneObject& AssetDatabase::LoadTemplate(const std::string& path) {
    if (auto it = m_TemplateRoots.find(path); it != m_TemplateRoots.end())
        return *it->second;
    const json j = ReadJson(path);
    LoadContext ctx(*this, path);
    SceneLoader loader(ctx);
    SceneObject& root =
        Guard(ctx, [&]() -> SceneObject& { return loader.BuildObject(j, m_Templates, nullptr); });
    m_TemplateRoots.emplace(path, &root);
    try {
        ctx.ResolvePending();
    } catch (...) {
        m_TemplateRoots.erase(path);
        throw;
    }
    return root;
}

bool AssetDatabase::SceneExists(const std::string& name) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(Resolve("scenes/" + name + ".json"), ec);
}

std::unique_ptr<Scene> AssetDatabase::BuildScene(const std::string& name) {
    const std::string path = "scenes/" + name + ".json";
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.front() == '.')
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
