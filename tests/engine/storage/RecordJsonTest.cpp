/*
 * Tests turning records into JSON text and back through their Reflect methods. Reflect names the
 * fields once for both directions, and the order of its calls sets the order of members in the
 * text. Reading fills a record that already holds values: absent or null members leave a field
 * alone, and unknown ones are passed over. A wrong type or range raises RecordFormatError, whose
 * message names the member.
 */
#include "engine/storage/RecordJson.h"

#include "engine/scene/SceneObject.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace hf {
namespace {

enum class Kind { First = 0, Second = 1 };

struct Entry {
    std::string id;
    std::int32_t count = 0;
    void Reflect(FieldVisitor& v) {
        v.Field("id", id);
        v.Field("count", count);
    }
};

// Declared out of alphabetical order on purpose: stored members follow the declaration.
struct Record {
    float volume = 1.0f;
    std::int32_t gold = 0;
    std::string name;
    Kind kind = Kind::First;
    Vector3 offset{0, 0, 0};
    Ref<SceneObject> prefab;
    std::vector<Entry> entries;
    std::uint32_t mask = 0;
    void Reflect(FieldVisitor& v) {
        v.Field("volume", volume);
        v.Field("gold", gold);
        v.Field("name", name);
        v.Field("kind", kind);
        v.Field("offset", offset);
        v.Field("prefab", prefab);
        v.Field("entries", entries);
        v.Field("mask", mask);
    }
};

} // namespace
} // namespace hf

// Used at global scope, so the namespaces are closed before it and opened again after it. The
// value 7, which is not in this list, is refused below.
HF_ENUM_NAMES(hf::Kind, {0, "First"}, {1, "Second"});

namespace hf {
namespace {

TEST(RecordJsonTest, WritesMembersInDeclarationOrderWithShortestFloats) {
    Record record;
    // 0.1f is not exactly 0.1, yet the text holds 0.1: the fewest digits that read back as the
    // same float.
    record.volume = 0.1f;
    record.gold = -3;
    record.name = "Grid \"North\"";
    record.kind = Kind::Second;
    record.offset = {0.5f, 2.0f, -1.25f};
    record.entries = {{"a", 1}, {"b", 2}};
    // Above the signed 32-bit maximum of 2147483647, so it comes through only if the field is
    // handled as unsigned.
    record.mask = 4000000000u;
    // The enum is written as its number, not its name, and a whole float keeps its decimal point,
    // as in 2.0.
    EXPECT_EQ(RecordJson::ToText(record),
              R"({"volume":0.1,"gold":-3,"name":"Grid \"North\"","kind":1,"offset":[0.5,2.0,-1.25],)"
              R"("prefab":null,"entries":[{"id":"a","count":1},{"id":"b","count":2}],"mask":4000000000})");

    Record back;
    RecordJson::FromText(RecordJson::ToText(record), back);
    EXPECT_EQ(back.volume, 0.1f);
    EXPECT_EQ(back.gold, -3);
    EXPECT_EQ(back.name, record.name);
    EXPECT_EQ(back.kind, Kind::Second);
    EXPECT_EQ(back.offset, record.offset);
    ASSERT_EQ(back.entries.size(), 2u);
    EXPECT_EQ(back.entries[1].id, "b");
    EXPECT_EQ(back.mask, record.mask);
}

TEST(RecordJsonTest, MissingNullAndUnknownMembersKeepDefaults) {
    Record record;
    // JSON has no NaN, so it is written as null, which leaves the field unchanged when read.
    record.volume = std::numeric_limits<float>::quiet_NaN();
    std::string text = RecordJson::ToText(record);
    EXPECT_NE(text.find(R"("volume":null)"), std::string::npos);

    Record back;
    // Differs from the default of 1.0, so a field that was kept can be told from one that was
    // reset.
    back.volume = 0.75f;
    back.name = "kept";
    RecordJson::FromText(R"({"volume":null,"future":[1,2],"prefab":{"asset":"data/x.json"}})", back);
    EXPECT_EQ(back.volume, 0.75f);
    EXPECT_EQ(back.name, "kept");
    EXPECT_FALSE(back.prefab);
}

TEST(RecordJsonTest, RejectsMalformedOrOutOfRangeMembers) {
    struct Case {
        const char* text;
        const char* member;
    };
    // The limits are tested just outside or well past: 2147483648 is one more than an int32 holds,
    // and 1e39 exceeds the float maximum of about 3.4e38. 1e400 does not even fit a double, so it
    // fails as JSON, before the member is looked at. Errors inside lists give the whole path, as
    // in entries[0].count.
    const Case cases[] = {
        {R"({"gold":"many"})", "gold"},
        {R"({"gold":2147483648})", "gold"},
        {R"({"gold":1.5})", "gold"},
        {R"({"mask":-1})", "mask"},
        {R"({"volume":1e39})", "volume"},
        {R"({"kind":7})", "kind"},
        {R"({"offset":[1,2]})", "offset"},
        {R"({"entries":{"id":"a"}})", "entries"},
        {R"({"entries":[{"count":true}]})", "entries[0].count"},
        {R"([1])", "object"},
        {R"({"volume":1e400})", "JSON"},
        {R"({"gold":)", "JSON"},
    };
    for (const Case& c : cases) {
        // A new record for each case, so fields filled before an error do not reach the next one.
        Record record;
        try {
            RecordJson::FromText(c.text, record);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const RecordFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.member), std::string::npos) << c.text << ": " << e.what();
        }
    }
}

TEST(RecordJsonTest, DeepNestingIsRefusedWithoutRecursing) {
    // Handling one bracket per nested call could exhaust the stack at this depth and end the
    // process instead of throwing.
    std::string deep(100000, '[');
    Record record;
    EXPECT_THROW(RecordJson::FromText(deep, record), RecordFormatError);
}

} // namespace
} // namespace hf
