#include "app/UiOverlay.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"

#include <imgui.h>

namespace hf {

void ConnectUiToRenderer(UiSystem& ui, RenderSystem& render) {
    ui.painter().SetFonts(render.uiFont(false), render.uiFont(true));
    ui.painter().SetTextureResolver([&render](const Sprite& sprite) {
        return reinterpret_cast<ImTextureID>(render.UiTexture(sprite.texture));
    });
    // The background list lies over the 3-D frame and under the debug overlay's windows.
    render.AddOverlayDrawer([&ui] { ui.Paint(*ImGui::GetBackgroundDrawList()); });
}

} // namespace hf
