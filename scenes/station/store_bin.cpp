/*
 * Finds the bin already built under the name "StoreBin" and gives it a green outline and the Trash
 * behaviour.
 */
#include "scenes/station/store_bin.h"

#include "forecourt/Trash.h"
#include "platform/engine.h"
#include "scenes/station/builder_kit.h"

namespace rs::station {

void WireStoreBin() {
    Engine::BuildScope build;
    GameObject& bin = Named("StoreBin");
    auto& glow = bin.AddComponent<Outline>();
    glow.color = Color::FromBytes(120, 220, 120);
    bin.AddComponent<Trash>();
}

}  // namespace rs::station
