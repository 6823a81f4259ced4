#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

// A stable identifier of this device for one application. The machine id never leaves
// the machine: the application sees only an HMAC of its own id keyed by it, so two
// applications get unrelated identifiers and none can be traced back. A machine without
// a machine id (a container, say) gets a random one kept in the data folder.
class DeviceId {
public:
    static std::vector<std::filesystem::path> DefaultMachineIdFiles();

    // hex(HMAC-SHA256(key = machine id, message = applicationId)). The first readable,
    // non-empty file of machineIdFiles is the machine id; without one, 16 random bytes
    // are made once and kept in dataFolder/"device-id" (0600).
    static std::string ForApplication(std::string_view applicationId, const std::filesystem::path& dataFolder,
                                      const std::vector<std::filesystem::path>& machineIdFiles);

    static constexpr const char* k_FallbackFileName = "device-id";

private:
    static std::string ReadMachineId(const std::vector<std::filesystem::path>& files);
    static std::string FallbackId(const std::filesystem::path& dataFolder);
};

} // namespace hf
