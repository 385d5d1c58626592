#pragma once
// The store's shoppers and what they meet at the door: the arrivals (the
// "CustomerHandler" under "StoreManagers", with the shopper template and the
// markers the store's area laid out), the open/closed sign's behaviour on
// "OpenSign" and the sliding doors' on "StoreDoor".

namespace rs::station {

// Call after the store is built.
void BuildStoreShoppers();

}  // namespace rs::station
