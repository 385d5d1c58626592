#pragma once
// The fuel pump, on the trigger volume that covers the pump bay. The player
// presses fill at a waiting car's tank; the pump draws the car's order, checks
// the station's tank, and opens a panel in which the player holds a button
// until the order is filled. The car is then paid for on the next physics step
// it spends in the bay. A short tank offers a rewarded video for 10 units, or
// a no-thanks that sends the car away.
//
// The pump also runs the fuel truck's delivery into the station's tank once
// the player has opened the tank's tap: a gauge on the HUD fills in 15 steps
// of half a second, then the order is credited and the truck told to go.

#include "frame/MediationHandler.h"
#include "platform/audio/audio_source.h"
#include "platform/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace rs {

class GasStationManager_Gas : public Behaviour {
  public:
    static inline Ref<GasStationManager_Gas> instance;

    // What one served car is worth, per unit of fuel ordered (an order is 2, 4, 6, 8 or 10).
    static constexpr int kUnitsPerStep = 2;
    static constexpr int kLargestStep = 5;
    static constexpr int kCoinsPerUnit = 4;
    // The pop-up has always shown less than the coins actually credited.
    static constexpr int kPopUpCoinsPerUnit = 3;
    static constexpr int kServedRp = 20;
    static constexpr int kRefusedRp = 10;
    static constexpr int kRewardPetrol = 10;
    // Gauge units per second of holding; 0.1 of gauge is one unit of fuel.
    static constexpr float kGaugePerSecond = 0.1f;
    static constexpr float kGaugePerStep = 0.2f;
    // The truck's delivery: 7.5 s in all.
    static constexpr int kDeliverySteps = 15;
    static constexpr float kDeliveryStepSeconds = 0.5f;

    // Patience of every customer car, in seconds.
    float CarTimeToWait = 0;
    // Five amount icons; child n - 1 shows an order of n steps.
    Ref<GameObject> PetrolFillImageParent;
    Ref<GameObject> PetrolFillerPannel;
    Ref<Image> FillImage;
    // Filled so far, in gauge units.
    float FillImageValue = 0;
    // The order is filled and waits to be paid.
    bool petrolFillingDone = false;
    // The order passed the stock check; the nozzle goes into the car next.
    bool petrolfillingstart = false;
    // Stops the next car's patience when set; the game never sets it.
    bool Interction = false;
    // Raised when a delivery ends; the truck takes it down and leaves.
    bool GasFillingComplete = false;
    // The delivery gauge; its parent is shown only while a delivery runs.
    Ref<Image> GasFilling;
    Ref<GameObject> RewardVideoPannel;
    // Delivery steps done, 0 to kDeliverySteps.
    float fill = 0;
    // The car whose driver is back in: it may leave the bay. Each car raises
    // it for itself, so a wash car's driver never releases the fuel car.
    Ref<class CarManager_Gas> CarGo;
    // The tap's interaction volume, shown while a truck waits for it.
    Ref<GameObject> TapCollider;
    // The hose from the tank to the truck, shown from its arrival to the end of the delivery.
    Ref<GameObject> Pipe;
    // The coin pop-up; a text among its children shows the amount.
    Ref<GameObject> CoinBg;
    // The HUD coin icon the pop-up flies to.
    Ref<Transform> Coin;
    // The delivery's pumping sound, enabled while it runs.
    Ref<AudioSource> ad;
    Ref<Text> GasOrder;
    Ref<Text> GasFilll;
    // The last car that entered the bay.
    Ref<GameObject> car;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

    void FillPetroll();
    void ShowPannel();
    void PetrolbuttonDown();
    void PetrolbuttonUp();
    void CarGasFillingDone();
    void WatchAd();
    void Reward();
    void NoThanks();
    // Starts the truck's delivery; one already running goes on alone.
    void GasFill();

    // Units the tank lacks for the order drawn for `car` while its short-tank
    // offer stands; 0 when no such offer is open for it.
    int UnitsShortFor(const CarManager_Gas& car) const;

  private:
    void ServeCar(CarManager_Gas& customer);
    // The fuel car that has arrived in the bay and not yet been dealt with.
    CarManager_Gas* CarAwaitingService() const;
    // The car of the order went away unserved: the order is void.
    void AbandonOrder();
    void ShowOrderIcon(int steps);
    void FlyCoins();
    void SetFullScreen(bool panelOpen);
    Routine Filling();
    void ShowDeliveryGauge(bool shown);

    float fillValue = 0;
    float PetrolToFill = 0;
    bool NoPetrol = false;
    bool PetrolFill = false;
    // The panel is open and the order not yet full; only then can it complete.
    bool filling_ = false;
    // The car the order (or the short tank's offer) is for; only it is served.
    Ref<CarManager_Gas> customer_;
    // An order was accepted for customer_ and is not yet paid: one car, one order.
    bool ordered_ = false;
    Ref<MediationHandler> mediationHandler;
    RoutineHandle delivery_;
};

}  // namespace rs
