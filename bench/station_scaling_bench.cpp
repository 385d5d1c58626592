// What one headless frame of the busy station costs as cars, walk-in customers or store
// shoppers are added: 0, 10, 20 and 40 of one kind on top of what the station brings itself.
// The cost of one is (frame(n) - frame(0)) / alive, where `alive` is how many of them were still
// in the scene on average while the frames were timed (a car whose driver's patience ran out
// drives off). The busy station: task chain done, station on, the car wash and the four vending
// machines bought, fuel and stock full.

#include <benchmark/benchmark.h>

#include <memory>

#include "forecourt/CarManager_Gas.h"
#include "forecourt/CarSpawnHandler_Gas.h"
#include "forecourt/CustomerHandler_Gas.h"
#include "forecourt/CustomerSpawnHandler_Gas.h"
#include "frame/pref_keys.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "scenes/scenes.h"
#include "store/Customer.h"
#include "store/CustomerHandler.h"
#include "store/GameStateSaver.h"
#include "store/ProductContainer.h"
#include "store/StockHandler.h"
#include "store/store_catalogue.h"

namespace rs {
namespace {

enum Kind { kCars, kWalkIns, kShoppers };

void SetBusyStation() {
    for (const char* key :
         {Keys::FirstAnimation, Keys::BasketOrder, Keys::FirstTask, Keys::BarCodeOrder,
          Keys::SecondTask, Keys::ThirdTask, Keys::AllTask, Keys::Handle, Keys::WaterModeUnlock}) {
        Prefs::SetInt(key, 1);
    }
    for (int machine = 0; machine < 4; ++machine)
        Prefs::SetInt(KeyWithIndex(Keys::VendingMachineUnlockPrefix, machine), 1);
    Prefs::SetInt(Keys::Petrol, 100);
    Prefs::SetInt(Keys::ShopStock, 10);
}

// Every slot of the store's first shelf full of its first good, so shoppers find something.
void StockTheShelf() {
    const Product* good = GameCatalogue().licenses.at(0).products.products.at(0).get();
    for (const Ref<ProductDisplay>& slot :
         GameStateSaver::instance->Containers.at(0)->productDisplays) {
        slot->product = good;
        slot->Load();
        for (int unit = 0; unit < 6; ++unit)
            slot->Add();
        StockHandler::instance->AddProduct(*slot);
    }
}

// Brings one more of the kind into the scene the way its spawner does.
void AddOne(Kind kind) {
    switch (kind) {
        case kCars:
            CarSpawnHandler_Gas::instance->CreateCar(CarSpawnHandler_Gas::instance->Cars);
            break;
        case kWalkIns:
            CustomerSpawnHandler_Gas::instance->CreateCustomer();
            break;
        case kShoppers:
            CustomerHandler::instance->Spawn();
            break;
    }
}

double Alive(Kind kind) {
    switch (kind) {
        case kCars:
            return static_cast<double>(FindObjectsOfType<CarManager_Gas>().size());
        case kWalkIns:
            return static_cast<double>(FindObjectsOfType<CustomerHandler_Gas>().size());
        case kShoppers:
            return static_cast<double>(FindObjectsOfType<Customer>().size());
    }
    return 0;
}

// Seconds of game time between two additions, so they spread along their way in.
constexpr double kSpacing[] = {2.0, 1.0, 1.0};

void BM_BusyStationFrame(benchmark::State& state) {
    const auto kind = static_cast<Kind>(state.range(0));
    const int added = static_cast<int>(state.range(1));
    Log::SetConsoleEnabled(false);
    EngineOptions options;
    options.fixedFrameTime = true;
    Engine engine(options);
    RegisterScenes(engine.scenes());
    SetBusyStation();
    engine.scenes().LoadScene("GasStation");
    engine.RunFrames(1);
    StockTheShelf();
    engine.RunFor(5);
    for (int i = 0; i < added; ++i) {
        AddOne(kind);
        engine.RunFor(kSpacing[kind]);
    }
    const double aliveBefore = Alive(kind);
    for (auto _ : state)
        engine.Frame();
    state.counters["alive"] = (aliveBefore + Alive(kind)) / 2;
    state.SetLabel(kind == kCars ? "cars" : kind == kWalkIns ? "walk-ins" : "shoppers");
}
// Ten game seconds of frames, so what was added is still there while they are timed.
BENCHMARK(BM_BusyStationFrame)
    ->ArgsProduct({{kCars, kWalkIns, kShoppers}, {0, 10, 20, 40}})
    ->ArgNames({"kind", "added"})
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rs

BENCHMARK_MAIN();
