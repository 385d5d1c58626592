/*
 * Steps a shop customer through shelf, queue, counter and exit, frame by frame. Update picks the
 * stage from a few flags, which the browse tween, the queue rules and the countdown routine move
 * on. Customers coordinate through the shared spot flags: the trigger zones record that a zone was
 * entered or left, and arriving at a spot claims it. Walking and standing go through WalkTo and
 * StandStill, which keep the agent, the animation and the remembered target in step.
 */
#include "forecourt/CustomerHandler_Gas.h"

#include <algorithm>
#include <string>

#include "forecourt/CustomerSpawnHandler_Gas.h"
#include "forecourt/ShopPositionManager_Gas.h"
#include "frame/UIHANDLER_Gas.h"
#include "frame/instance_rules.h"
#include "frame/lost_customers.h"
#include "frame/pref_keys.h"
#include "frame/progress.h"
#include "frame/saved_value.h"
#include "frame/scene_objects.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace rs {
namespace {

Ref<GameObject> Tagged(const char* tag) {
    return GameObject::FindWithTag(tag);
}

// A HUD badge's gauge is the image on its first child.
Image* BadgeGauge(const Ref<GameObject>& badge) {
    if (!badge || badge->transform().childCount() == 0)
        return nullptr;
    return badge->transform().GetChild(0)->gameObject().GetComponent<Image>();
}

Ref<GameObject> WaitingBadge() {
    UIHANDLER_Gas* hud = UIHANDLER_Gas::instance.get();
    return hud ? hud->CustomerWaitingImg : Ref<GameObject>();
}

ShopPositionManager_Gas* Spots() {
    return ShopPositionManager_Gas::insatnce.get();
}

}  // namespace

void CustomerHandler_Gas::Start() {
    RegisterOverwrite(instance, *this);
    agent = GetComponent<NavMeshAgent>();
    anim = GetComponent<Animator>();
    SetShown(TimerImage, false);
    TimeToWait = TotalTime;
    // The agent and the scene points must be known before ChooseShelfSpot, which picks among p1 to
    // p5 and starts the walk at once.
    FindScenePoints();
    ChooseShelfSpot();
}

void CustomerHandler_Gas::FindScenePoints() {
    FirstPos = Tagged("FirstPos");
    SecondPos = Tagged("SecondPos");
    ThirdPos = Tagged("ThirdPos");
    ShopPos = Tagged("ShopPos");
    EndPos = Tagged("EndPoss");
    p1 = Tagged("P1");
    p2 = Tagged("P2");
    p3 = Tagged("P3");
    p4 = Tagged("P4");
    p5 = Tagged("P5");
    if (!EndPos)
        Log::Warning("CustomerHandler_Gas: no exit tagged \"EndPoss\"; customers cannot leave");
}

// Two units of stock fill one shelf display, and the stocked displays come
// first, so the customer picks one of the first stock / 2 shelves.
void CustomerHandler_Gas::ChooseShelfSpot() {
    const int stock = SavedInt(Keys::ShopStock);
    const int stockedShelves = stock / 2;
    Log::Info(std::to_string(stockedShelves));
    const Ref<GameObject> shelves[] = {p1, p2, p3, p4, p5};
    // Range leaves out its upper end: a stock of 6 fills 3 shelves and gives 0, 1 or 2, so p1 to
    // p3. The clamp covers a stock beyond five shelves: 14 units could give 6, which becomes 4,
    // the last spot. A single unit gives 0 shelves and still sends the customer to p1.
    const int pick = std::clamp(Random::Range(0, stockedShelves), 0, 4);
    dest = shelves[pick];
    // Nothing to look at on empty shelves: straight to the queue.
    if (stock <= 0) {
        IsShopPostionDone = true;
        return;
    }
    if (!dest) {
        Log::Warning("CustomerHandler_Gas: no shelf spot tagged \"P" + std::to_string(pick + 1) +
                     "\"; the customer goes straight to the queue");
        IsShopPostionDone = true;
        return;
    }
    WalkTo(dest);
}

