/*
 * Keeps the store supplied with shoppers by a countdown. Start caps the number alive and arms the
 * timer, Update drops the shoppers that are gone and then counts down, and Spawn adds each new
 * shopper to the list that Update measures on later frames. ToggleShop flips the flag Update
 * tests, and the sign faces follow that flag.
 */
#include "store/CustomerHandler.h"

#include <algorithm>
#include <string>

#include "frame/game_stats.h"
#include "frame/instance_rules.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/time.h"
#include "store/StockHandler.h"

namespace rs {

void CustomerHandler::Awake() {
    RegisterOverwrite(instance, *this);
}

void CustomerHandler::Start() {
    // Every live shopper must find a queue place, or the one left over would
    // walk up to a place that is not there.
    const int places = static_cast<int>(wightingLine.size());
    if (totalCustomers > places) {
        Log::Error("CustomerHandler: totalCustomers is " + std::to_string(totalCustomers) +
                   " but the queue has only " + std::to_string(places) +
                   " places (wightingLine); at most " + std::to_string(places) +
                   " shoppers come at once");
        totalCustomers = places;
    }
    shopActive = true;
    timer = static_cast<float>(timeBetweenSpawned);
    ShowSign();
}

void CustomerHandler::Update() {
    // The dead references go before the count is taken, so a destroyed shopper frees its place in
    // the same frame.
    std::erase_if(customers, [](const Ref<Customer>& customer) { return !customer; });
    const bool room = static_cast<int>(customers.size()) < totalCustomers;
    if (SomethingStocked() && shopActive && room) {
        // The frame that brings the timer to zero or below spawns nothing; the next one does. The
        // overshoot is dropped, because the timer restarts from the whole interval.
        if (timer > 0) {
            timer -= Time::deltaTime();
        } else {
            timer = static_cast<float>(timeBetweenSpawned);
            Spawn();
        }
    } else {
        timer = static_cast<float>(timeBetweenSpawned);
    }
}

void CustomerHandler::ToggleShop() {
    shopActive = !shopActive;
    ShowSign();
}

Customer* CustomerHandler::Spawn() {
    // The walkway must have at least one point here, because the draw below indexes the list.
    if (!customerTemplate || walkWayPoints.empty()) {
        Log::Error("CustomerHandler: no shopper template or no walkway points; no shopper comes");
        return nullptr;
    }
    const Ref<Transform>& at = walkWayPoints[static_cast<size_t>(
        Random::Range(0, static_cast<int>(walkWayPoints.size())))];
    const Vec3 position = at ? at->position() : Vec3(0);
    GameObject& made = Instantiate(customerTemplate, position, Quat(1, 0, 0, 0), containner.get());
    // Copies share the template's name and a number, so each can be told apart.
    made.setName(made.name() + std::to_string(++made_));
    Customer* customer = made.GetComponent<Customer>();
    if (!customer) {
        Log::Error("CustomerHandler: the shopper template makes no Customer");
        // Without this the object would stay in the scene uncounted, as only objects with a
        // Customer enter the list.
        Destroy(made);
        return nullptr;
    }
    customers.emplace_back(customer);
    GameStats::Count(GameStats::ShoppersArrived);
    return customer;
}

bool CustomerHandler::SomethingStocked() const {
    const StockHandler* stock = StockHandler::instance.get();
    return stock && !stock->availableProducts.empty();
}

void CustomerHandler::ShowSign() {
    if (GameObject* face = open.get())
        face->SetActive(shopActive);
    if (GameObject* face = close.get())
        face->SetActive(!shopActive);
}

}  // namespace rs
