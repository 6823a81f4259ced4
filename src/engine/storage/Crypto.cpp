/*
 * Wraps OpenSSL for random bytes, key derivation, message authentication and AES-256-CBC, turning
 * each failed library call into a CipherError. Derived keys and deciphered text travel in
 * SecretBytes, which overwrites its contents before releasing them. Both cipher directions check
 * the key and vector lengths, create a context that frees itself, size the output generously, and
 * trim it to the byte count OpenSSL reports.
 */
#include "engine/storage/Crypto.h"

#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace hf {
namespace {

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

CipherContext NewContext() {
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context)
        throw CipherError("cannot create a cipher context");
    return context;
}

// OpenSSL receives bare pointers for the key and vector and reads as many bytes as the cipher
// needs, so the lengths of 32 and 16 must be checked here first.
void CheckCipherInput(const SecretBytes& key, std::span<const std::uint8_t> iv) {
    if (key.size() != Crypto::k_Aes256KeyLength || iv.size() != Crypto::k_AesBlockLength)
        throw CipherError("the key or vector has the wrong length");
}

} // namespace

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept {
    if (this != &other) {
        // The move below releases the old buffer, so it has to be wiped while still owned. The
        // self-check keeps an object assigned to itself from wiping its own bytes.
        Wipe();
        m_Bytes = std::move(other.m_Bytes);
    }
    return *this;
}

void SecretBytes::Resize(std::size_t size) {
    // Wipe() covers only size() bytes, so a tail cut off by shrinking must be overwritten before
    // it falls outside that range.
    if (size < m_Bytes.size())
        OPENSSL_cleanse(m_Bytes.data() + size, m_Bytes.size() - size);
    m_Bytes.resize(size);
}

void SecretBytes::Wipe() {
    if (!m_Bytes.empty())
        OPENSSL_cleanse(m_Bytes.data(), m_Bytes.size());
}

void Crypto::RandomBytes(std::span<std::uint8_t> out) {
    if (RAND_bytes(out.data(), static_cast<int>(out.size())) != 1)
        throw CipherError("the strong random source failed");
}

SecretBytes Crypto::Pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt,
                                   int iterations, std::size_t length) {
    SecretBytes key(length);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(length),
                          key.data()) != 1)
        throw CipherError("key derivation failed");
    return key;
}

std::vector<std::uint8_t> Crypto::HmacSha256(std::span<const std::uint8_t> key, std::string_view message) {
    // Sized for the largest digest OpenSSL supports, then cut to the length HMAC reports, 32 bytes
    // for SHA-256.
    std::vector<std::uint8_t> mac(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac.data(), &length))
        throw CipherError("HMAC failed");
    mac.resize(length);
    return mac;
}

std::vector<std::uint8_t> Crypto::AesCbcEncrypt(const SecretBytes& key, std::span<const std::uint8_t> iv,
                                                std::string_view plain) {
    CheckCipherInput(key, iv);
    CipherContext context = NewContext();
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1)
        throw CipherError("cannot start the cipher");
    // Padding adds 1 to 16 bytes, so one extra block is always enough: 20 bytes of text become 32,
    // and 16 become 32 as well.
    std::vector<std::uint8_t> out(plain.size() + k_AesBlockLength);
    int written = 0;
    int last = 0;
    // Update writes the whole blocks and Final the padded last one, placed right behind them. For
    // 20 bytes each writes 16.
    if (EVP_EncryptUpdate(context.get(), out.data(), &written,
                          reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), out.data() + written, &last) != 1)
        throw CipherError("enciphering failed");
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

SecretBytes Crypto::AesCbcDecrypt(const SecretBytes& key, std::span<const std::uint8_t> iv,
                                  std::span<const std::uint8_t> cipher) {
    CheckCipherInput(key, iv);
    // Padded CBC output has at least one block and no partial ones, so other lengths are refused
    // before any deciphering.
    if (cipher.empty() || cipher.size() % k_AesBlockLength != 0)
        throw CipherError("the enciphered text is not a whole number of blocks");
    CipherContext context = NewContext();
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1)
        throw CipherError("cannot start the cipher");
    SecretBytes out(cipher.size() + k_AesBlockLength);
    int written = 0;
    int last = 0;
    // Update holds back the last block so that Final can check and strip its padding. For 32 bytes
    // that hold a 20-byte text, Update writes 16 and Final 4.
    if (EVP_DecryptUpdate(context.get(), out.data(), &written, cipher.data(),
                          static_cast<int>(cipher.size())) != 1 ||
        EVP_DecryptFinal_ex(context.get(), out.data() + written, &last) != 1)
        throw CipherError("deciphering failed: wrong key or damaged text");
    // Besides setting the true length, this wipes the unused end of the buffer.
    out.Resize(static_cast<std::size_t>(written + last));
    return out;
}

// The string keeps its length; only its contents are overwritten.
void Crypto::Cleanse(std::string& text) {
    if (!text.empty())
        OPENSSL_cleanse(text.data(), text.size());
}

std::string Crypto::Hex(std::span<const std::uint8_t> bytes) {
    static constexpr char k_Digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // The high four bits come first: 0xa7 gives 'a' and then '7'.
        out.push_back(k_Digits[b >> 4]);
        out.push_back(k_Digits[b & 15]);
    }
    return out;
}

} // namespace hf
