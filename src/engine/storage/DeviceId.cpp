/*
 * Derives the identifier in two stages: find an id string for the machine, then hash the
 * application id under it. The listed files are tried first; only when none yields text does the
 * fallback read, or create and store, an id in the data folder. One reader serves both stages, so
 * system and stored ids are trimmed alike.
 */
#include "engine/storage/DeviceId.h"

#include "engine/storage/Crypto.h"
#include "engine/storage/DataFolder.h"

#include <array>
#include <cctype>

namespace hf {
namespace {

constexpr std::size_t k_MaxIdFileBytes = 4096;

std::string Trimmed(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

} // namespace

std::vector<std::filesystem::path> DeviceId::DefaultMachineIdFiles() {
    return {"/etc/machine-id", "/var/lib/dbus/machine-id"};
}

std::string DeviceId::ReadMachineId(const std::vector<std::filesystem::path>& files) {
    for (const std::filesystem::path& file : files) {
        std::string contents;
        // A file holding only whitespace counts as unusable, and the search goes on to the next.
        if (DataFolder::ReadFile(file, contents, k_MaxIdFileBytes))
            if (std::string id = Trimmed(contents); !id.empty())
                return id;
    }
    return {};
}

std::string DeviceId::FallbackId(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = DataFolder::Ensure(dataFolder) / k_FallbackFileName;
    if (std::string id = ReadMachineId({file}); !id.empty())
        return id;
    std::array<std::uint8_t, 16> random{};
    Crypto::RandomBytes(random);
    std::string id = Crypto::Hex(random);
    // Stored before it is returned: a failed write throws, so no identifier is handed out that the
    // next run could not repeat.
    DataFolder::WriteFileAtomically(file, id + "\n");
    return id;
}

std::string DeviceId::ForApplication(std::string_view applicationId, const std::filesystem::path& dataFolder,
                                     const std::vector<std::filesystem::path>& machineIdFiles) {
    std::string machineId = ReadMachineId(machineIdFiles);
    if (machineId.empty())
        machineId = FallbackId(dataFolder);
    // The key is the id's text as it stands, not the bytes its digits spell.
    const auto* key = reinterpret_cast<const std::uint8_t*>(machineId.data());
    return Crypto::Hex(Crypto::HmacSha256({key, machineId.size()}, applicationId));
}

} // namespace hf
