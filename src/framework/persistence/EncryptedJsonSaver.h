#pragma once

#include "engine/storage/DeviceId.h"
#include "framework/persistence/JsonSaver.h"

#include <array>
#include <cstdint>

namespace hf {

// A JSON saver whose file is scrambled for this device: 16 random bytes of initialisation
// vector in the clear, then the JSON text enciphered with AES-256-CBC (PKCS #7 padding)
// under a key derived from the device id. It keeps a copied file from loading on another
// device and casual edits out; it is deterrence, not secrecy (the salt is public).
template <class T> class EncryptedJsonSaver : public JsonSaver<T> {
public:
    static constexpr std::size_t k_InitializationVectorLength = 16;
    static constexpr std::size_t k_KeyLength = 32;
    static constexpr int k_Iterations = 1000;
    // Fixed for every build: a new salt would orphan every save.
    static constexpr std::array<std::uint8_t, 32> s_Salt{
        0x90, 0x80, 0xf1, 0x69, 0x12, 0xf0, 0x8e, 0xff, 0x0e, 0xce, 0xba, 0xc6, 0x56, 0xc5, 0x91, 0xfd,
        0x25, 0x9e, 0x0c, 0x4d, 0x0c, 0x4a, 0x4b, 0x89, 0x70, 0x02, 0x0d, 0xde, 0xee, 0x4d, 0x82, 0x2a};
    static constexpr const char* k_ApplicationId = "holdfast/save";

    // The file in the running engine's data folder, keyed to this device.
    explicit EncryptedJsonSaver(const std::string& filename)
        : JsonSaver<T>(filename), m_DeviceId(GetUniqueDeviceBytes()) {}
    EncryptedJsonSaver(const std::filesystem::path& folder, const std::string& filename, std::string deviceId)
        : JsonSaver<T>(folder, filename), m_DeviceId(std::move(deviceId)) {}

    // The running engine's device id for this game (never logged or shown).
    static std::string GetUniqueDeviceBytes() {
        return DeviceId::ForApplication(k_ApplicationId, FileSaver<T>::DataFolderPath(),
                                        Engine::Get().config().machineIdFiles);
    }

protected:
    void WriteFile(const std::string& text) override {
        std::array<std::uint8_t, k_InitializationVectorLength> iv{};
        Crypto::RandomBytes(iv);
        const std::vector<std::uint8_t> cipher = Crypto::AesCbcEncrypt(DeriveKey(), iv, text);
        std::string bytes(iv.begin(), iv.end());
        bytes.append(cipher.begin(), cipher.end());
        JsonSaver<T>::WriteFile(bytes);
    }

    SecretBytes ReadFile() override {
        const SecretBytes bytes = JsonSaver<T>::ReadFile();
        if (bytes.size() < k_InitializationVectorLength)
            throw CipherError("The save file is shorter than its initialisation vector");
        const std::span<const std::uint8_t> all = bytes.bytes();
        return Crypto::AesCbcDecrypt(DeriveKey(), all.first(k_InitializationVectorLength),
                                     all.subspan(k_InitializationVectorLength));
    }

private:
    SecretBytes DeriveKey() const {
        return Crypto::Pbkdf2HmacSha1(m_DeviceId, s_Salt, k_Iterations, k_KeyLength);
    }

    std::string m_DeviceId;
};

} // namespace hf
