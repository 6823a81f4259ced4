#include "app/UiOverlay.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"

#include <imgui.h>

namespace hf {

void ConnectUiToRenderer(UiSystem& ui, RenderSystem& render) {
    ui.painter().SetFonts(render.uiFont(false), render.uiFont(true));
    // The background list lies over the 3-D frame and under the debug overlay's windows.
    render.AddOverlayDrawer([&ui] { ui.Paint(*ImGui::GetBackgroundDrawList()); });
}

} // namespace hf
