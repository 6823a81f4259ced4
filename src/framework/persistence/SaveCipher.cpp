/*
 * Turns save text into file bytes and back. Both directions derive the key from the device id, and
 * nothing is kept between calls, so the derivation runs again on each one.
 */
#include "framework/persistence/SaveCipher.h"

#include "engine/storage/DeviceId.h"

namespace hf {

const std::array<std::uint8_t, 32> SaveCipher::s_Salt{
    0x90, 0x80, 0xf1, 0x69, 0x12, 0xf0, 0x8e, 0xff, 0x0e, 0xce, 0xba, 0xc6, 0x56, 0xc5, 0x91, 0xfd,
    0x25, 0x9e, 0x0c, 0x4d, 0x0c, 0x4a, 0x4b, 0x89, 0x70, 0x02, 0x0d, 0xde, 0xee, 0x4d, 0x82, 0x2a};

SecretBytes SaveCipher::DeriveKey(std::string_view deviceId) {
    return Crypto::Pbkdf2HmacSha1(deviceId, s_Salt, k_Iterations, k_KeyLength);
}

std::string SaveCipher::Encipher(std::string_view deviceId, std::string_view text) {
    std::array<std::uint8_t, k_InitializationVectorLength> iv{};
    Crypto::RandomBytes(iv);
    const std::vector<std::uint8_t> cipher = Crypto::AesCbcEncrypt(DeriveKey(deviceId), iv, text);
    // The vector goes first because Decipher cuts it off the front. A 20-byte text pads to 32
    // enciphered bytes, so its file is 48 bytes.
    std::string file(iv.begin(), iv.end());
    file.append(cipher.begin(), cipher.end());
    return file;
}

SecretBytes SaveCipher::Decipher(std::string_view deviceId, std::span<const std::uint8_t> file) {
    // Guards the split below, which needs 16 bytes. Exactly 16 passes and hands AesCbcDecrypt an
    // empty enciphered part.
    if (file.size() < k_InitializationVectorLength)
        throw CipherError("The save file is shorter than its initialisation vector");
    return Crypto::AesCbcDecrypt(DeriveKey(deviceId), file.first(k_InitializationVectorLength),
                                 file.subspan(k_InitializationVectorLength));
}

std::string SaveCipher::DeviceIdFor(const std::filesystem::path& dataFolder,
                                    const std::vector<std::filesystem::path>& machineIdFiles) {
    return DeviceId::ForApplication(k_ApplicationId, dataFolder, machineIdFiles);
}

} // namespace hf
