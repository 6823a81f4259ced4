/*
 * Saves small stores into a temporary folder and checks the bytes, the permissions and what loads
 * back, also after damage, deletion and saves killed partway. Each test begins with no folder, so
 * the first save has to create it. Savers are built on demand from folder, file name and device
 * id, which lets a test read one file under another id.
 */
#include "framework/persistence/EncryptedJsonSaver.h"

#include "framework/persistence/GameDataStoreBase.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hf {
namespace {

namespace fs = std::filesystem;

struct Store : GameDataStoreBase {
    void PreSave() override {}
    void PostLoad() override {}
    bool operator==(const Store& o) const {
        // Reduces the items to id and quantity, the only item fields compared. An absent list
        // becomes an empty one here, so the comparison below checks has_value separately.
        auto items = [](const Store& s) {
            std::vector<std::pair<std::string, int>> out;
            for (const ShopItem& item : s.shopItems.value_or(std::vector<ShopItem>{}))
                out.emplace_back(item.id, item.purchasedQty);
            return out;
        };
        return masterVolume == o.masterVolume && sfxVolume == o.sfxVolume && musicVolume == o.musicVolume &&
               goldScore == o.goldScore && shopItems.has_value() == o.shopItems.has_value() &&
               items(*this) == items(o);
    }
};

Store Sample(std::int32_t gold) {
    Store store;
    store.masterVolume = 0.5f;
    store.sfxVolume = 0.25f;
    store.goldScore = gold;
    ShopItem hammer;
    hammer.id = "hammer";
    hammer.purchasedQty = 2;
    store.shopItems = std::vector<ShopItem>{hammer};
    return store;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const fs::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes can be read back at
    // once.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class EncryptedJsonSaverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs at the same time apart; the removal clears what a killed
        // run with the same id left behind.
        m_Folder = fs::temp_directory_path() / ("hf-saver-" + std::to_string(::getpid()));
        fs::remove_all(m_Folder);
    }
    void TearDown() override { fs::remove_all(m_Folder); }
    EncryptedJsonSaver<Store> Saver(const std::string& device = "device-a") {
        return {m_Folder, "save", device};
    }
    fs::path File() const { return m_Folder / "save"; }
    fs::path m_Folder;
};

