/*
 * Fills C++ fields from JSON, checking kind, size and range before a value is converted. A Visit
 * call goes through WithField, which finds the key, extends the context's field path and hands the
 * value to a helper; a missing key leaves the field as it was. Keys found are remembered, so
 * CheckUnknownKeys must run after the last Visit. References to assets and templates are loaded on
 * the spot, while in-file references are queued in the context for later. Code after a Fail call
 * relies on Fail not returning.
 */
#include "engine/assets/JsonFieldReader.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataFile.h"
#include "engine/core/EventList.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>

namespace hf {
namespace {

using json = nlohmann::json;

std::string Found(const json& j) {
    return ", found " + DataFile::Describe(j);
}

// A null range means the field has no limits, which lets ranged and unranged visits share the same
// helpers.
void CheckRange(double value, const FieldRange* range, LoadContext& ctx) {
    if (range && !range->Contains(value))
        ctx.Fail(RangeProblem(value, *range));
}

double Number(const json& j, LoadContext& ctx) {
    if (!j.is_number())
        ctx.Fail("expected a number" + Found(j));
    return j.get<double>();
}

float Float(const json& j, LoadContext& ctx, const FieldRange* range = nullptr) {
    const double value = Number(j, ctx);
    // Converting a double beyond float's range is undefined, so 1e39 has to be refused before the
    // cast. The range is also checked on the double, before rounding to float can move it across a
    // limit.
    if (std::abs(value) > std::numeric_limits<float>::max())
        ctx.Fail("number too large" + Found(j));
    CheckRange(value, range, ctx);
    return static_cast<float>(value);
}

// Whole numbers are checked against the type before they are converted, so 2^32 + 1
// is an error rather than 1.
template <class I> I Integer(const json& j, LoadContext& ctx, const FieldRange* range = nullptr) {
    // A number written as 2.0 is stored as floating point and is refused here, even though its
    // value is whole.
    if (!j.is_number_integer())
        ctx.Fail("expected a whole number" + Found(j));
    constexpr auto lo = std::numeric_limits<I>::min();
    constexpr auto hi = std::numeric_limits<I>::max();
    // The parser stores non-negative numbers as unsigned and negative ones as signed, so each is
    // compared in its own 64-bit type. For a 32-bit signed field 3000000000 exceeds 2147483647 and
    // fails; for an unsigned field -1 takes the signed branch and fails against a lowest value of
    // 0.
    const bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                                             : j.get<std::int64_t>() >= static_cast<std::int64_t>(lo) &&
                                                   j.get<std::int64_t>() <= static_cast<std::int64_t>(hi);
    if (!fits)
        ctx.Fail(fmt::format("expected a whole number from {} to {}", lo, hi) + Found(j));
    const I value = j.get<I>();
    CheckRange(static_cast<double>(value), range, ctx);
    return value;
}

// The range applies to each component separately, not to the vector's length. The index is on the
// field path while its component is read, so an error can point at "[1]" rather than at the whole
// array.
template <int N> glm::vec<N, float> Vec(const json& j, LoadContext& ctx, const FieldRange* range = nullptr) {
    if (!j.is_array() || j.size() != N)
        ctx.Fail("expected an array of " + std::to_string(N) + " numbers" + Found(j));
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) {
        ctx.fieldPath.push_back(fmt::format("[{}]", i));
        v[i] = Float(j[static_cast<size_t>(i)], ctx, range);
        ctx.fieldPath.pop_back();
    }
    return v;
}

// Returns a reference into the JSON value, so it is valid only as long as that value is. Callers
// check that the key exists first, because at() throws the library's own exception when it does
// not.
const std::string& String(const json& j, const char* key, LoadContext& ctx) {
    const json& value = j.at(key);
    if (!value.is_string())
        ctx.Fail(fmt::format("expected a string in \"{}\"", key) + Found(value));
    return value.get_ref<const std::string&>();
}

// Reads two hex digits starting at the given position as 0..1: "80" is 128, and 128 / 255 is about
// 0.502. The digits are checked first because stoi would skip leading spaces, accept a sign and
// stop quietly at the first bad character, reading "1g" as 1.
float HexByte(const std::string& s, size_t at, LoadContext& ctx) {
    const std::string digits = s.substr(at, 2);
    if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        ctx.Fail("bad colour '" + s + "'");
    return static_cast<float>(std::stoi(digits, nullptr, 16)) / 255.0f;
}

ArgValue ReadArgument(const json& j, LoadContext& ctx) {
    if (j.is_boolean())
        return j.get<bool>();
    // Must come before the general number test, which is true for integers as well. This way 2
    // becomes an int argument and 2.0 a float.
    if (j.is_number_integer())
        return Integer<int>(j, ctx);
    if (j.is_number())
        return Float(j, ctx);
    if (j.is_string())
        return j.get<std::string>();
    if (j.is_null())
        return {};
    ctx.Fail("an argument must be a boolean, number or string" + Found(j));
}

} // namespace