void CustomerHandler_Gas::Update() {
    // Shelf and queue exclude each other within a frame, but patience and leaving are tested
    // separately afterwards. A visit that ends inside Queue therefore starts its walk to the exit
    // in the same frame.
    if (!IsShopPostionDone)
        AtShelf();
    else if (!DealDone)
        Queue();
    if (FirstPosOccur)
        PatienceAtCounter();
    if (DealDone)
        Leave();
}

// ---- At the shelf ---------------------------------------------------------

void CustomerHandler_Gas::AtShelf() {
    if (browsing_)
        return;
    WalkTo(dest);
    // Until the agent has a path its destination says nothing about the shelf, so the distance
    // counts only once there is one.
    if (!agent || !agent->hasPath() || DistanceTo(agent->destination()) >= kSpotReach)
        return;
    StandStill();
    // Update keeps calling AtShelf until the browse is over; this flag stops it from walking on or
    // starting the tweens again.
    browsing_ = true;
    // A quick turn to the shelf, then the same turn held for the browse.
    const Vec3 facing = dest ? dest->transform().eulerAngles() : transform().eulerAngles();
    // The customer may be destroyed while a tween still runs, so the callbacks hold a Ref and test
    // it instead of using a bare this.
    Ref<CustomerHandler_Gas> self = this;
    Tweens::Rotate(transform(), facing, kFaceSeconds).OnComplete([self, facing] {
        if (!self)
            return;
        // The customer already faces this way, so this second turn serves as a 3 s timer. Its end
        // opens the queue stage.
        Tweens::Rotate(self->transform(), facing, kBrowseSeconds).OnComplete([self] {
            if (self)
                self->IsShopPostionDone = true;
        });
    });
}

// ---- The queue --------------------------------------------------------------

void CustomerHandler_Gas::Queue() {
    // This test also covers TakeFirstSpot, which uses FirstPos without checking it; the other two
    // rules check their own spots.
    if (!FirstPos) {
        WalkThroughShop();
        return;
    }
    // The order makes customers move up: the holder of the second spot tries the first one again
    // each frame and walks there once its claim is dropped. A rule that applies ends the search,
    // so a customer on its way is not redirected to a spot further back. When none applies, the
    // customer waits where it is.
    if (TakeFirstSpot() || TakeSecondSpot() || TakeThirdSpot())
        return;
    StandStill();
}

// Despite its name, the shared FirstPosFree is set when a customer enters the zone and cleared
// when one leaves, so false lets a newcomer approach. GoToDestinaon lifts that test for a customer
// already in the queue, which would otherwise be stopped by the flag its own entry has set. The
// claim, FirstPosOccur, is made only on arrival, both here and in the shared flags.
bool CustomerHandler_Gas::TakeFirstSpot() {
    ShopPositionManager_Gas* spots = Spots();
    if (!spots ||
        !((!spots->FirstPosFree || GoToDestinaon) && !FirstPosOccur && !spots->FirstPosOccur))
        return false;
    WalkTo(FirstPos);
    if (DistanceTo(FirstPos->transform().position()) < kCounterReach) {
        SetTaskLine("Customer Arrive Deal Him");
        transform().setEulerAngles({0, kCounterYaw, 0});
        GoToDestinaon = true;
        FirstPosOccur = true;
        spots->FirstPosOccur = true;
        StandStill();
    }
    return true;
}

// Works like the first spot, but a customer that holds the counter is excluded too, so nobody
// steps back in the queue.
bool CustomerHandler_Gas::TakeSecondSpot() {
    ShopPositionManager_Gas* spots = Spots();
    if (!spots || !SecondPos ||
        !((!spots->SecondPosFree || GoToDestinaon) && !FirstPosOccur && !SecondPosOccur &&
          !spots->SecondPosOccur))
        return false;
    WalkTo(SecondPos);
    if (DistanceTo(SecondPos->transform().position()) < kSpotReach) {
        GoToDestinaon = true;
        SecondPosOccur = true;
        spots->SecondPosOccur = true;
        StandStill();
        Tweens::Rotate(transform(), SecondPos->transform().eulerAngles(), kFaceSeconds);
    }
    return true;
}

