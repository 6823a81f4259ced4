#pragma once

#include "engine/scene/Engine.h"
#include "engine/storage/Crypto.h"
#include "engine/storage/DataFolder.h"
#include "framework/persistence/IDataSaver.h"

#include <filesystem>
#include <string>

namespace hf {

// A saver that keeps its data in one file of the data folder.
template <class T> class FileSaver : public IDataSaver<T> {
public:
    // Files larger than this are refused unread: they are not ours.
    static constexpr std::size_t k_MaxFileBytes = 1u << 20;

    // The file `filename` in the running engine's data folder.
    explicit FileSaver(const std::string& filename) : m_Filename(GetFinalSaveFilename(filename)) {}
    FileSaver(const std::filesystem::path& folder, const std::string& filename)
        : m_Filename(folder / filename) {}

    static std::filesystem::path DataFolderPath() {
        const std::filesystem::path& configured = Engine::Get().config().dataDir;
        return configured.empty() ? DataFolder::Default() : configured;
    }
    static std::filesystem::path GetFinalSaveFilename(const std::string& baseFilename) {
        return DataFolderPath() / baseFilename;
    }

    const std::filesystem::path& filename() const { return m_Filename; }
    bool Exists() const { return std::filesystem::exists(m_Filename); }

    void Delete() override { std::filesystem::remove(m_Filename); }

    // Moves the file aside (replacing an earlier copy there) so that writing fresh data
    // does not destroy what may still be recovered. The new path, or empty when the move failed.
    std::filesystem::path KeepAside(const std::string& suffix = ".bad") {
        std::filesystem::path aside = m_Filename;
        aside += suffix;
        std::error_code error;
        std::filesystem::rename(m_Filename, aside, error);
        return error ? std::filesystem::path() : aside;
    }

protected:
    // The whole file is replaced atomically: a crash leaves the old or the new contents.
    virtual void WriteFile(const std::string& text) {
        DataFolder::Ensure(m_Filename.parent_path());
        DataFolder::WriteFileAtomically(m_Filename, text);
    }
    // The file's bytes, at most k_MaxFileBytes; throws when it cannot be read.
    virtual SecretBytes ReadFile() {
        std::string bytes;
        if (!DataFolder::ReadFile(m_Filename, bytes, k_MaxFileBytes))
            throw InvalidOperationError("Cannot read " + m_Filename.string() +
                                        " (unreadable or larger than " + std::to_string(k_MaxFileBytes) +
                                        " bytes)");
        SecretBytes out(bytes.size());
        std::copy(bytes.begin(), bytes.end(), out.data());
        Crypto::Cleanse(bytes);
        return out;
    }

    std::filesystem::path m_Filename;
};

} // namespace hf
