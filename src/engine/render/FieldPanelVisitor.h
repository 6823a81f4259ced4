/*
 * One overload for each kind of field takes the value by mutable reference, so an edit can go
 * straight into the owner's field with no separate apply step. The overloads that also take a
 * FieldRange receive the limits together with the value. The private label buffer and counter
 * belong to the visitor and not to a field, so they carry over from one visit to the next.
 */
#pragma once

#include "engine/core/Reflection.h"

namespace hf {

// Shows reflected fields as editable UI widgets; used by the debug overlay's inspector.
class FieldPanelVisitor final : public FieldVisitor {
public:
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
    // Enums, references, lists and records arrive through interfaces, so the panel needs no
    // knowledge of the concrete type behind them.
    void Visit(std::string_view name, IEnumField& value) override;
    void Visit(std::string_view name, IRefField& value) override;
    void Visit(std::string_view name, IListField& value) override;
    void Visit(std::string_view name, IRecordField& value) override;
    void Visit(std::string_view name, EventListBase& value) override;

    void VisitInRange(std::string_view name, std::int32_t& value, const FieldRange& range) override;
    void VisitInRange(std::string_view name, float& value, const FieldRange& range) override;
    void VisitInRange(std::string_view name, double& value, const FieldRange& range) override;
    void VisitInRange(std::string_view name, Vector2& value, const FieldRange& range) override;
    void VisitInRange(std::string_view name, Vector3& value, const FieldRange& range) override;
    void VisitInRange(std::string_view name, Vector4& value, const FieldRange& range) override;

private:
    // `values` must point to at least `count` floats in a row, such as 3 for the components of a
    // Vector3.
    void DragFloats(std::string_view name, float* values, int count, const FieldRange& range);
    // UI labels need a terminated string and a unique id within the component.
    const char* Label(std::string_view name);
    // Holds at most 127 characters and the terminator.
    char m_Label[128] = {};
    // Starts at 0 for each new visitor, so separate visitors count independently.
    int m_Counter = 0;
};

} // namespace hf