// The back of the queue: holding any of the three spots rules this one out.
bool CustomerHandler_Gas::TakeThirdSpot() {
    ShopPositionManager_Gas* spots = Spots();
    if (!spots || !ThirdPos ||
        !((!spots->ThirdPosFree || GoToDestinaon) && !FirstPosOccur && !SecondPosOccur &&
          !ThirdPosOccur && !spots->ThirdPosOccur))
        return false;
    WalkTo(ThirdPos);
    if (DistanceTo(ThirdPos->transform().position()) < kSpotReach) {
        GoToDestinaon = true;
        ThirdPosOccur = true;
        spots->ThirdPosOccur = true;
        StandStill();
        Tweens::Rotate(transform(), ThirdPos->transform().eulerAngles(), kFaceSeconds);
    }
    return true;
}

void CustomerHandler_Gas::WalkThroughShop() {
    if (!ShopPos) {
        DealDone = true;
        return;
    }
    WalkTo(ShopPos);
    if (DistanceTo(ShopPos->transform().position()) < kSpotReach)
        DealDone = true;
}

// ---- Patience at the counter ---------------------------------------------------

void CustomerHandler_Gas::PatienceAtCounter() {
    const Ref<GameObject> badge = WaitingBadge();
    Image* gauge = Gauge();
    // TimerStart is not cleared again, so each customer gets one countdown, started in the first
    // frame at the counter.
    if (!TimerStart) {
        if (gauge)
            gauge->setFillAmount(1);
        StartRoutine(Countdown());
        TimerStart = true;
        SetShown(badge, true);
        if (Image* hudGauge = BadgeGauge(badge))
            hudGauge->setFillAmount(1);
    }
    // Once the sale has started the badge is no longer switched on every frame, so it stays hidden
    // if the sale hides it.
    if (!DealStart && !DealDone) {
        SetShown(TimerImage, true);
        SetShown(FillImage, true);
    }
    // A full patience of 0 would divide by zero; it shows as an empty gauge instead.
    const float ratio = TotalTime > 0 ? TimeToWait / TotalTime : 0;
    const float t = std::clamp(2 * Time::deltaTime(), 0.0f, 1.0f);
    if (!gauge)
        return;
    // Patience drops in whole seconds, so the gauge glides towards it. At 0.02 s a frame t is
    // 0.04: with the gauge at 1 and the ratio at 0.5 it moves to 0.98. The clamp keeps a long
    // frame from overshooting.
    gauge->setFillAmount(gauge->fillAmount() + (ratio - gauge->fillAmount()) * t);
    if (Image* hudGauge = BadgeGauge(badge)) {
        // The HUD gauge takes its step from the value just set above, so it runs slightly ahead:
        // 0.98 becomes about 0.961 in the same example.
        const float g = gauge->fillAmount();
        hudGauge->setFillAmount(g + (ratio - g) * t);
    }
}

Routine CustomerHandler_Gas::Countdown() {
    const float waitingSince = Time::time();
    co_await Wait(1);
    // With a patience of 30 the customer gives up after about 31 s: one second before the loop,
    // then 30 steps of a second each. The loop watches DealDone but not DealStart, so a started
    // sale does not end it from in here.
    while (TimeToWait > 0 && !DealDone) {
        TimeToWait -= 1;
        co_await Wait(1);
    }
    // Sent away already (the player declined the stock offer): no penalty.
    if (DealDone)
        co_return;
    // Set before the loss is reported; from the next Update on, this sends the customer to the
    // exit.
    DealDone = true;
    SetTaskLine("Customer Has Left U");
    const char* why =
        SavedInt(Keys::ShopStock) < 1 ? LossCause::OutOfStock : LossCause::NoOneAtCounter;
    CustomerLost(LostCustomer::WalkIn, why,
                 "Walk-in " + LeftAfter(Time::time() - waitingSince, why));
    ChangeRp(-kLeavePenaltyRp);
    // Leave hides the badge over the customer but not the one on the HUD, so that is done here.
    SetShown(WaitingBadge(), false);
}

