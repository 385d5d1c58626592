#pragma once
// The busy station the speed figures are taken on, as `--set` entries: the
// task chain done, the station on, the car wash and the four vending machines
// bought, fuel and stock full (the README's "The simulator's speed").

namespace rs::bench {

inline constexpr const char* kBusyStation[] = {"FirstAnimation=1",
                                               "BasketOrder=1",
                                               "FirstTask=1",
                                               "BarCodeOrder=1",
                                               "SecondTask=1",
                                               "thirdTask=1",
                                               "AllTask=1",
                                               "Handle=1",
                                               "petrol=100",
                                               "shopstock=10",
                                               "WaterModeUnlock=1",
                                               "VendingMachineUnlock0=1",
                                               "VendingMachineUnlock1=1",
                                               "VendingMachineUnlock2=1",
                                               "VendingMachineUnlock3=1"};

}  // namespace rs::bench
