#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

namespace hf {

// Image files turned into GL textures, each loaded once; drawn by the UI.
class GlTextureCache {
public:
    explicit GlTextureCache(std::filesystem::path assetsRoot) : m_Root(std::move(assetsRoot)) {}
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The texture of a PNG/JPEG under the assets folder, or 0 (logged once) when it
    // cannot be read.
    std::uint32_t Get(const std::string& path);

private:
    std::filesystem::path m_Root;
    std::unordered_map<std::string, std::uint32_t> m_Textures;
};

} // namespace hf
