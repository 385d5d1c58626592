#pragma once
// The real station with its store, for the shoppers: the first shelf stocked
// by hand as delivery boxes would stock it, and the checkout and the payment
// terminal stood in for where the station has none yet (the test then plays
// their part: it marks goods scanned, takes the payment and ends the sale).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frame/pref_keys.h"
#include "platform/prefs.h"
#include "store/CashCollector.h"
#include "store/CashObject.h"
#include "store/Counter.h"
#include "store/Customer.h"
#include "store/CustomerHandler.h"
#include "store/GameStateSaver.h"
#include "store/ProductContainer.h"
#include "store/StockHandler.h"
#include "store/store_catalogue.h"
#include "support/station_test.h"

namespace rs::testing {

// Runs its call when it starts: made after a shopper, in the frame the shopper
// starts, after the shopper's start and before its first update.
class AtStart final : public Behaviour {
  public:
    std::function<void()> call;

    void Start() override { call(); }
};

class ShopperStation : public StationTest {
  protected:
    // A night of real time at most for any one walk of a test.
    static constexpr double kWalkLimit = 90;

    void SetUp() override {
        Prefs::SetInt(Keys::FirstAnimation, 1);
        start();
        StandInForTheCheckout();
    }

    CustomerHandler& handler() { return *CustomerHandler::instance; }
    StockHandler& stock() { return *StockHandler::instance; }
    ProductContainer& shelf() { return *GameStateSaver::instance->Containers.at(0); }
    ProductDisplay& slot(size_t index) { return *shelf().productDisplays.at(index); }

    // The catalogue's goods for shelves, taken in turn.
    static const Product& ShelfGood(size_t index) {
        std::vector<const Product*> goods;
        for (const auto& licence : GameCatalogue().licenses) {
            for (const auto& good : licence.products.products) {
                if (good->requriedContainerType == ContainerType::Shelf)
                    goods.push_back(good.get());
            }
        }
        return *goods.at(index % goods.size());
    }

    // As a delivery box does it: the slot takes the good, units arrive one by
    // one, and the stock list learns of the slot.
    void Shelve(ProductDisplay& into, const Product& good, int units) {
        into.product = &good;
        into.Load();
        for (int i = 0; i < units; ++i)
            into.Add();
        stock().AddProduct(into);
    }
    // The first `slots` shelf slots, each with `units` units of its own good.
    void Stock(int slots, int units = 6) {
        for (int i = 0; i < slots; ++i)
            Shelve(slot(static_cast<size_t>(i)), ShelfGood(static_cast<size_t>(i)), units);
    }
    // Stock comes back in the frame the shoppers made so far start, after
    // they counted the stocked slots and before they walk.
    void StockAsTheyStart(int slots) {
        make("Restock").AddComponent<AtStart>().call = [this, slots] { Stock(slots); };
    }
    // Takes every unit off the shelf, as shoppers would.
    void SellOut() {
        for (const Ref<ProductDisplay>& held : shelf().productDisplays) {
            while (held->itemsAvailable > 0)
                held->Remove();
        }
    }

    // The checkout's place where the paying shopper stands.
    Transform& counterPoint() { return *Counter::instance->customerPoint; }
    Vec3 place(size_t index) { return handler().wightingLine.at(index)->position(); }

    // The counter scanning every good the shopper put on it.
    static void ScanAll(Customer& shopper) {
        for (Cart& entry : shopper.products)
            entry.scaned = true;
    }
    // The payment the shopper holds out, or nullptr.
    static CashObject* Payment(const Customer& shopper) {
        return shopper.gameObject().GetComponentInChildren<CashObject>();
    }
    // The player takes the payment and the terminal completes the sale.
    static void TakePaymentAndSell(Customer& shopper) {
        shopper.interacted = true;
        shopper.Purchased = true;
    }

    static float Ground(const Vec3& a, const Vec3& b) {
        return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z));
    }

  private:
    void StandInForTheCheckout() {
        Engine::BuildScope build;
        if (!Counter::instance) {
            GameObject& counter = make("Counter");
            counter.AddComponent<Counter>().customerPoint =
                object("Store").transform().Find("CustomerPoint");
        }
        if (!CashCollector::instance) {
            auto& terminal = make("CashCollector").AddComponent<CashCollector>();
            terminal.cashObjects.push_back([]() -> GameObject& {
                GameObject& card = GameObject::Create("Card");
                card.AddComponent<CashObject>().paymentType = PaymentType::Card;
                return card;
            });
        }
    }
};

}  // namespace rs::testing
