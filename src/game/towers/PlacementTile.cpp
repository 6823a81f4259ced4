/*
 * Shows a cell's state by giving its renderer the matching material.
 */
#include "game/towers/PlacementTile.h"

namespace hf {

void PlacementTile::Reflect(FieldVisitor& v) {
    v.Field("emptyMaterial", emptyMaterial);
    v.Field("filledMaterial", filledMaterial);
    v.Field("tileRenderer", tileRenderer);
}

void PlacementTile::SetState(PlacementTileState newState) {
    Material* material = nullptr;
    switch (newState) {
    case PlacementTileState::Empty:
        material = emptyMaterial.Get();
        break;
    case PlacementTileState::Filled:
        material = filledMaterial.Get();
        break;
    default:
        // An unknown state leaves the tile as it looks now, as does a missing material or renderer
        // below.
        return;
    }
    if (Renderer* renderer = tileRenderer.Get(); renderer && material)
        renderer->SetSharedMaterial(material);
}

} // namespace hf
