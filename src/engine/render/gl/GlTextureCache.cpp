/*
 * Loads an image the first time its path is asked for, uploads it with mipmaps, and answers later
 * requests from the map. A failed load is stored as 0, so a bad path costs one attempt and one
 * warning. Uploading and destruction both call GL, so its context must be current for them.
 */
#include "engine/render/gl/GlTextureCache.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"

#include <GL/glew.h>
#include <stb/stb_image.h>

namespace hf {

GlTextureCache::~GlTextureCache() {
    for (const auto& [path, texture] : m_Textures)
        if (texture)
            glDeleteTextures(1, &texture);
}

std::uint32_t GlTextureCache::Get(const std::string& path) {
    if (auto it = m_Textures.find(path); it != m_Textures.end())
        return it->second;
    GLuint texture = 0;
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = nullptr;
    std::string problem = "cannot be read";
    try {
        // The last argument makes stb_image return four bytes per pixel whatever the file holds,
        // matching the upload format. A null result keeps the default problem text; a LoadError
        // replaces it.
        pixels = stbi_load(AssetDatabase::ResolveUnder(m_Root, path).string().c_str(), &width, &height,
                           &channels, 4);
    } catch (const LoadError& error) {
        problem = error.problem();
    }
    if (pixels) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        stbi_image_free(pixels);
    } else {
        Log::Warning("[RENDER] Image '" + path + "' not drawn: " + problem);
    }
    m_Textures.emplace(path, texture);
    return texture;
}

} // namespace hf
