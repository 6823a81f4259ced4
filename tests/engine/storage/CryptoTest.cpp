/*
 * Tests key derivation, message authentication and AES-CBC against known answers, round trips and
 * malformed input, then the device identifier. The identifier cases use a temporary folder named
 * after the process id and emptied before each case. They show the order of sources: a usable
 * machine-id file comes first, and a random identifier kept in the data folder serves when there
 * is none.
 */
#include "engine/storage/Crypto.h"
#include "engine/storage/DeviceId.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace hf {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(CryptoTest, KeyDerivationAndMacMatchPublishedVectors) {
    // RFC 6070 (PBKDF2-HMAC-SHA1) and RFC 4231 case 2 (HMAC-SHA256).
    const std::vector<std::uint8_t> salt = Bytes("salt");
    EXPECT_EQ(Crypto::Hex(Crypto::Pbkdf2HmacSha1("password", salt, 1, 20).bytes()),
              "0c60c80f961f0e71f3a9b524af6012062fe037a6");
    // The same password and salt with 4096 rounds in place of one, which covers the chaining of
    // rounds that the vector above cannot reach.
    EXPECT_EQ(Crypto::Hex(Crypto::Pbkdf2HmacSha1("password", salt, 4096, 20).bytes()),
              "4b007901b765489abead49d926f721d065a429c1");
    EXPECT_EQ(Crypto::Hex(Crypto::HmacSha256(Bytes("Jefe"), "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(CryptoTest, CbcRoundTripsPadsToWholeBlocksAndRefusesBadInput) {
    SecretBytes key = Crypto::Pbkdf2HmacSha1("device", Bytes("salt"), 2, 32);
    std::vector<std::uint8_t> iv(16, 7);
    for (const std::string plain : {"", "fifteen bytes!!", "exactly sixteen!", "a longer text over two blocks"}) {
        const std::vector<std::uint8_t> cipher = Crypto::AesCbcEncrypt(key, iv, plain);
        // Padding adds at least one byte, so whole blocks grow by another block: lengths 0, 15, 16
        // and 29 give 16, 16, 32 and 32.
        EXPECT_EQ(cipher.size(), (plain.size() / 16 + 1) * 16) << plain;
        EXPECT_EQ(Crypto::AesCbcDecrypt(key, iv, cipher).text(), plain);
    }
    const std::vector<std::uint8_t> cipher = Crypto::AesCbcEncrypt(key, iv, "some text");
    EXPECT_THROW(Crypto::AesCbcDecrypt(key, iv, std::span(cipher).first(15)), CipherError);
    // Even an empty text encrypts to one block of padding, so an empty cipher text cannot be
    // valid.
    EXPECT_THROW(Crypto::AesCbcDecrypt(key, iv, {}), CipherError);
    SecretBytes other = Crypto::Pbkdf2HmacSha1("another device", Bytes("salt"), 2, 32);
    std::vector<std::uint8_t> bad = cipher;
    // Key, IV and text are fixed, which makes the result repeatable. A garbled block can by chance
    // still end in valid padding, so changing these inputs may change whether the call throws.
    bad.back() ^= 0x5a; // breaks the padding of the last block
    EXPECT_THROW(Crypto::AesCbcDecrypt(key, iv, bad), CipherError);
    // The IV has to fill one 16-byte block; 8 bytes are refused.
    EXPECT_THROW(Crypto::AesCbcDecrypt(key, std::span(iv).first(8), cipher), CipherError);
}

class DeviceIdTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Folder = fs::temp_directory_path() / ("hf-device-" + std::to_string(::getpid()));
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
    }
    void TearDown() override { fs::remove_all(m_Folder); }
    fs::path Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the path is returned.
        std::ofstream(m_Folder / name) << text;
        return m_Folder / name;
    }
    fs::path m_Folder;
};

TEST_F(DeviceIdTest, DerivedPerApplicationFromTheMachineIdWhichItNeverShows) {
    const fs::path machine = Write("machine-id", "0123456789abcdef0123456789abcdef\n");
    const std::string id = DeviceId::ForApplication("game", m_Folder / "data", {m_Folder / "missing", machine});
    EXPECT_EQ(id.size(), 64u);
    EXPECT_EQ(id.find("0123456789abcdef"), std::string::npos);
    // The first call skipped its missing candidate, so both calls work from the same machine id
    // and must agree.
    EXPECT_EQ(id, DeviceId::ForApplication("game", m_Folder / "data", {machine}));
    EXPECT_NE(id, DeviceId::ForApplication("another game", m_Folder / "data", {machine}));
    EXPECT_FALSE(fs::exists(m_Folder / "data" / DeviceId::k_FallbackFileName));
}

TEST_F(DeviceIdTest, WithoutAMachineIdARandomOneIsKeptPrivatelyInTheDataFolder) {
    // A file holding just a line break counts as having no machine id.
    const fs::path empty = Write("empty-machine-id", "\n");
    const fs::path data = m_Folder / "data";
    const std::string first = DeviceId::ForApplication("game", data, {empty, m_Folder / "missing"});
    const fs::path kept = data / DeviceId::k_FallbackFileName;
    ASSERT_TRUE(fs::exists(kept));
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // With no candidates at all, an equal result can come only from the identifier kept by the
    // first call.
    EXPECT_EQ(first, DeviceId::ForApplication("game", data, {}));

    fs::remove(kept); // a lost identifier is a new device
    EXPECT_NE(first, DeviceId::ForApplication("game", data, {}));
}

} // namespace
} // namespace hf
