/*
 * Converts records to and from JSON by handing them a visitor: Reflect calls Visit for each field,
 * and the overload for the field's type does the conversion. Writer builds JSON values, while
 * Reader looks members up and assigns them straight into the record. Both recurse through lists
 * and nested records by making a new visitor for the inner value. Reader also carries the path to
 * its value, so an error can say where it arose. Parse turns text into JSON first and reports its
 * failures as the same RecordFormatError.
 */
#include "engine/storage/RecordJson.h"

#include "engine/core/EventList.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace hf {
namespace {

using ojson = nlohmann::ordered_json;

// The shortest decimal that reads back as the same float, so 0.1f is stored as 0.1.
ojson FloatValue(float value) {
    // JSON has no notation for infinity or NaN, so these become null, which Reader treats as a
    // missing member.
    if (!std::isfinite(value))
        return nullptr;
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    double shortest = 0.0;
    // Parsing the short text as a double is what keeps the output short: widening 0.1f directly
    // would give 0.10000000149011612.
    std::from_chars(text, end, shortest);
    return shortest;
}

// Fills the JSON value it is given by reference, which must outlive it. The fields arrive as
// mutable references because the visitor interface is shared with Reader, but nothing here changes
// them.
class Writer final : public FieldVisitor {
public:
    explicit Writer(ojson& out) : m_Out(out) {}

    void Visit(std::string_view name, bool& value) override { Put(name, value); }
    void Visit(std::string_view name, std::int32_t& value) override { Put(name, value); }
    void Visit(std::string_view name, std::uint32_t& value) override { Put(name, value); }
    void Visit(std::string_view name, float& value) override { Put(name, FloatValue(value)); }
    void Visit(std::string_view name, double& value) override {
        Put(name, std::isfinite(value) ? ojson(value) : ojson(nullptr));
    }
    void Visit(std::string_view name, std::string& value) override { Put(name, value); }
    void Visit(std::string_view name, Vector2& value) override { Put(name, Floats(&value.x, 2)); }
    void Visit(std::string_view name, Vector3& value) override { Put(name, Floats(&value.x, 3)); }
    void Visit(std::string_view name, Vector4& value) override { Put(name, Floats(&value.x, 4)); }
    void Visit(std::string_view name, Quaternion& value) override {
        // Copied out by name, so the stored order is x, y, z, w whatever the order of the members
        // in memory.
        float xyzw[] = {value.x, value.y, value.z, value.w};
        Put(name, Floats(xyzw, 4));
    }
    void Visit(std::string_view name, Color& value) override { Put(name, Floats(&value.r, 4)); }
    void Visit(std::string_view name, IEnumField& value) override { Put(name, value.Get()); }
    void Visit(std::string_view name, IRefField&) override { Put(name, nullptr); }
    void Visit(std::string_view name, IListField& value) override {
        if (value.absent()) {
            Put(name, nullptr);
            return;
        }
        ojson list = ojson::array();
        for (size_t i = 0; i < value.size(); ++i) {
            ojson element;
            // Each element gets its own Writer whose target is the element itself, so a list of
            // numbers becomes plain numbers and a list of records becomes objects.
            Writer writer(element);
            value.VisitElement(i, writer);
            list.push_back(std::move(element));
        }
        Put(name, std::move(list));
    }
    void Visit(std::string_view name, IRecordField& value) override {
        // Starting from an object rather than null makes a record without fields come out as {}.
        ojson object = ojson::object();
        Writer writer(object);
        value.Reflect(writer);
        Put(name, std::move(object));
    }
    // Event lists are left out of the JSON, and Reader likewise leaves them as they are.
    void Visit(std::string_view, EventListBase&) override {}

private:
    // List elements arrive unnamed and become the value itself.
    void Put(std::string_view name, ojson value) {
        if (name.empty())
            m_Out = std::move(value);
        else
            m_Out[std::string(name)] = std::move(value);
    }
    static ojson Floats(const float* values, int count) {
        ojson list = ojson::array();
        for (int i = 0; i < count; ++i)
            list.push_back(FloatValue(values[i]));
        return list;
    }

    ojson& m_Out;
};

// Assigns JSON members to the visited fields. Normally m_Source is an object searched by field
// name; with m_Whole set it is the value itself, as for a list element. It holds only a reference
// to the JSON, which must outlive it.
class Reader final : public FieldVisitor {
public:
    Reader(const ojson& source, std::string path) : m_Source(source), m_Path(std::move(path)) {}

