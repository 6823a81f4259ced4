#pragma once

#include "engine/storage/Crypto.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

// The scrambled form of a save file: 16 random bytes of initialisation vector in the
// clear, then the text enciphered with AES-256-CBC (PKCS #7 padding) under a key derived
// by PBKDF2-HMAC-SHA1 (1000 iterations, a fixed salt) from the device id. It keeps a copied
// file from loading on another device and casual edits out; it is deterrence, not
// secrecy: the salt is public and the key follows from the device.
class SaveCipher {
public:
    static constexpr std::size_t k_InitializationVectorLength = 16;
    static constexpr std::size_t k_KeyLength = 32;
    static constexpr int k_Iterations = 1000;
    // Fixed for every build and device: a new salt would orphan every save.
    static const std::array<std::uint8_t, 32> s_Salt;
    // The application's part of the device id.
    static constexpr const char* k_ApplicationId = "holdfast/save";

    // A new initialisation vector every time, so equal texts give different files.
    static std::string Encipher(std::string_view deviceId, std::string_view text);
    // CipherError when the file is shorter than the vector, its enciphered part is not
    // whole blocks, or it was not made with this device id.
    static SecretBytes Decipher(std::string_view deviceId, std::span<const std::uint8_t> file);

    // This device's id for the save, given the data folder and where the machine id lies.
    static std::string DeviceIdFor(const std::filesystem::path& dataFolder,
                                   const std::vector<std::filesystem::path>& machineIdFiles);

private:
    static SecretBytes DeriveKey(std::string_view deviceId);
};

} // namespace hf