// ---- Leaving ---------------------------------------------------------------------

void CustomerHandler_Gas::Leave() {
    SetShown(FillImage, false);
    SetShown(TimerImage, false);
    // Called every frame until the exit is reached. WalkTo switches the agent back on after the
    // stand at the counter and sets the path only once.
    WalkTo(EndPos);
}

void CustomerHandler_Gas::OnTriggerEnter(Collider& other) {
    const GameObject& zone = other.gameObject();
    ShopPositionManager_Gas* spots = Spots();
    if (zone.CompareTag("EndPoss")) {
        // Guards the count, so a second contact with the exit before the object is gone does not
        // take off another customer.
        if (!spawn) {
            spawn = true;
            if (CustomerSpawnHandler_Gas* spawner = CustomerSpawnHandler_Gas::instance.get())
                spawner->ActiveCustomers = std::max(0, spawner->ActiveCustomers - 1);
        }
        Destroy(gameObject());
        return;
    }
    if (!spots)
        return;
    if (zone.CompareTag("First")) {
        // Being inside a zone commits the customer to the queue, so the flag set on the next line
        // does not turn it away from the spot it is walking to.
        GoToDestinaon = true;
        spots->FirstPosFree = true;
    } else if (zone.CompareTag("Second")) {
        GoToDestinaon = true;
        spots->SecondPosFree = true;
    } else if (zone.CompareTag("Third")) {
        GoToDestinaon = true;
        spots->ThirdPosFree = true;
    }
}

// A spot is given up when its holder walks out of the zone. Only the holder
// gives it up: a customer merely passing through must not free a spot that
// someone else still stands on, or two would end up holding it.
void CustomerHandler_Gas::OnTriggerExit(Collider& other) {
    const GameObject& zone = other.gameObject();
    ShopPositionManager_Gas* spots = Spots();
    if (!spots)
        return;
    if (zone.CompareTag("First")) {
        spots->FirstPosFree = false;
        if (FirstPosOccur)
            spots->FirstPosOccur = false;
        // Also stops PatienceAtCounter, which Update runs only while this customer holds the
        // counter.
        FirstPosOccur = false;
    } else if (zone.CompareTag("Second")) {
        spots->SecondPosFree = false;
        if (SecondPosOccur)
            spots->SecondPosOccur = false;
        SecondPosOccur = false;
    } else if (zone.CompareTag("Third")) {
        spots->ThirdPosFree = false;
        if (ThirdPosOccur)
            spots->ThirdPosOccur = false;
        ThirdPosOccur = false;
    }
}

// ---- Walking ---------------------------------------------------------------------

void CustomerHandler_Gas::WalkTo(const Ref<GameObject>& spot) {
    if (!agent || !spot)
        return;
    // StandStill switches the agent off, so it has to be on again before it can be given a path.
    if (!agent->enabled())
        agent->setEnabled(true);
    agent->isStopped = false;
    if (anim)
        anim->SetBool("Walk", true);
    // Paths are found at once; the agent keeps its path while it walks it.
    if (walkingTo_ != spot) {
        walkingTo_ = spot;
        agent->SetDestination(spot->transform().position());
    }
}

void CustomerHandler_Gas::StandStill() {
    if (agent) {
        agent->isStopped = true;
        if (agent->enabled())
            agent->setEnabled(false);
    }
    if (anim)
        anim->SetBool("Walk", false);
    // Forgetting the target makes the next WalkTo ask for a new path, even to the same spot;
    // otherwise the agent would be switched on again without one.
    walkingTo_.reset();
}

float CustomerHandler_Gas::DistanceTo(const Vec3& point) const {
    return glm::distance(transform().position(), point);
}

Image* CustomerHandler_Gas::Gauge() const {
    return FillImage ? FillImage->GetComponent<Image>() : nullptr;
}

}  // namespace rs
