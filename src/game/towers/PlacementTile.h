#pragma once

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace hf {

enum class PlacementTileState { Filled = 0, Empty = 1 };

// The look of one cell of a placement area: one material while free, another while taken.
class PlacementTile : public Component {
public:
    Ref<Material> emptyMaterial;
    Ref<Material> filledMaterial;
    Ref<Renderer> tileRenderer;

    // Shows the state's material when both it and the renderer are present.
    void SetState(PlacementTileState newState);

    void Reflect(FieldVisitor& v) override;
};

} // namespace hf