// For limits 0.5 and 2.5 and a value of 3.5 this gives "must be between 0.5 and 2.5, found 3.5".
std::string RangeProblem(double value, const FieldRange& range) {
    return fmt::format("must be between {} and {}, found {}", range.min, range.max, value);
}

JsonFieldReader::JsonFieldReader(const json& source, LoadContext& context, bool singleValue)
    : m_Source(source), m_Context(context), m_SingleValue(singleValue) {
    // A single-value reader wraps one list element, which may be of any JSON kind; otherwise the
    // source has to be an object to look keys up in.
    if (!singleValue && !source.is_object())
        context.Fail("expected an object" + Found(source));
}

const json* JsonFieldReader::Find(std::string_view name) {
    // For a list element the name is ignored and the element itself is the value, so a plain Visit
    // can read it.
    if (m_SingleValue)
        return &m_Source;
    auto it = m_Source.find(std::string(name));
    if (it == m_Source.end())
        return nullptr;
    // Marked as used on lookup, before the value is read; CheckUnknownKeys depends on this.
    m_Used.emplace(name);
    return &*it;
}

template <class F> void JsonFieldReader::WithField(std::string_view name, F&& read) {
    const json* j = Find(name);
    if (!j)
        return;
    if (!m_SingleValue)
        m_Context.fieldPath.emplace_back(name);
    read(*j);
    // When the read throws, this pop is skipped and the path still ends at the failing field.
    // LoadAsset relies on that, as it catches JSON exceptions further out and reports them through
    // the same context. A guard that always popped would lose the location.
    if (!m_SingleValue)
        m_Context.fieldPath.pop_back();
}

// Catches misspelt keys, which would otherwise look like absent fields and silently keep their
// defaults. The reserved names are keys the caller handles itself, such as an asset's "type".
void JsonFieldReader::CheckUnknownKeys(std::initializer_list<const char*> reserved) const {
    for (const auto& [key, value] : m_Source.items()) {
        if (m_Used.contains(key))
            continue;
        bool isReserved = false;
        for (const char* r : reserved)
            isReserved = isReserved || key == r;
        if (!isReserved)
            m_Context.Fail("unknown field '" + key + "'");
    }
}

void JsonFieldReader::Visit(std::string_view name, bool& value) {
    WithField(name, [&](const json& j) {
        if (!j.is_boolean())
            m_Context.Fail("expected true or false" + Found(j));
        value = j.get<bool>();
    });
}

void JsonFieldReader::Visit(std::string_view name, std::int32_t& value) {
    WithField(name, [&](const json& j) { value = Integer<std::int32_t>(j, m_Context); });
}
void JsonFieldReader::VisitInRange(std::string_view name, std::int32_t& value, const FieldRange& range) {
    WithField(name, [&](const json& j) { value = Integer<std::int32_t>(j, m_Context, &range); });
}

