// What a frame of the real station costs with the store busy: as many
// shoppers as the queue has places, walking in through the doors, taking
// goods, queueing and paying to a cashier that needs longer for a sale than
// the shoppers take to come, with the shelves kept stocked. The
// same station with its store open but nothing on the shelves (no shoppers)
// is the baseline.

#include <benchmark/benchmark.h>

#include <memory>

#include "frame/pref_keys.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "scenes/scenes.h"
#include "store/CashCollector.h"
#include "store/CashObject.h"
#include "store/Counter.h"
#include "store/Customer.h"
#include "store/CustomerHandler.h"
#include "store/GameStateSaver.h"
#include "store/ProductContainer.h"
#include "store/StockHandler.h"
#include "store/store_catalogue.h"

namespace rs {
namespace {

constexpr int kUnitsPerSlot = 6;

// Plays the checkout and the terminal as a player would, a sale taking some
// seconds: scans the head shopper's goods, takes its payment and ends the
// sale; and refills every slot of the first shelf that a shopper emptied.
class BenchCashier final : public Behaviour {
  public:
    // Longer than the arrivals' interval, so the queue fills up.
    static constexpr float kSecondsPerSale = 8;
    const Product* good = nullptr;

    void Update() override {
        for (const Ref<ProductDisplay>& slot : Shelf().productDisplays) {
            if (slot->itemsAvailable > 0)
                continue;
            slot->product = good;
            slot->Load();
            for (int i = 0; i < kUnitsPerSlot; ++i)
                slot->Add();
            StockHandler::instance->AddProduct(*slot);
        }
        CustomerHandler& handler = *CustomerHandler::instance;
        if (handler.line.empty() || !handler.line[0])
            return;
        Customer& head = *handler.line[0];
        if (!head.onCounter) {
            serving_ = 0;
            return;
        }
        serving_ += Time::deltaTime();
        if (serving_ < kSecondsPerSale)
            return;
        for (Cart& entry : head.products)
            entry.scaned = true;
        if (head.gameObject().GetComponentInChildren<CashObject>()) {
            head.interacted = true;
            head.Purchased = true;
        }
    }

  private:
    float serving_ = 0;
    static ProductContainer& Shelf() { return *GameStateSaver::instance->Containers.at(0); }
};

std::unique_ptr<Engine> OpenStation(bool stocked) {
    Log::SetConsoleLevel(LogLevel::Warning);
    EngineOptions options;
    options.fixedFrameTime = true;
    auto engine = std::make_unique<Engine>(options);
    RegisterScenes(engine->scenes());
    Prefs::SetInt(Keys::FirstAnimation, 1);
    engine->scenes().LoadScene("GasStation");
    engine->RunFrames(1);
    {
        Engine::BuildScope build;
        if (!Counter::instance) {
            GameObject& counter = GameObject::Create("Counter");
            counter.AddComponent<Counter>().customerPoint =
                GameObject::Find("Store")->transform().Find("CustomerPoint");
        }
        if (!CashCollector::instance) {
            auto& terminal = GameObject::Create("CashCollector").AddComponent<CashCollector>();
            terminal.cashObjects.push_back([]() -> GameObject& {
                GameObject& card = GameObject::Create("Card");
                card.AddComponent<CashObject>();
                return card;
            });
        }
        if (stocked) {
            GameObject::Create("BenchCashier").AddComponent<BenchCashier>().good =
                GameCatalogue().licenses.at(0).products.products.at(0).get();
        }
    }
    // Long enough for every queue place to have had its shopper.
    engine->RunFor(40);
    return engine;
}

void RunStore(benchmark::State& state, bool stocked) {
    std::unique_ptr<Engine> engine = OpenStation(stocked);
    double shoppers = 0, queued = 0;
    for (auto _ : state) {
        engine->Frame();
        shoppers += static_cast<double>(CustomerHandler::instance->customers.size());
        queued += static_cast<double>(CustomerHandler::instance->line.size());
    }
    state.counters["shoppers"] = benchmark::Counter(shoppers, benchmark::Counter::kAvgIterations);
    state.counters["queued"] = benchmark::Counter(queued, benchmark::Counter::kAvgIterations);
}

void BM_StationFrameWithEmptyStore(benchmark::State& state) {
    RunStore(state, false);
}
BENCHMARK(BM_StationFrameWithEmptyStore)->Unit(benchmark::kMicrosecond);

void BM_StationFrameWithBusyStore(benchmark::State& state) {
    RunStore(state, true);
}
BENCHMARK(BM_StationFrameWithBusyStore)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rs

BENCHMARK_MAIN();
