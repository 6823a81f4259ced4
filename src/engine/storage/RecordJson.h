#pragma once

#include "engine/core/Errors.h"
#include "engine/core/Reflection.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace hf {

// A stored record that cannot be read back: the message names the member.
class RecordFormatError : public EngineError {
public:
    using EngineError::EngineError;
    const char* KindName() const noexcept override { return "RecordFormatError"; }
};

// Plain records (types that list their fields with Reflect) as JSON objects whose members
// keep the order the fields are declared in. Floats are written in their shortest exact
// form and non-finite ones as null. An absent list (std::optional) is null, an empty one []. Object
// references are written as null and never followed on reading: stored files are user-writable and must not
// name assets to load.
class RecordJson {
public:
    static constexpr int k_MaxDepth = 32;

    template <ReflectableRecord T> static nlohmann::ordered_json ToJson(const T& record) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        detail::RecordField field(const_cast<T&>(record));
        Write(field, out);
        return out;
    }
    // Compact text, UTF-8.
    template <ReflectableRecord T> static std::string ToText(const T& record) {
        return ToJson(record).dump();
    }

    // Reads what is present: a missing or null member keeps the record's value, a member the
    // record does not have is ignored, and a member of the wrong kind or range throws
    // RecordFormatError.
    template <ReflectableRecord T> static void FromJson(const nlohmann::ordered_json& source, T& record) {
        detail::RecordField field(record);
        Read(source, field);
    }
    // Parses untrusted text (nesting bounded by k_MaxDepth) and reads it into the record.
    template <ReflectableRecord T> static void FromText(std::string_view text, T& record) {
        FromJson(Parse(text), record);
    }

    static nlohmann::ordered_json Parse(std::string_view text);

private:
    static void Write(IRecordField& record, nlohmann::ordered_json& out);
    static void Read(const nlohmann::ordered_json& source, IRecordField& record);
};

} // namespace hf
