#pragma once

#include "engine/core/Errors.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

// Bytes that are wiped when they go away: keys and deciphered text.
class SecretBytes {
public:
    SecretBytes() = default;
    explicit SecretBytes(std::size_t size) : m_Bytes(size) {}
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    SecretBytes(SecretBytes&& other) noexcept : m_Bytes(std::move(other.m_Bytes)) {}
    SecretBytes& operator=(SecretBytes&& other) noexcept;
    ~SecretBytes() { Wipe(); }

    std::uint8_t* data() { return m_Bytes.data(); }
    const std::uint8_t* data() const { return m_Bytes.data(); }
    std::size_t size() const { return m_Bytes.size(); }
    std::span<const std::uint8_t> bytes() const { return m_Bytes; }
    std::string_view text() const { return {reinterpret_cast<const char*>(m_Bytes.data()), m_Bytes.size()}; }
    void Resize(std::size_t size);

private:
    void Wipe();
    std::vector<std::uint8_t> m_Bytes;
};

// A stored file that cannot be deciphered: wrong key, damaged or not of the cipher's shape.
class CipherError : public EngineError {
public:
    using EngineError::EngineError;
    const char* KindName() const noexcept override { return "CipherError"; }
};

// The few cryptographic primitives the game needs, on OpenSSL's EVP functions. Every
// failure throws: a caller never gets a weak key, vector or half-done text.
class Crypto {
public:
    static constexpr std::size_t k_AesBlockLength = 16;
    static constexpr std::size_t k_Aes256KeyLength = 32;

    // Bytes from the system's strong random source.
    static void RandomBytes(std::span<std::uint8_t> out);
    // PBKDF2 with HMAC-SHA1 (RFC 2898).
    static SecretBytes Pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt,
                                      int iterations, std::size_t length);
    static std::vector<std::uint8_t> HmacSha256(std::span<const std::uint8_t> key, std::string_view message);

    // AES-256 in CBC mode with PKCS #7 padding.
    static std::vector<std::uint8_t> AesCbcEncrypt(const SecretBytes& key, std::span<const std::uint8_t> iv,
                                                   std::string_view plain);
    // CipherError when the text is not whole blocks or its padding is wrong.
    static SecretBytes AesCbcDecrypt(const SecretBytes& key, std::span<const std::uint8_t> iv,
                                     std::span<const std::uint8_t> cipher);

    static std::string Hex(std::span<const std::uint8_t> bytes);
    // Overwrites the text's bytes in a way the compiler keeps.
    static void Cleanse(std::string& text);
};

} // namespace hf