    void Visit(std::string_view name, bool& value) override {
        With(name, [&](const ojson& j, const std::string& at) {
            Expect(j.is_boolean(), at, "a boolean");
            value = j.get<bool>();
        });
    }
    void Visit(std::string_view name, std::int32_t& value) override { Integer(name, value); }
    void Visit(std::string_view name, std::uint32_t& value) override { Integer(name, value); }
    void Visit(std::string_view name, float& value) override {
        With(name, [&](const ojson& j, const std::string& at) { value = Float(j, at); });
    }
    void Visit(std::string_view name, double& value) override {
        With(name, [&](const ojson& j, const std::string& at) {
            Expect(j.is_number(), at, "a number");
            value = j.get<double>();
        });
    }
    void Visit(std::string_view name, std::string& value) override {
        With(name, [&](const ojson& j, const std::string& at) {
            Expect(j.is_string(), at, "a string");
            value = j.get<std::string>();
        });
    }
    void Visit(std::string_view name, Vector2& value) override { Floats(name, &value.x, 2); }
    void Visit(std::string_view name, Vector3& value) override { Floats(name, &value.x, 3); }
    void Visit(std::string_view name, Vector4& value) override { Floats(name, &value.x, 4); }
    void Visit(std::string_view name, Quaternion& value) override {
        // Filled with the current value first, because Floats changes nothing when the member is
        // missing or null and the assignment below runs regardless.
        float xyzw[] = {value.x, value.y, value.z, value.w};
        Floats(name, xyzw, 4);
        // The constructor takes w first, while the stored list has it last.
        value = Quaternion(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
    }
    void Visit(std::string_view name, Color& value) override { Floats(name, &value.r, 4); }
    void Visit(std::string_view name, IEnumField& value) override {
        With(name, [&](const ojson& j, const std::string& at) {
            std::int32_t raw = 0;
            ReadInteger(j, at, raw);
            // Only listed values are accepted: with names for 0 and 1, a stored 2 throws. An enum
            // without any names takes every integer that fits.
            for (const EnumName& known : value.names())
                if (known.value == raw) {
                    value.Set(raw);
                    return;
                }
            if (!value.names().empty())
                throw RecordFormatError(at + ": no such value " + std::to_string(raw));
            value.Set(raw);
        });
    }
    void Visit(std::string_view, IRefField&) override {}
    void Visit(std::string_view name, IListField& value) override {
        With(name, [&](const ojson& j, const std::string& at) {
            Expect(j.is_array(), at, "a list");
            // The list takes the stored length before its elements are visited, so [] empties it,
            // while a missing or null member never gets here and keeps the old list.
            value.Resize(j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                Reader element(j[i], at + "[" + std::to_string(i) + "]");
                // Elements have no name to look up. A null element is skipped by With and stays as
                // Resize left it.
                element.m_Whole = true;
                value.VisitElement(i, element);
            }
        });
    }
    void Visit(std::string_view name, IRecordField& value) override {
        With(name, [&](const ojson& j, const std::string& at) {
            Expect(j.is_object(), at, "an object");
            Reader members(j, at);
            value.Reflect(members);
        });
    }
    void Visit(std::string_view, EventListBase&) override {}

private:
    // Calls read with the member's JSON when it is present and not null.
    template <class F> void With(std::string_view name, F&& read) {
        if (m_Whole) {
            if (!m_Source.is_null())
                read(m_Source, m_Path);
            return;
        }
        auto it = m_Source.find(std::string(name));
        if (it == m_Source.end() || it->is_null())
            return;
        // Builds paths such as items[2].name: the list adds the index, a nested record the dot.
        // Top-level members have an empty parent path and get no leading dot.
        read(*it, m_Path.empty() ? std::string(name) : m_Path + "." + std::string(name));
    }
    static void Expect(bool ok, const std::string& at, std::string_view kind) {
        if (!ok)
            throw RecordFormatError(at + ": expected " + std::string(kind));
    }
    static float Float(const ojson& j, const std::string& at) {
        Expect(j.is_number(), at, "a number");
        double value = j.get<double>();
        // Checked while still a double, since converting a value beyond the float range is
        // undefined. A stored 1e39 is therefore refused.
        Expect(std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max(), at,
               "a number in the range of a float");
        return static_cast<float>(value);
    }
    template <class I> static void ReadInteger(const ojson& j, const std::string& at, I& value) {
        bool inRange = false;
        // The parser stores non-negative integers as unsigned, so they are compared as such; a
        // huge one cannot wrap to a negative number and pass. For int32, 3000000000 exceeds
        // 2147483647 and is refused, while uint32 accepts it. A -1 for uint32 fails the signed
        // test, and 1.0 is a floating-point number that matches neither branch.
        if (j.is_number_unsigned())
            inRange = j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<I>::max());
        else if (j.is_number_integer())
            inRange = j.get<std::int64_t>() >= static_cast<std::int64_t>(std::numeric_limits<I>::min()) &&
                      j.get<std::int64_t>() <= static_cast<std::int64_t>(std::numeric_limits<I>::max());
        Expect(inRange, at, "a whole number in range");
        value = static_cast<I>(j.get<std::int64_t>());
    }
    template <class I> void Integer(std::string_view name, I& value) {
        With(name, [&](const ojson& j, const std::string& at) { ReadInteger(j, at, value); });
    }
    void Floats(std::string_view name, float* values, int count) {
        With(name, [&](const ojson& j, const std::string& at) {
            // The length must match exactly: two numbers for a Vector3 are an error, not a partial
            // update.
            if (!j.is_array() || j.size() != static_cast<size_t>(count))
                throw RecordFormatError(at + ": expected a list of " + std::to_string(count) + " numbers");
            for (int i = 0; i < count; ++i)
                values[i] = Float(j[static_cast<size_t>(i)], at);
        });
    }

    const ojson& m_Source;
    std::string m_Path;
    bool m_Whole = false;
};

} // namespace

ojson RecordJson::Parse(std::string_view text) {
    // Called by the parser as it goes, so throwing stops it at the first level too deep. Returning
    // false would merely drop the value and carry on.
    ojson::parser_callback_t limitDepth = [](int depth, ojson::parse_event_t, ojson&) {
        if (depth > k_MaxDepth)
            throw RecordFormatError("nested deeper than " + std::to_string(k_MaxDepth) + " levels");
        return true;
    };
    try {
        return ojson::parse(text.begin(), text.end(), limitDepth);
    } catch (const ojson::exception& e) {
        throw RecordFormatError(std::string("not valid JSON: ") + e.what());
    }
}

void RecordJson::Write(IRecordField& record, ojson& out) {
    Writer writer(out);
    record.Reflect(writer);
}

void RecordJson::Read(const ojson& source, IRecordField& record) {
    if (!source.is_object())
        throw RecordFormatError("expected an object");
    // The empty path marks the top level.
    Reader reader(source, "");
    record.Reflect(reader);
}

} // namespace hf