void JsonFieldReader::ReadMask(std::string_view name, std::uint32_t& value, const FieldRange* range) {
    // A layer mask may be written as a number or as a list of layer names.
    WithField(name, [&](const json& j) {
        // A number is taken as the finished mask. Negative numbers are refused here so that the
        // message can mention layer names as the other choice.
        if (!j.is_array()) {
            if (!j.is_number_unsigned())
                m_Context.Fail("expected a non-negative whole number or a list of layer names" + Found(j));
            value = Integer<std::uint32_t>(j, m_Context, range);
            return;
        }
        // Names on layers 3 and 5 give 8 | 32 = 40, the same as writing 40. A repeated name
        // changes nothing and an empty list gives 0. The mask is built aside, so the field changes
        // only once every name is known and the range has been checked.
        std::uint32_t mask = 0;
        for (const json& layer : j) {
            const int index =
                layer.is_string() ? m_Context.assets.project().NameToLayer(layer.get<std::string>()) : -1;
            if (index < 0)
                m_Context.Fail("unknown layer " + DataFile::Describe(layer));
            mask |= 1u << index;
        }
        CheckRange(mask, range, m_Context);
        value = mask;
    });
}
void JsonFieldReader::Visit(std::string_view name, std::uint32_t& value) {
    ReadMask(name, value, nullptr);
}
void JsonFieldReader::VisitInRange(std::string_view name, std::uint32_t& value, const FieldRange& range) {
    ReadMask(name, value, &range);
}

void JsonFieldReader::Visit(std::string_view name, float& value) {
    WithField(name, [&](const json& j) { value = Float(j, m_Context); });
}
void JsonFieldReader::VisitInRange(std::string_view name, float& value, const FieldRange& range) {
    WithField(name, [&](const json& j) { value = Float(j, m_Context, &range); });
}

void JsonFieldReader::Visit(std::string_view name, double& value) {
    WithField(name, [&](const json& j) { value = Number(j, m_Context); });
}
void JsonFieldReader::VisitInRange(std::string_view name, double& value, const FieldRange& range) {
    WithField(name, [&](const json& j) {
        // No size check as for float: ParseJson has already turned numbers too large for a double
        // into errors.
        value = Number(j, m_Context);
        CheckRange(value, &range, m_Context);
    });
}

void JsonFieldReader::Visit(std::string_view name, std::string& value) {
    WithField(name, [&](const json& j) {
        if (!j.is_string())
            m_Context.Fail("expected a string" + Found(j));
        value = j.get<std::string>();
    });
}

void JsonFieldReader::Visit(std::string_view name, Vector2& value) {
    WithField(name, [&](const json& j) { value = Vec<2>(j, m_Context); });
}
void JsonFieldReader::Visit(std::string_view name, Vector3& value) {
    WithField(name, [&](const json& j) { value = Vec<3>(j, m_Context); });
}
void JsonFieldReader::Visit(std::string_view name, Vector4& value) {
    WithField(name, [&](const json& j) { value = Vec<4>(j, m_Context); });
}
void JsonFieldReader::VisitInRange(std::string_view name, Vector2& value, const FieldRange& range) {
    WithField(name, [&](const json& j) { value = Vec<2>(j, m_Context, &range); });
}
void JsonFieldReader::VisitInRange(std::string_view name, Vector3& value, const FieldRange& range) {
    WithField(name, [&](const json& j) { value = Vec<3>(j, m_Context, &range); });
}
void JsonFieldReader::VisitInRange(std::string_view name, Vector4& value, const FieldRange& range) {
    WithField(name, [&](const json& j) { value = Vec<4>(j, m_Context, &range); });
}

