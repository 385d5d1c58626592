/*
 * Drives one walker of the scene frame by frame. A pedestrian only heads for its waypoint; a
 * shopper runs a state machine that enters, searches, queues, pays and leaves, with one state
 * handled per Update. PickUp and Payment are routines that run beside it over several frames, and
 * the flags `b` and `p` keep them from being started twice. The cart links the stages: searching
 * fills it, the counter marks its entries scanned and the payment sums it. CustomerHandler's
 * shopper and queue lists are shared, so a shopper that goes must be taken out of them.
 */
#include "store/Customer.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "frame/game_stats.h"
#include "frame/lost_customers.h"
#include "platform/animation/animator.h"
#include "platform/log.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "store/CashCollector.h"
#include "store/CashObject.h"
#include "store/CharacterSelecter.h"
#include "store/Counter.h"
#include "store/CustomerHandler.h"
#include "store/OrderHandler.h"
#include "store/ProductContainer.h"
#include "store/StockHandler.h"

namespace rs {
namespace {

// A shopper counts no more stocked slots than this when it decides how much to buy.
constexpr int kMostSlotsCounted = 7;
// The pose at the counter, facing the player behind it.
constexpr float kPayingYaw = 103.11418f;
constexpr float kPayingTurnSeconds = 1;
constexpr float kTurnToShelfRate = 5;
constexpr float kPickUpReach = 0.4f;
constexpr double kLeftStoreLifetime = 5;

// The stocked slots still in the scene, in the list's order.
std::vector<ProductDisplay*> StockedSlots() {
    std::vector<ProductDisplay*> slots;
    if (const StockHandler* stock = StockHandler::instance.get()) {
        for (const Ref<ProductDisplay>& slot : stock->availableProducts) {
            if (ProductDisplay* live = slot.get())
                slots.push_back(live);
        }
    }
    return slots;
}

// A fault of the scene, said once a run rather than every frame.
void SceneFault(uint64_t& saidInRun, const std::string& message) {
    // Each call site keeps its own marker, so different faults are each logged, and a new session
    // number lets a fault be logged again.
    const uint64_t run = Engine::Current().session();
    if (saidInRun == run)
        return;
    saidInRun = run;
    Log::Error(message);
}

void Forget(std::vector<Ref<Customer>>& list, const Customer& customer) {
    // Emptied references go as well. Forgetting a customer that isn't listed changes nothing, so
    // calls may repeat.
    std::erase_if(list, [&](const Ref<Customer>& entry) { return !entry || entry == &customer; });
}

}  // namespace

// What a shopper may hand over for a bill of `s`: the bill or its double, either exact or with a
// round sum on top. For 20 that is 120, 95, 70, 45, 30, 25 or 20, then 140, 115, 90, 65, 50, 45 or
// 40, so the bill is always covered.
std::array<float, 14> Customer::HandedOverAmounts(float s) {
    return {s + 100,     s + 75,     s + 50,     s + 25,     s + 10,     s + 5,     s,
            2 * s + 100, 2 * s + 75, 2 * s + 50, 2 * s + 25, 2 * s + 10, 2 * s + 5, 2 * s};
}

void Customer::Start() {
    agent = GetComponent<NavMeshAgent>();
    max = std::min(static_cast<int>(StockedSlots().size()), kMostSlotsCounted);
    // The upper end is left out of the draw: nine stocked slots are counted as 7 and give 1 to 6
    // goods. Zero means the shopper will choose nothing.
    randomAmmount = max == 0 ? 0 : Random::Range(1, max);
    p = false;
}

void Customer::Update() {
    if (Animator* body = Body()) {
        const NavMeshAgent* walker = agent.get();
        const bool walking =
            walker && glm::dot(walker->velocity(), walker->velocity()) > 0 && !walker->isStopped;
        body->SetBool("walkin", walking);
    }
    CustomerHandler* handler = CustomerHandler::instance.get();
    if (!handler) {
        static uint64_t said = 0;
        SceneFault(said, "Customer: the store has no CustomerHandler; shoppers stand still");
        return;
    }
    // Pedestrians stop here and never reach the shopping states.
    if (aiType == AiType::isPedestrian) {
        Walk(*handler);
        return;
    }
    // The walk animation above still runs while a finished shopper heads out, but no state does,
    // so its departure is counted once.
    if (Done)
        return;
    switch (state) {
        case AIState::isEntering:
            Entering(*handler);
            break;
        case AIState::isSearching:
            Searching();
            break;
        case AIState::isInLine:
            InLine(*handler);
            break;
        case AIState::isPurching:
            Purching(*handler);
            break;
        case AIState::isLeaving:
            Leaving(*handler);
            break;
    }
}

// Also covers a shopper destroyed in the middle of its visit, whose queue place would otherwise
// hold up those behind it.
void Customer::OnDestroy() {
    if (CustomerHandler* handler = CustomerHandler::instance.get()) {
        Forget(handler->customers, *this);
        Forget(handler->line, *this);
    }
}

void Customer::Walk(const CustomerHandler& handler) {
    // An index outside the waypoint list leaves the walker on its last course.
    if (point < 0 || point >= static_cast<int>(handler.walkWayPoints.size()))
        return;
    if (const Transform* waypoint = handler.walkWayPoints[static_cast<size_t>(point)].get()) {
        if (!TargetIsAt(waypoint->position()))
            SetTarget(waypoint->position());
    }
}

// Remembers the target as well as passing it to the agent, so that callers can ask TargetIsAt and
// request a path only when the goal changes. The parameter hides the waypoint index of the same
// name.
void Customer::SetTarget(const Vec3& point) {
    target = point;
    if (NavMeshAgent* walker = agent.get())
        walker->SetDestination(point);
}

bool Customer::TargetIsAt(const Vec3& point) const {
    const Vec3 apart = target - point;
    // The squared distance is compared, so points less than 0.00001 units apart count as the same
    // target.
    return glm::dot(apart, apart) < 1e-10f;
}

bool Customer::CheckDestinationReached(const Vec3& point) const {
    // The agent stands as tall as the walkers the navigation mesh is made for.
    const float height = Engine::Current().System<NavigationSystem>().settings.agentHeight;
    // Half the agent's height is taken off the distance before the comparison. With a height of 2
    // and a threshold of 0.5, the shopper has arrived once it is closer than 1.5 units.
    return glm::distance(transform().position(), point) - height * 0.5f <
           destinationReachedTreshold;
}

// --- Walking in and choosing ------------------------------------------------

void Customer::Entering(CustomerHandler& handler) {
    const Transform* entrance = handler.enterPoint.get();
    if (!entrance) {
        static uint64_t said = 0;
        SceneFault(said, "Customer: the CustomerHandler has no enterPoint; shoppers stay outside");
        return;
    }
    const Vec3 at = entrance->position();
    // The first frame only sets the course; arrival is tested from the next frame on.
    if (!TargetIsAt(at)) {
        SetTarget(at);
    } else if (CheckDestinationReached(at)) {
        ChoseProducts();
        state = AIState::isSearching;
    }
    // Checked on each frame of the way in, not just at the door, so a shopper gives up as soon as
    // the last stocked slot is gone. It is destroyed at once, without the walk to the exit that
    // Leaving gives.
    if (StockedSlots().empty()) {
        GameStats::Count(GameStats::ShoppersLeftUnpaid);
        CustomerLost(LostCustomer::Shopper, LossCause::NothingOnShelves,
                     std::string("Shopper left: ") + LossCause::NothingOnShelves);
        Done = true;
        Forget(handler.customers, *this);
        Destroy(gameObject());
    }
}

// Adds at most one entry per call: the first on arrival, the others from PickUp as each good is
// taken, until the cart holds `randomAmmount`. Slots are read afresh, so four stocked slots give
// an index from 0 to 2, and the same slot can be drawn again. If the shelves have run dry, the
// shopper leaves with what it has, unpaid.
void Customer::ChoseProducts() {
    if (static_cast<int>(products.size()) >= randomAmmount)
        return;
    const std::vector<ProductDisplay*> slots = StockedSlots();
    if (slots.empty()) {
        state = AIState::isLeaving;
        return;
    }
    // The last slot of the list is left out while two or more are stocked.
    const int index = Random::Range(0, static_cast<int>(slots.size()) - 1);
    ProductDisplay& slot = *slots[static_cast<size_t>(index)];
    // The whole cart is room made at once, so the entries never move.
    products.reserve(static_cast<size_t>(randomAmmount));
    products.push_back(Cart{&slot, slot.product, false, false});
}

void Customer::Searching() {
    // An entry counts as picked up only when its PickUp routine ends, so this finds the same entry
    // for as long as the routine runs.
    const auto next = std::find_if(products.begin(), products.end(),
                                   [](const Cart& entry) { return !entry.pickedUp; });
    if (next == products.end()) {
        // With nothing to buy there is no sale that could ever let the shopper
        // go again; it would stand at the head of the queue for good.
        state = products.empty() ? AIState::isLeaving : AIState::isInLine;
        return;
    }
    const ProductDisplay* slot = next->productDisplay.get();
    const ProductContainer* furniture = slot ? slot->productContainer.get() : nullptr;
    const Transform* stand = furniture ? furniture->CustomerPoint.get() : nullptr;
    if (!stand) {
        // The furniture went away before the shopper got there: it takes the
        // good on its way, as from an emptied slot.
        if (!b)
            next->pickedUp = true;
        return;
    }
    const Vec3 at = stand->position();
    // Arrival leads to a turn on every frame, also while the good is being picked up, but to one
    // routine only: `b` stays set until PickUp clears it.
    if (!TargetIsAt(at)) {
        SetTarget(at);
    } else if (CheckDestinationReached(at)) {
        TurnToward(slot->transform().position());
        if (!b) {
            b = true;
            StartRoutine(PickUp(static_cast<size_t>(next - products.begin())));
        }
    }
}

void Customer::TurnToward(const Vec3& point) {
    Vec3 toSlot = point - transform().position();
    // Height is dropped so that the shopper turns without leaning toward a high or low shelf.
    toSlot.y = 0;
    if (glm::dot(toSlot, toSlot) < 1e-12f)
        return;
    // A frame of 0.02 seconds blends in a tenth of the new direction; the clamp stops long frames
    // from turning past it.
    const float blend = std::clamp(kTurnToShelfRate * Time::deltaTime(), 0.0f, 1.0f);
    const Vec3 facing = glm::mix(transform().forward(), glm::normalize(toSlot), blend);
    // Blending two opposite directions halfway gives nearly zero, which has no direction to look
    // in; the turn then waits for the next frame.
    if (glm::dot(facing, facing) < 1e-12f)
        return;
    transform().setRotation(LookRotation(facing));
}

// Takes the cart entry at index `entry` in step with the animation. For a clip of 2 seconds the
// good appears in the hand and leaves the slot at 0.8 seconds, and the copy in the hand goes at 2.
Routine Customer::PickUp(size_t entry) {
    const float clip = pickUpAnimtionClip;
    if (Animator* body = Body()) {
        body->ResetTrigger("Pick up");
        body->SetTrigger("Pick up");
    }
    co_await Wait(kPickUpReach * clip);

    // Held by reference because the copy may be gone by the time the second wait ends.
    Ref<GameObject> held;
    const Cart& taken = products[entry];
    if (Transform* hand = Hand(); hand && taken.product && taken.product->Mesh) {
        GameObject& copy = Instantiate(taken.product->Mesh, hand);
        copy.transform().setLocalPosition({0, 0, 0});
        copy.transform().setLocalRotation(Quat(1, 0, 0, 0));
        held = &copy;
    }
    // The slot may have gone during the wait; the entry then still counts as picked up below.
    if (ProductDisplay* slot = taken.productDisplay.get())
        slot->Remove();
    // The next good is chosen before this entry is marked picked up. The other way round,
    // Searching could find nothing left to fetch and join the queue with a cart too small.
    ChoseProducts();
    co_await Wait((1 - kPickUpReach) * clip);

    products[entry].pickedUp = true;
    if (GameObject* copy = held.get())
        Destroy(*copy);
    b = false;
}

// --- The queue and the counter ----------------------------------------------

void Customer::InLine(CustomerHandler& handler) {
    // The position in this list is the queue place. When a shopper ahead is forgotten, the index
    // here drops by one, the spot below changes and the shopper walks up to it.
    std::vector<Ref<Customer>>& line = handler.line;
    std::erase_if(line, [](const Ref<Customer>& entry) { return !entry; });
    auto mine = std::find(line.begin(), line.end(), Ref<Customer>(this));
    if (mine == line.end()) {
        line.emplace_back(this);
        // Adding an entry may move the list's storage, so the iterator is taken anew.
        mine = line.end() - 1;
    }
    const size_t place = static_cast<size_t>(mine - line.begin());
    const Transform* spot =
        place < handler.wightingLine.size() ? handler.wightingLine[place].get() : nullptr;
    if (!spot) {
        static uint64_t said = 0;
        SceneFault(said, "Customer: queue place " + std::to_string(place) +
                             " is missing from the CustomerHandler's wightingLine; the shopper "
                             "waits where it stands");
        return;
    }
    const Vec3 at = spot->position();
    if (!TargetIsAt(at)) {
        // Only the head of the queue goes on, and it keeps its entry in the list until the sale is
        // done, so those behind stay in their places.
        SetTarget(at);
    } else if (place == 0 && CheckDestinationReached(at)) {
        Tweens::Rotate(transform(), {0, kPayingYaw, 0}, kPayingTurnSeconds);
        state = AIState::isPurching;
    }
}

void Customer::Purching(CustomerHandler& handler) {
    // An empty cart would pass this test at once, but Searching sends such a shopper out before it
    // can queue.
    const bool allScanned = std::all_of(products.begin(), products.end(),
                                        [](const Cart& entry) { return entry.scaned; });
    if (!allScanned) {
        PutGoodsOnCounter();
        return;
    }
    // Called on each frame until Counter::Buy sets Purchased; the payment itself is started once.
    Pay();
    if (Purchased) {
        // Giving up the place lets the next shopper move to the head.
        Forget(handler.line, *this);
        state = AIState::isLeaving;
    }
}

void Customer::PutGoodsOnCounter() {
    Counter* counter = Counter::instance.get();
    const Transform* point = counter ? counter->customerPoint.get() : nullptr;
    if (!point) {
        static uint64_t said = 0;
        SceneFault(said,
                   "Customer: the store has no Counter with a customerPoint; shoppers wait "
                   "at the head of the queue");
        return;
    }
    const Vec3 at = point->position();
    // The counter has its own standing point, apart from the first queue spot, so the shopper
    // walks once more before it puts anything down.
    if (!TargetIsAt(at)) {
        SetTarget(at);
    } else if (CheckDestinationReached(at) && !onCounter) {
        for (Cart& entry : products) {
            // Putting goods down adds no receipt card, so the test gives the same answer for each
            // entry of the loop. The entries are passed by reference, and the goods on the counter
            // mark them as scanned later.
            if (counter->purchaseCards.size() < products.size()) {
                counter->AddToCounter(entry, *this);
                if (OrderHandler* order = OrderHandler::instance.get())
                    order->UpdateDisplay();
            }
        }
        // Purching comes back here on every frame until all is scanned; without this flag the
        // goods would be put down again each time.
        onCounter = true;
    }
}

void Customer::Pay() {
    // Set before the routine starts and not cleared afterwards, so a shopper holds out a single
    // payment.
    if (!p) {
        p = true;
        StartRoutine(Payment());
    }
    if (paid)
        state = AIState::isLeaving;
}

// Sums the same field that Counter::AddToCart adds to its total, one unit per entry: goods at
// 2.50, 2.50 and 4 make 9.
float Customer::Bill() const {
    float bill = 0;
    for (const Cart& entry : products) {
        if (entry.product)
            bill += entry.product->profit;
    }
    return bill;
}

Routine Customer::Payment() {
    // The body holds out its hand from here until `interacted` is set at the end of the routine.
    if (Animator* body = Body())
        body->SetBool("Pass", true);
    const CashCollector* terminal = CashCollector::instance.get();
    Transform* hand = Hand();
    if (!terminal || terminal->cashObjects.empty()) {
        static uint64_t said = 0;
        SceneFault(said,
                   "Customer: the payment terminal has no cashObjects to pay with; shoppers "
                   "hold out nothing and cannot pay");
    } else if (hand) {
        const std::vector<Template>& kinds = terminal->cashObjects;
        const Template& kind =
            kinds[static_cast<size_t>(Random::Range(0, static_cast<int>(kinds.size())))];
        GameObject& made = Instantiate(kind, hand);
        made.transform().setLocalRotation(Quat(1, 0, 0, 0));
        made.transform().setLocalPosition({0, 0, 0});
        // Whatever the body's height, the payment is the same size in the hand.
        const GameObject* character = animator ? animator->character() : nullptr;
        const float bodyScale = character ? glm::length(character->transform().localScale()) : 1;
        // Undoes the scale that the hand passes on. A body scaled 1 on each axis has length 1.73
        // and gives 0.58; one scaled 2 has length 3.46 and gives 0.29, which comes to the same
        // size once the body's scale is applied.
        made.transform().setLocalScale(Vec3(1) / bodyScale);
        if (CashObject* payment = made.GetComponentInChildren<CashObject>(true)) {
            const float bill = Bill();
            const std::array<float, 14> amounts = HandedOverAmounts(bill);
            payment->customer = this;
            payment->price = bill;
            // One of the fourteen amounts is drawn, each covering the bill, so the difference
            // between `recived` and `price` is the change due.
            payment->recived =
                amounts[static_cast<size_t>(Random::Range(0, static_cast<int>(amounts.size())))];
        } else {
            static uint64_t said = 0;
            SceneFault(said,
                       "Customer: a payment object template of the terminal makes no "
                       "CashObject; the shopper holds out something that cannot be paid");
        }
    }
    // The state machine runs on during this wait, so the sale can move the shopper to leaving
    // independently of this routine.
    co_await WaitUntil([this] { return interacted; });
    if (Animator* body = Body())
        body->SetBool("Pass", false);
}

// --- Leaving ----------------------------------------------------------------

void Customer::Leaving(CustomerHandler& handler) {
    // Whichever way it came to leave, it no longer holds a queue place.
    Forget(handler.line, *this);
    const Transform* entrance = handler.enterPoint.get();
    if (!entrance)
        return;
    const Vec3 at = entrance->position();
    if (!TargetIsAt(at)) {
        SetTarget(at);
    } else if (CheckDestinationReached(at)) {
        // Purchased is set by Counter::Buy, so a shopper that left the shelves early is counted as
        // lost here.
        if (!Purchased) {
            GameStats::Count(GameStats::ShoppersLeftUnpaid);
            // Nothing was stocked when it came in, or what it came for went on the way.
            const char* why =
                randomAmmount == 0 ? LossCause::NothingOnShelves : LossCause::ShelvesRanDry;
            CustomerLost(LostCustomer::Shopper, why, std::string("Shopper left: ") + why);
        }
        // Ends the state machine, so the loss above isn't counted again during the seconds before
        // the object is destroyed.
        Done = true;
        Forget(handler.customers, *this);
        // The delay gives it five seconds to walk toward the exit. It has already left the shopper
        // list, so it no longer counts as being in the store.
        Destroy(gameObject(), kLeftStoreLifetime);
        if (const Transform* exit = handler.exitPoint.get(); exit && !TargetIsAt(exit->position()))
            SetTarget(exit->position());
    }
}

// Null when there is no CharacterSelecter or it has recorded no Animator yet, so callers check
// before they animate.
Animator* Customer::Body() const {
    const CharacterSelecter* look = animator.get();
    return look ? look->animator.get() : nullptr;
}

// Null in the same cases, and also when the drawn body has no hand point; the shopper then shows
// no good in its hand.
Transform* Customer::Hand() const {
    const CharacterSelecter* look = animator.get();
    return look ? look->hand.get() : nullptr;
}

}  // namespace rs
