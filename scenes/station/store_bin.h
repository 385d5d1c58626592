#pragma once
// The store's bin for empty delivery boxes: the bin the store's area built
// ("StoreBin") gets the behaviour that swallows the boxes thrown into it.

namespace rs::station {

// Call after the store is built.
void WireStoreBin();

}  // namespace rs::station
