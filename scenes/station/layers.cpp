/*
 * Registers the game's own layers by name, so that a lookup such as
 * LayerMask::GetMask({"Interactable"}) can find them.
 */
#include "scenes/station/layers.h"

#include "platform/physics/layers.h"

namespace rs::station {

void DefineStationLayers() {
    Layers::Define(kInteractableLayer, "Interactable");
    Layers::Define(kPlayerLayer, "Player");
    Layers::Define(kCarLayer, "Car");
    Layers::Define(kGroundLayer, "Ground");
    Layers::Define(kMinimapLayer, "Minimap");
}

}  // namespace rs::station
