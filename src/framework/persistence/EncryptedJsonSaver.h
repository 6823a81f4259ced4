#pragma once

#include "framework/persistence/JsonSaver.h"
#include "framework/persistence/SaveCipher.h"

namespace hf {

// A JSON saver whose file is scrambled for this device (see SaveCipher), so a copied
// or edited file does not load.
template <class T> class EncryptedJsonSaver : public JsonSaver<T> {
public:
    static constexpr std::size_t k_InitializationVectorLength = SaveCipher::k_InitializationVectorLength;
    static constexpr std::size_t k_KeyLength = SaveCipher::k_KeyLength;

    // The file in the running engine's data folder, keyed to this device.
    explicit EncryptedJsonSaver(const std::string& filename)
        : JsonSaver<T>(filename), m_DeviceId(GetUniqueDeviceBytes()) {}
    EncryptedJsonSaver(const std::filesystem::path& folder, const std::string& filename, std::string deviceId)
        : JsonSaver<T>(folder, filename), m_DeviceId(std::move(deviceId)) {}

    // The running engine's device id for the save (never logged or shown).
    static std::string GetUniqueDeviceBytes() {
        return SaveCipher::DeviceIdFor(FileSaver<T>::DataFolderPath(), Engine::Get().config().machineIdFiles);
    }

protected:
    void WriteFile(const std::string& text) override {
        JsonSaver<T>::WriteFile(SaveCipher::Encipher(m_DeviceId, text));
    }
    SecretBytes ReadFile() override {
        return SaveCipher::Decipher(m_DeviceId, JsonSaver<T>::ReadFile().bytes());
    }

private:
    std::string m_DeviceId;
};

} // namespace hf
