#pragma once
// Where each advertisement format stands in its load cycle.

namespace rs {

enum class AdLoadingStatus {
    NotLoaded = 0,    // nothing loaded, or the loaded ad has been shown
    Loading = 1,      // a request is out; more requests are ignored
    Loaded = 2,       // an ad is ready
    NoInventory = 3,  // the last load failed
};

}  // namespace rs
