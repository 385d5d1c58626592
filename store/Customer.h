#pragma once
// One shopper in the store. It walks in, takes goods from the stocked shelf
// slots one at a time, queues at the checkout, puts its goods on the counter,
// holds out a card or cash until the player takes it, and walks out once the
// sale is complete. A state machine advances once a frame; a navigation agent
// walks it, and the pick-up and payment are timed routines. The pedestrian
// kind only walks to its waypoint.
//
// Other behaviours work through its fields: the counter marks cart entries
// scanned and the sale `Purchased`, the payment object sets `interacted`, and
// the terminal saves the shelf slots of the cart after payment.

#include <array>
#include <cstddef>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "store/Product.h"
#include "store/ProductDisplay.h"

namespace rs {

class Animator;
class CharacterSelecter;
class Counter;
class CustomerHandler;

// One good in a shopper's cart.
struct Cart {
    // The shelf slot the good is taken from.
    Ref<ProductDisplay> productDisplay;
    // The good, fixed when the entry is made.
    const Product* product = nullptr;
    bool pickedUp = false;
    // Set by the counter when the player scans the unit.
    bool scaned = false;
};

class Customer : public Behaviour {
  public:
    enum class AIState {
        isEntering = 0,
        isSearching = 1,
        isInLine = 2,
        isPurching = 3,
        isLeaving = 4,
    };
    enum class AiType {
        IsCustomer = 0,
        isPedestrian = 1,
    };

    float destinationReachedTreshold = 0.5f;
    // The cart, in the order the entries were made. Entries are never removed
    // while the shopper lives, so a pointer to one stays valid until then.
    std::vector<Cart> products;
    Ref<NavMeshAgent> agent;
    AIState state = AIState::isEntering;
    AiType aiType = AiType::IsCustomer;
    Ref<CharacterSelecter> animator;
    // Seconds of the pick-up clip; it times the pick-up routine.
    float pickUpAnimtionClip = 1.5f;
    bool paid = false;
    Vec3 target{0, 0, 0};
    bool Done = false;
    int point = 0;
    bool onCounter = false;
    int max = 0;
    int randomAmmount = 0;
    bool b = false;
    bool p = false;
    // Set by the payment object when the player takes it.
    bool interacted = false;
    // Set by the counter when the sale is complete.
    bool Purchased = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // What a shopper may hand over for a bill, one of them drawn at random.
    static std::array<float, 14> HandedOverAmounts(float bill);

  private:
    void SetTarget(const Vec3& point);
    bool TargetIsAt(const Vec3& point) const;
    bool CheckDestinationReached(const Vec3& point) const;
    void ChoseProducts();

    void Entering(CustomerHandler& handler);
    void Searching();
    void InLine(CustomerHandler& handler);
    void Purching(CustomerHandler& handler);
    void PutGoodsOnCounter();
    void Pay();
    void Leaving(CustomerHandler& handler);
    void Walk(const CustomerHandler& handler);

    Routine PickUp(size_t entry);
    Routine Payment();
    // The sum of the profit of every good in the cart.
    float Bill() const;
    void TurnToward(const Vec3& point);
    Animator* Body() const;
    Transform* Hand() const;
};

}  // namespace rs