void JsonFieldReader::Visit(std::string_view name, Quaternion& value) {
    // Euler angles in degrees [x, y, z], or a quaternion [x, y, z, w].
    WithField(name, [&](const json& j) {
        // Only the length tells the two forms apart; anything but four elements goes to the Euler
        // branch, where Vec insists on exactly three numbers.
        if (j.is_array() && j.size() == 4) {
            const Vector4 q = Vec<4>(j, m_Context);
            // A zero quaternion is no rotation at all; normalising it would give NaN.
            if (glm::length(q) < 1e-6f)
                m_Context.Fail("a rotation quaternion cannot be zero");
            // The constructor takes w first although the file puts it last. Normalising lets
            // hand-written values have any length: [0, 0, 2, 2] becomes about [0, 0, 0.707,
            // 0.707].
            value = glm::normalize(Quaternion(q.w, q.x, q.y, q.z));
        } else {
            value = EulerToQuaternion(Vec<3>(j, m_Context));
        }
    });
}

void JsonFieldReader::Visit(std::string_view name, Color& value) {
    // [r, g, b], [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    WithField(name, [&](const json& j) {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            // The length is checked before any digits are cut out, so the fixed positions below
            // stay inside the string. "#FF8000" gives 1, about 0.502 and 0, with alpha 1 because
            // it has only seven characters.
            if (s.size() != 7 && s.size() != 9)
                m_Context.Fail("bad colour " + DataFile::Describe(j));
            value = {HexByte(s, 1, m_Context), HexByte(s, 3, m_Context), HexByte(s, 5, m_Context),
                     s.size() == 9 ? HexByte(s, 7, m_Context) : 1.0f};
            return;
        }
        if (!j.is_array() || (j.size() != 3 && j.size() != 4))
            m_Context.Fail("expected a colour" + Found(j));
        value = {Float(j[0], m_Context), Float(j[1], m_Context), Float(j[2], m_Context),
                 j.size() == 4 ? Float(j[3], m_Context) : 1.0f};
    });
}

void JsonFieldReader::Visit(std::string_view name, IEnumField& value) {
    WithField(name, [&](const json& j) {
        const auto names = value.names();
        // An entry matches by its exact, case-sensitive name or by its integer value. A number
        // that belongs to no entry is an error when the enumeration has names.
        for (const EnumName& entry : names)
            if ((j.is_string() && j.get_ref<const std::string&>() == entry.name) ||
                (j.is_number_integer() && j == entry.value)) {
                value.Set(entry.value);
                return;
            }
        // An enumeration without names takes any whole number.
        if (names.empty() && j.is_number_integer()) {
            value.Set(Integer<int>(j, m_Context));
            return;
        }
        // The message lists the accepted names so that a misspelling can be corrected from the
        // error alone.
        std::string known;
        for (const EnumName& entry : names)
            known += (known.empty() ? "" : ", ") + std::string(entry.name);
        m_Context.Fail("unknown value " + DataFile::Describe(j) +
                       (known.empty() ? "" : " (expected one of " + known + ")"));
    });
}

void JsonFieldReader::Visit(std::string_view name, IRefField& value) {
    WithField(name, [&](const json& j) { ReadReference(j, value, m_Context); });
}

void JsonFieldReader::Visit(std::string_view name, IListField& value) {
    WithField(name, [&](const json& j) {
        if (!j.is_array())
            m_Context.Fail("expected a list" + Found(j));
        // Sized to the file's list before reading, because elements are then visited by index.
        value.Resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            m_Context.fieldPath.push_back(fmt::format("[{}]", i));
            // Elements are read through the same Visit functions as named fields, so lists may
            // hold records, references or further lists. Only the index pushed above is added to
            // the path, since a single-value reader adds no name of its own.
            JsonFieldReader element(j[i], m_Context, true);
            value.VisitElement(i, element);
            m_Context.fieldPath.pop_back();
        }
    });
}

void JsonFieldReader::Visit(std::string_view name, IRecordField& value) {
    WithField(name, [&](const json& j) {
        JsonFieldReader record(j, m_Context);
        value.Reflect(record);
        // The record checks its own keys because the enclosing reader sees only the key that holds
        // the record.
        record.CheckUnknownKeys();
    });
}

