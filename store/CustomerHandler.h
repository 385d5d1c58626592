#pragma once
// The store's arrivals. While the store is open and something is stocked, a
// shopper comes every `timeBetweenSpawned` seconds, up to `totalCustomers`
// alive at once; a condition that fails starts the countdown again from the
// whole interval. It holds the markers shoppers walk between and the lists of
// live and queued shoppers, which the shoppers keep up themselves. The
// open/closed sign calls ToggleShop; the store opens with every start.

#include <vector>

#include "platform/engine.h"
#include "store/Customer.h"

namespace rs {

class CustomerHandler : public Behaviour {
  public:
    static inline Ref<CustomerHandler> instance;

    // The shopper; the object it makes carries a Customer.
    Template customerTemplate;
    std::vector<Ref<Customer>> customers;
    // At most one shopper per queue place: no more than `wightingLine` holds.
    int totalCustomers = 0;
    int timeBetweenSpawned = 5;
    std::vector<Ref<Transform>> spawnPoints;  // kept for the layout; no logic reads it
    Ref<Transform> containner;
    Ref<Transform> enterPoint;
    Ref<Transform> exitPoint;
    std::vector<Ref<Transform>> walkWayPoints;
    // The queue places, index 0 nearest the counter.
    std::vector<Ref<Transform>> wightingLine;
    std::vector<Ref<Customer>> line;
    bool shopActive = true;
    float timer = 0;
    Ref<GameObject> open;
    Ref<GameObject> close;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ToggleShop();
    // A shopper at one of the walkway points; the arrivals call it when one is due.
    Customer* Spawn();

  private:
    bool SomethingStocked() const;
    void ShowSign();

    int made_ = 0;
};

}  // namespace rs
