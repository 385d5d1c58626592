#pragma once
// The store's furniture placement: its manager and the preview of the piece
// being placed.

namespace rs::station {

// Puts the PlacmentManager and the PreviewSystem (with its translucent
// preview material) on their objects under "StoreManagers". Needs the store.
void BuildStorePlacement();

}  // namespace rs::station