TEST_F(EncryptedJsonSaverTest, EachSaveIsANewScrambledFileOfTheCompactTextThatLoadsBack) {
    EncryptedJsonSaver<Store> saver = Saver();
    saver.Save(Sample(-3));
    const std::string first = ReadAll(File());
    saver.Save(Sample(-3));
    const std::string second = ReadAll(File());
    EXPECT_NE(first, second); // a new initialisation vector each time
    EXPECT_EQ(first.size(), second.size());
    // The vector takes the first 16 bytes and whole 16-byte blocks follow.
    EXPECT_EQ((first.size() - 16) % 16, 0u);
    EXPECT_EQ(fs::status(File()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(m_Folder).permissions() & fs::perms::all, fs::perms::owner_all);

    for (const std::string& bytes : {first, second}) {
        // Puts each file back in turn, so the earlier one must still load after a later save.
        WriteAll(File(), bytes);
        Store loaded;
        ASSERT_TRUE(saver.Load(loaded));
        EXPECT_TRUE(loaded == Sample(-3));
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        EXPECT_EQ(SaveCipher::Decipher("device-a", {data, bytes.size()}).text(),
                  R"({"masterVolume":0.5,"sfxVolume":0.25,"musicVolume":1.0,"goldScore":-3,"shopItems":)"
                  R"([{"id":"hammer","fireRate":0.0,"image":null,"firePower":0.0,"price":0,"purchasedQty":2,)"
                  R"("towerPrefab":null}]})");
    }
}

TEST_F(EncryptedJsonSaverTest, NoShopListAndAnEmptyOneStayApart) {
    EncryptedJsonSaver<Store> saver = Saver();
    Store none;
    saver.Save(none);
    Store loaded = Sample(1);
    loaded.shopItems.reset();
    ASSERT_TRUE(saver.Load(loaded));
    EXPECT_FALSE(loaded.shopItems.has_value());

    Store empty;
    empty.shopItems.emplace();
    saver.Save(empty);
    ASSERT_TRUE(saver.Load(loaded));
    ASSERT_TRUE(loaded.shopItems.has_value());
    EXPECT_TRUE(loaded.shopItems->empty());
}

TEST_F(EncryptedJsonSaverTest, DamagedShortOversizedOrForeignFilesDoNotLoad) {
    Saver().Save(Sample(7));
    const std::string good = ReadAll(File());
    // Three blocks after the vector ensure that the block changed below has another one after it.
    ASSERT_GE(good.size(), 16u + 3 * 16u);
    std::string flipped = good;
    // Byte 37 lies in the second block, bytes 32 to 47.
    flipped[16 + 16 + 5] ^= 0x20; // a middle block: it and the next come out garbled
    // Each case pairs file bytes with the device id that reads them. The oversized one appends 2
    // MiB, a multiple of 16, so its length is still whole blocks.
    const struct {
        const char* what;
        std::string bytes;
        std::string device;
    } cases[] = {
        {"a flipped byte", flipped, "device-a"},
        {"another device", good, "device-b"},
        {"shorter than the vector", good.substr(0, 10), "device-a"},
        {"only the vector", good.substr(0, 16), "device-a"},
        {"not whole blocks", good.substr(0, good.size() - 3), "device-a"},
        {"larger than a save can be", good + std::string(2u << 20, 'x'), "device-a"},
    };
    for (const auto& c : cases) {
        WriteAll(File(), c.bytes);
        Store loaded;
        EXPECT_ANY_THROW(Saver(c.device).Load(loaded)) << c.what;
    }
}

TEST_F(EncryptedJsonSaverTest, DeleteThenLoadFindsNothing) {
    EncryptedJsonSaver<Store> saver = Saver();
    saver.Save(Sample(1));
    saver.Delete();
    // Differs from a default store, so a failed load that reset the fields would show.
    Store loaded = Sample(5);
    EXPECT_FALSE(saver.Load(loaded));
    EXPECT_TRUE(loaded == Sample(5));
}

// A save killed after its first n bytes reached the disk, for every n: the process is
// stopped by the file-size limit in the middle of its write, as a crash or power cut would.
TEST_F(EncryptedJsonSaverTest, ASaveCutOffAtAnyByteLeavesTheOldOrTheNewFile) {
    Saver().Save(Sample(1));
    // Measured in a folder of its own, so the save under test stays untouched. Saves of the same
    // store have the same length, so this holds for the children below.
    const std::size_t newSize = [&] {
        EncryptedJsonSaver<Store> probe(m_Folder / "probe", "save", "device-a");
        probe.Save(Sample(2));
        return fs::file_size(m_Folder / "probe" / "save");
    }();
    // The last round, n == newSize, is the only one in which the save fits.
    for (std::size_t n = 0; n <= newSize; ++n) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The signal for passing the file-size limit dumps core by default; this prevents a
            // dump for every round.
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            // Set in the child only, so the parent can still write files of any size.
            const rlimit limit{n, n};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            // The child must leave through _exit on both paths: returning would run TearDown,
            // which deletes the folder the parent still needs, and then the remaining tests.
            try {
                Saver().Save(Sample(2));
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Death by signal and exit code 3 both count as not completed.
        const bool completed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        EXPECT_EQ(completed, n == newSize) << n;

        Store loaded;
        ASSERT_TRUE(Saver().Load(loaded)) << n;
        EXPECT_TRUE(loaded == (completed ? Sample(2) : Sample(1))) << n;
        // A failed EXPECT does not end the loop, so the old save is put back for the next round.
        if (completed)
            Saver().Save(Sample(1));
    }
}

} // namespace
} // namespace hf
