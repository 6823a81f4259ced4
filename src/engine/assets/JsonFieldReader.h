#pragma once

#include "engine/assets/LoadContext.h"
#include "engine/core/Reflection.h"

#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>

namespace hf {

// Reads designer fields from a JSON object (or, for list elements, from one JSON
// value). A field missing from the file keeps its code default; a key that names no
// field is an error, so typing mistakes do not pass silently.
class JsonFieldReader final : public FieldVisitor {
public:
    JsonFieldReader(const nlohmann::json& source, LoadContext& context, bool singleValue = false);

    // Fails on keys that no visited field used, apart from the given reserved ones.
    void CheckUnknownKeys(std::initializer_list<const char*> reserved = {}) const;

    void Visit(std::string_view name, bool& value) override;
    void Visit(std::string_view name, std::int32_t& value) override;
    void Visit(std::string_view name, std::uint32_t& value) override;
    void Visit(std::string_view name, float& value) override;
    void Visit(std::string_view name, double& value) override;
    void Visit(std::string_view name, std::string& value) override;
    void Visit(std::string_view name, Vector2& value) override;
    void Visit(std::string_view name, Vector3& value) override;
    void Visit(std::string_view name, Vector4& value) override;
    void Visit(std::string_view name, Quaternion& value) override;
    void Visit(std::string_view name, Color& value) override;
    void Visit(std::string_view name, IEnumField& value) override;
    void Visit(std::string_view name, IRefField& value) override;
    void Visit(std::string_view name, IListField& value) override;
    void Visit(std::string_view name, IRecordField& value) override;
    void Visit(std::string_view name, EventListBase& value) override;

    void VisitInRange(std::string_view name, std::int32_t& value, const FieldRange& range) override;
    void VisitInRange(std::string_view name, std::uint32_t& value, const FieldRange& range) override;
    void VisitInRange(std::string_view name, float& value, const FieldRange& range) override;
    void VisitInRange(std::string_view name, double& value, const FieldRange& range) override;
    void VisitInRange(std::string_view name, Vector2& value, const FieldRange& range) override;
    void VisitInRange(std::string_view name, Vector3& value, const FieldRange& range) override;
    void VisitInRange(std::string_view name, Vector4& value, const FieldRange& range) override;

private:
    // The JSON of a field, or null when the file leaves it at its default.
    const nlohmann::json* Find(std::string_view name);
    template <class F> void WithField(std::string_view name, F&& read);
    void ReadMask(std::string_view name, std::uint32_t& value, const FieldRange* range);

    const nlohmann::json& m_Source;
    LoadContext& m_Context;
    bool m_SingleValue;
    std::set<std::string, std::less<>> m_Used;
};

// Reads a reference written as null, {"ref": "id[/Component]"}, {"asset": "data/..."}
// or {"prefab": "prefabs/...", "component": "Name"}. In-file references are resolved
// later, through the context.
void ReadReference(const nlohmann::json& j, IRefField& field, LoadContext& context);

// What is wrong with a number outside its range: "must be between 0 and 1, found 2".
std::string RangeProblem(double value, const FieldRange& range);

} // namespace hf