void JsonFieldReader::Visit(std::string_view name, EventListBase& value) {
    // [{"target": {"ref": "id/Component"}, "method": "Name", "argument": 1.5}, ...]
    WithField(name, [&](const json& j) {
        if (!j.is_array())
            m_Context.Fail("expected a list of calls" + Found(j));
        // Resized once before the loop, since growing the vector inside it could move the calls
        // and leave the reference to the current one dangling.
        value.persistentCalls.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            const json& call = j[i];
            PersistentCall& target = value.persistentCalls[i];
            // The index goes into the message because, unlike list elements, calls are not added
            // to the field path.
            if (!call.is_object() || !call.contains("target") || !call.contains("method") ||
                !call.at("method").is_string())
                m_Context.Fail("call " + std::to_string(i) + " needs a target and a method name");
            target.method = call.at("method").get<std::string>();
            if (call.contains("argument"))
                target.argument = ReadArgument(call.at("argument"), m_Context);
            // Wraps the call's target as a reference field, so it accepts the same forms as any
            // other reference, including one to an object later in the file.
            detail::RefField<Object> ref(target.target);
            ReadReference(call.at("target"), ref, m_Context);
        }
        // Recorded while the field path still names this list, so Where() gives the list's own
        // location.
        m_Context.eventLists.push_back({&value, m_Context.Where()});
    });
}

// Handles every form of reference. Null clears the field; otherwise the first key present of
// "asset", "prefab" and "ref" decides. The first two produce a target now and end at the type
// check at the bottom, while "ref" only leaves a pending entry and returns.
void ReadReference(const json& j, IRefField& field, LoadContext& ctx) {
    if (j.is_null()) {
        field.SetTarget(nullptr);
        return;
    }
    if (!j.is_object())
        ctx.Fail("expected a reference such as {\"ref\": \"id\"}" + Found(j));
    Object* target = nullptr;
    if (j.contains("asset")) {
        const std::string path = String(j, "asset", ctx);
        // Loading may read further files. Assets that refer to each other are fine, as an asset is
        // cached before its fields are read, whereas a template that reaches itself is an error.
        target = &ctx.Nested([&]() -> Asset& { return ctx.assets.LoadAsset(path); });
    } else if (j.contains("prefab")) {
        const std::string path = String(j, "prefab", ctx);
        SceneObject& root = ctx.Nested([&]() -> SceneObject& { return ctx.assets.LoadTemplate(path); });
        target = &root;
        // A named component is looked up on the template's root object only, not on its children.
        if (j.contains("component")) {
            const std::string& component = String(j, "component", ctx);
            target = nullptr;
            for (const auto& c : root.components())
                if (c->typeName() == component)
                    target = c.get();
            if (!target)
                ctx.Fail("template '" + path + "' has no " + component);
        } else if (!field.SetTarget(target)) {
            // A component field given just the template: use its first fitting component.
            for (const auto& c : root.components())
                if (field.SetTarget(c.get()))
                    return;
        }
    } else if (j.contains("ref")) {
        const std::string& text = String(j, "ref", ctx);
        const size_t slash = text.find('/');
        // The object may not have been built yet, so the binder, wanted type and location are kept
        // until the references are resolved. "door/Animation" splits at the first slash into
        // "door" and "Animation"; plain "door" leaves the component name empty. LoadAsset fails if
        // any such entry is left, so this form works only where there are scene objects to find.
        ctx.pending.push_back({field.Binder(), &field.targetType(), text.substr(0, slash),
                               slash == std::string::npos ? std::string() : text.substr(slash + 1),
                               ctx.Where()});
        return;
    } else {
        ctx.Fail("expected \"ref\", \"asset\" or \"prefab\" in a reference");
    }
    // The target is never null here: both loading branches set it or fail, and the "ref" branch
    // has already returned.
    if (!field.SetTarget(target))
        ctx.Fail(target->ToString() + " is not a " + TypeRegistry::Get().NameOf(field.targetType()));
}

} // namespace hf
