/*
 * Draws an ImGui widget for each field that is reported to it and edits the value in place. The
 * overload for the field's type picks the widget; lists and records open a tree node and send
 * their contents back through the same visitor, so they can nest. Text, rotations, references and
 * event lists are only displayed. Label supplies the captions and ids out of one shared buffer.
 */
#include "engine/render/FieldPanelVisitor.h"

#include "engine/core/EventList.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <glm/gtc/type_ptr.hpp>
#include <imgui.h>

namespace hf {

// ImGui hides what follows "##" but counts it in the id, so two fields called "speed" stay apart
// as "speed##4" and "speed##9". The result points into m_Label and holds only until the next call.
const char* FieldPanelVisitor::Label(std::string_view name) {
    // The precision in "%.*s" bounds the read, since a string_view need not end in a null
    // character.
    std::snprintf(m_Label, sizeof m_Label, "%.*s##%d", static_cast<int>(name.size()), name.data(),
                  m_Counter++);
    return m_Label;
}

void FieldPanelVisitor::Visit(std::string_view name, bool& value) {
    ImGui::Checkbox(Label(name), &value);
}
void FieldPanelVisitor::Visit(std::string_view name, std::int32_t& value) {
    ImGui::DragInt(Label(name), &value);
}
void FieldPanelVisitor::Visit(std::string_view name, std::uint32_t& value) {
    // DragInt edits a signed int, so unsigned values go through DragScalar with their type named.
    ImGui::DragScalar(Label(name), ImGuiDataType_U32, &value);
}
void FieldPanelVisitor::Visit(std::string_view name, float& value) {
    ImGui::DragFloat(Label(name), &value, 0.05f);
}
void FieldPanelVisitor::Visit(std::string_view name, double& value) {
    ImGui::DragScalar(Label(name), ImGuiDataType_Double, &value, 0.05f);
}
void FieldPanelVisitor::Visit(std::string_view name, std::string& value) {
    ImGui::LabelText(Label(name), "%s", value.c_str());
}
void FieldPanelVisitor::Visit(std::string_view name, Vector2& value) {
    ImGui::DragFloat2(Label(name), glm::value_ptr(value), 0.05f);
}
void FieldPanelVisitor::Visit(std::string_view name, Vector3& value) {
    ImGui::DragFloat3(Label(name), glm::value_ptr(value), 0.05f);
}
void FieldPanelVisitor::Visit(std::string_view name, Vector4& value) {
    ImGui::DragFloat4(Label(name), glm::value_ptr(value), 0.05f);
}
void FieldPanelVisitor::Visit(std::string_view name, Quaternion& value) {
    // Shown without editing: dragging a single component would leave a quaternion that is no
    // longer of unit length.
    ImGui::LabelText(Label(name), "(%.3f, %.3f, %.3f, %.3f)", value.x, value.y, value.z, value.w);
}
void FieldPanelVisitor::Visit(std::string_view name, Color& value) {
    // ColorEdit4 reads and writes four floats from this address, so Color must keep r, g, b and a
    // adjacent and in that order.
    ImGui::ColorEdit4(Label(name), &value.r);
}

void FieldPanelVisitor::Visit(std::string_view name, IEnumField& value) {
    const auto names = value.names();
    // Stays "?" when the value has no named entry. If several names share the value, the last one
    // is shown.
    const char* current = "?";
    for (const EnumName& n : names)
        if (n.value == value.Get())
            current = n.name;
    if (ImGui::BeginCombo(Label(name), current)) {
        for (const EnumName& n : names)
            if (ImGui::Selectable(n.name, n.value == value.Get()))
                value.Set(n.value);
        ImGui::EndCombo();
    }
}

void FieldPanelVisitor::Visit(std::string_view name, IRefField& value) {
    const Object* target = value.target();
    // ToString is called within the argument list so that a temporary string lives until LabelText
    // has returned.
    ImGui::LabelText(Label(name), "%s", target ? target->ToString().c_str() : "None");
}

void FieldPanelVisitor::Visit(std::string_view name, IListField& value) {
    // The element count is part of the shown text but not of the id, so a list does not fold up
    // merely because it grew. Elements are visited only while the node is open.
    if (ImGui::TreeNode(Label(name), "%.*s [%zu]", static_cast<int>(name.size()), name.data(),
                        value.size())) {
        for (size_t i = 0; i < value.size(); ++i)
            value.VisitElement(i, *this);
        ImGui::TreePop();
    }
}

void FieldPanelVisitor::Visit(std::string_view name, IRecordField& value) {
    if (ImGui::TreeNode(Label(name), "%.*s", static_cast<int>(name.size()), name.data())) {
        // The record's fields come back to the Visit overloads here and are drawn indented until
        // TreePop.
        value.Reflect(*this);
        ImGui::TreePop();
    }
}

void FieldPanelVisitor::Visit(std::string_view name, EventListBase& value) {
    ImGui::LabelText(Label(name), "%zu wired calls", value.persistentCalls.size());
}

// Ranged numbers stay in their range while edited, as a loaded file would have them.
void FieldPanelVisitor::VisitInRange(std::string_view name, std::int32_t& value, const FieldRange& range) {
    // Converting a double outside the int32 range is undefined, so a wide range is clamped first:
    // a maximum of 1e12 becomes 2147483647.
    const auto bound = [](double v) {
        return static_cast<std::int32_t>(
            std::clamp(v, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
    };
    // Without AlwaysClamp the limits hold only while dragging, and a number typed in after
    // Ctrl+click could leave the range.
    ImGui::DragInt(Label(name), &value, 1.0f, bound(range.min), bound(range.max), "%d",
                   ImGuiSliderFlags_AlwaysClamp);
}
void FieldPanelVisitor::VisitInRange(std::string_view name, float& value, const FieldRange& range) {
    DragFloats(name, &value, 1, range);
}
void FieldPanelVisitor::VisitInRange(std::string_view name, double& value, const FieldRange& range) {
    // The bounds are passed by address and read as doubles, the type they already have, so this
    // overload needs no converted copies.
    ImGui::DragScalar(Label(name), ImGuiDataType_Double, &value, 0.05f, &range.min, &range.max, nullptr,
                      ImGuiSliderFlags_AlwaysClamp);
}
void FieldPanelVisitor::VisitInRange(std::string_view name, Vector2& value, const FieldRange& range) {
    DragFloats(name, glm::value_ptr(value), 2, range);
}
void FieldPanelVisitor::VisitInRange(std::string_view name, Vector3& value, const FieldRange& range) {
    DragFloats(name, glm::value_ptr(value), 3, range);
}
void FieldPanelVisitor::VisitInRange(std::string_view name, Vector4& value, const FieldRange& range) {
    DragFloats(name, glm::value_ptr(value), 4, range);
}

// Serves one to four floats, with the same bounds applied to each. DragScalarN reads the bounds
// through untyped pointers as the type it is given, so the range is first narrowed into float
// copies; the address of a double would be misread.
void FieldPanelVisitor::DragFloats(std::string_view name, float* values, int count, const FieldRange& range) {
    const float min = static_cast<float>(range.min);
    const float max = static_cast<float>(range.max);
    ImGui::DragScalarN(Label(name), ImGuiDataType_Float, values, count, 0.05f, &min, &max, nullptr,
                       ImGuiSliderFlags_AlwaysClamp);
}

} // namespace hf
