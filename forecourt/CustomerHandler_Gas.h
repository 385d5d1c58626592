#pragma once
// A walk-in customer of the forecourt shop. It walks to one of the stocked
// shelf spots and browses for about 3 s, then queues for the counter on the
// three shared spots (ShopPositionManager_Gas), moving up whenever a spot in
// front is given up. At the counter its patience runs down over its head and
// on the HUD; the player's deal stops it (PlayerRaycastManager_Gas), the sale
// at the counter ends the visit (ShopItemBuyingManager_Gas), and running out
// of patience ends it too, for 10 RP. Then it walks to the exit and is gone.
//
// The behaviour sits on the customer's root, with its navigation agent, its
// animator (bool "Walk") and the trigger that meets the queue zones and the
// exit. The scene points it walks to are found by their tags when it starts.

#include "platform/animation/animator.h"
#include "platform/game_object.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/ui/image.h"

namespace rs {

class CustomerHandler_Gas : public Behaviour {
  public:
    // The newest customer; nothing reads it.
    static inline Ref<CustomerHandler_Gas> instance;

    static constexpr int kLeavePenaltyRp = 10;
    // How close counts as arrived: at the counter, and at the other spots and the shelf.
    static constexpr float kCounterReach = 0.5f;
    static constexpr float kSpotReach = 1.2f;
    static constexpr float kFaceSeconds = 0.1f;
    static constexpr float kBrowseSeconds = 3;
    // The way the customer at the counter faces: across it, to the player.
    static constexpr float kCounterYaw = 180;

    Ref<GameObject> FirstPos, SecondPos, ThirdPos;
    Ref<GameObject> ShopPos;
    Ref<GameObject> EndPos;
    Ref<GameObject> p1, p2, p3, p4, p5;
    // This customer holds that queue spot.
    bool FirstPosOccur = false;
    bool SecondPosOccur = false;
    bool ThirdPosOccur = false;
    // The sale has started; the customer waits for the scan.
    bool DealStart = false;
    // The visit is over, served or not: the customer heads for the exit.
    bool DealDone = false;
    // Committed to the queue: it has entered a spot's zone or taken a spot.
    bool GoToDestinaon = false;
    // Patience left at the counter, and the full patience, in seconds.
    float TimeToWait = 0;
    float TotalTime = 0;
    // The patience badge over the customer. Its parent's second child is the
    // speech bubble, whose first child is the bubble's text.
    Ref<GameObject> TimerImage;
    // The badge's gauge: an object with a filled image, 0 to 1.
    Ref<GameObject> FillImage;
    // Chooses the thank-you voice.
    bool Female = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    Routine Countdown();
    void FindScenePoints();
    void ChooseShelfSpot();
    void AtShelf();
    void Queue();
    // The rules of the queue, front spot first; each returns whether it applied.
    bool TakeFirstSpot();
    bool TakeSecondSpot();
    bool TakeThirdSpot();
    // A scene without a counter spot: the customer looks in and leaves.
    void WalkThroughShop();
    void PatienceAtCounter();
    void Leave();
    void WalkTo(const Ref<GameObject>& spot);
    void StandStill();
    float DistanceTo(const Vec3& point) const;
    Image* Gauge() const;

    Ref<NavMeshAgent> agent;
    Ref<Animator> anim;
    bool TimerStart = false;
    // Counted out at the exit.
    bool spawn = false;
    bool IsShopPostionDone = false;
    Ref<GameObject> dest;
    // The browse turn has begun; it ends by setting IsShopPostionDone.
    bool browsing_ = false;
    // Where the agent was last sent, so a path is found once per spot.
    Ref<GameObject> walkingTo_;
};

}  // namespace rs
