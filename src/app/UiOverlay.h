#pragma once

namespace hf {

class RenderSystem;
class UiSystem;

// Draws the game's UI canvases in the renderer's UI frame, with its large fonts.
void ConnectUiToRenderer(UiSystem& ui, RenderSystem& render);

} // namespace hf
