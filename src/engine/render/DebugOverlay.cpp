/*
 * Draws the debug window with ImGui from the engine's live state on each Draw call. Tree walks the
 * scene's transforms and passes a click on to the render system as the selection; Draw reads the
 * selection afterwards and hands it to Inspector. Inspector edits the object directly, the
 * transform through its setters and the component fields through Reflect with a FieldPanelVisitor.
 */
#include "engine/render/DebugOverlay.h"

#include "engine/core/Time.h"
#include "engine/render/FieldPanelVisitor.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

#include <imgui.h>

namespace hf {
namespace {

void Tree(RenderSystem& system, Transform& node) {
    SceneObject& object = node.sceneObject();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (node.childCount() == 0)
        flags |= ImGuiTreeNodeFlags_Leaf;
    if (system.selection() == &object)
        flags |= ImGuiTreeNodeFlags_Selected;
    if (!object.activeInHierarchy())
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.6f, 0.6f, 0.6f, 1.0f));
    // The object's address serves as the node's id, so objects with equal names open and close
    // separately. The name goes through "%s" so that a percent sign in it is not read as a format.
    const bool open = ImGui::TreeNodeEx(&object, flags, "%s", object.name().c_str());
    // Popped before the children are drawn, so that each node picks its own colour.
    if (!object.activeInHierarchy())
        ImGui::PopStyleColor();
    // Asks about the last item submitted, so it must come before the children add theirs.
    if (ImGui::IsItemClicked())
        system.Select(&object);
    if (open) {
        for (Transform* child : node.children())
            Tree(system, *child);
        ImGui::TreePop();
    }
}

void Inspector(SceneObject& object) {
    ImGui::Text("%s", object.name().c_str());
    // Edits a copy and writes it back only when the widget reports a change. DragFloat3 reaches y
    // and z through the address of x, so the three must lie side by side.
    Vector3 position = object.transform().localPosition();
    if (ImGui::DragFloat3("position", &position.x, 0.05f))
        object.transform().SetLocalPosition(position);
    Vector3 euler = object.transform().localEulerAngles();
    if (ImGui::DragFloat3("rotation", &euler.x, 0.5f))
        object.transform().SetLocalEulerAngles(euler);
    FieldPanelVisitor visitor;
    for (const auto& component : object.components()) {
        if (!component->IsAlive())
            continue;
        // Two components of the same type have the same header text; the address keeps their ids
        // apart.
        ImGui::PushID(component.get());
        if (ImGui::CollapsingHeader(TypeRegistry::Get().NameOf(*component).c_str(),
                                    ImGuiTreeNodeFlags_DefaultOpen))
            component->Reflect(visitor);
        ImGui::PopID();
    }
}

} // namespace

void DebugOverlay::Draw(RenderSystem& system) {
    const double frameMs = Time::Get().unscaledDeltaTime * 1000.0;
    // A running average in which a new frame weighs 5%: from 10 ms, a 30 ms frame gives 9.5 + 1.5
    // = 11 ms. Zero means no sample yet, so the first frame is taken whole.
    m_SmoothedMs = m_SmoothedMs == 0.0 ? frameMs : m_SmoothedMs * 0.95 + frameMs * 0.05;
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(380, 520), ImGuiCond_FirstUseEver);
    // Begin gives false when the window is collapsed, and End must be called even then. The
    // average above is updated first, so it keeps up while collapsed.
    if (!ImGui::Begin("Debug (F1)")) {
        ImGui::End();
        return;
    }
    const RenderStats& stats = system.stats();
    ImGui::Text("frame %.2f ms (%.0f fps), render %.2f ms", m_SmoothedMs,
                m_SmoothedMs > 0 ? 1000.0 / m_SmoothedMs : 0.0, stats.frameMs);
    Scene& scene = Engine::Get().scenes().activeScene();
    ImGui::Text("objects %zu, mesh renderers %zu, drawn %d", scene.objectCount(), system.meshRendererCount(),
                stats.meshesDrawn);
    ImGui::Text("particle systems %zu (%d particles), trails %zu", system.particleSystemCount(),
                stats.particles, system.trailCount());
    ImGui::Text("draw calls %d", stats.drawCalls);
    if (ImGui::CollapsingHeader("Scene", ImGuiTreeNodeFlags_DefaultOpen)) {
        ImGui::BeginChild("tree", ImVec2(0, 160), true);
        for (SceneObject* root : scene.rootObjects())
            Tree(system, root->transform());
        ImGui::EndChild();
    }
    if (SceneObject* selected = system.selection();
        selected && ImGui::CollapsingHeader("Inspector", ImGuiTreeNodeFlags_DefaultOpen))
        Inspector(*selected);
    ImGui::End();
}

} // namespace hf
