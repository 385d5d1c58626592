/*
 * Takes one car's fuel order from the draw to the payment through flags that frames and physics
 * steps hand to each other. FillPetroll picks the car and draws the amount, and ShowPannel opens
 * the panel a second later. Update raises the gauge while the button is held and schedules
 * CarGasFillingDone, after which ServeCar takes the fuel from the stock and pays on a trigger
 * step. customer_ ties these steps to one car, and Update voids the order once that car no longer
 * awaits service. The truck's delivery runs beside all this as a routine of its own.
 */
#include "forecourt/GasStationManager_Gas.h"

#include <algorithm>
#include <cmath>

#include "forecourt/CarManager_Gas.h"
#include "frame/AudioClipsSource_Gas.h"
#include "frame/ComputerManager_Gas.h"
#include "frame/GamePlayHandler_Gas.h"
#include "frame/SoundManager_Gas.h"
#include "frame/UIHANDLER_Gas.h"
#include "frame/game_stats.h"
#include "frame/instance_rules.h"
#include "frame/lost_customers.h"
#include "frame/pref_keys.h"
#include "frame/progress.h"
#include "frame/saved_value.h"
#include "frame/scene_objects.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace rs {
namespace {

const Vec3 kFlapOpen{-89.98f, 140, 0};
const Vec3 kFlapShut{-89.98f, 0, 0};
constexpr float kFlapSeconds = 0.2f;
constexpr float kCoinFlightSeconds = 1;
constexpr float kCoinReturnSeconds = 0.1f;

void SetCarWaitingBadge(bool shown) {
    if (UIHANDLER_Gas* hud = UIHANDLER_Gas::instance.get())
        SetShown(hud->CarWaitingImg, shown);
}

void StopEffects() {
    if (SoundManager_Gas* sound = SoundManager_Gas::Instance()) {
        if (sound->_FGAudioSource)
            sound->_FGAudioSource->Stop();
    }
}

void TurnFlap(const CarManager_Gas& customer, const Vec3& angles) {
    if (!customer.CarPetrolFiller)
        return;
    // The flap is the filler's parent, so it can turn and stay in view while the filler itself is
    // hidden.
    if (Transform* flap = customer.CarPetrolFiller->transform().parent())
        Tweens::RotateLocal(*flap, angles, kFlapSeconds);
}

}  // namespace

void GasStationManager_Gas::Awake() {
    RegisterOverwrite(instance, *this);
}

void GasStationManager_Gas::Start() {
    mediationHandler = FindObjectOfType<MediationHandler>();
}

void GasStationManager_Gas::ShowOrderIcon(int steps) {
    if (!PetrolFillImageParent)
        return;
    Transform& icons = PetrolFillImageParent->transform();
    for (int i = 0; i < icons.childCount(); ++i)
        icons.GetChild(i)->gameObject().SetActive(i == steps - 1);
}

CarManager_Gas* GasStationManager_Gas::CarAwaitingService() const {
    for (CarManager_Gas* candidate : FindObjectsOfType<CarManager_Gas>()) {
        if (!candidate->WashingCar && candidate->AwaitsService())
            return candidate;
    }
    return nullptr;
}

void GasStationManager_Gas::FillPetroll() {
    CarManager_Gas* waiting = CarAwaitingService();
    // Nobody to fill, or a press while the order runs: it would draw a second order.
    if (!waiting || ordered_)
        return;
    // Set before the stock check, because a short tank's offer belongs to this car too. ordered_
    // stays false in that case, so the player can press again after the reward and draw a new
    // amount.
    customer_ = waiting;
    // The upper end is exclusive, so this gives 1 to 5 steps. A draw of 3 means a gauge target of
    // 0.6 and 6 units of fuel.
    const int steps = Random::Range(1, kLargestStep + 1);
    ShowOrderIcon(steps);
    fillValue = static_cast<float>(steps) * kGaugePerStep;
    PetrolToFill = static_cast<float>(kUnitsPerStep * steps);
    if (static_cast<float>(SavedInt(Keys::Petrol)) < PetrolToFill) {
        Log::Info("Not Enough Petrol");
        SetTaskLine("Not Enough Gas.Order Gas From Computer");
        SetShown(RewardVideoPannel, true);
        return;
    }
    ordered_ = true;
    petrolfillingstart = true;
    Invoke([this] { ShowPannel(); }, 1);
}

int GasStationManager_Gas::UnitsShortFor(const CarManager_Gas& car) const {
    if (customer_.get() != &car || ordered_)
        return 0;
    // An order of 8 with 3 in the tank is 5 short; a tank that has since been topped up gives 0,
    // not a negative number.
    return std::max(0, static_cast<int>(std::lround(PetrolToFill)) - SavedInt(Keys::Petrol));
}

void GasStationManager_Gas::SetFullScreen(bool panelOpen) {
    UIHANDLER_Gas* hud = UIHANDLER_Gas::instance.get();
    if (!hud)
        return;
    if (hud->NavigationCanvas)
        hud->NavigationCanvas->setEnabled(!panelOpen);
    SetShown(hud->OnScreenControls, !panelOpen);
}

void GasStationManager_Gas::ShowPannel() {
    // The car may have left during the second before this call, and the order with it.
    if (!ordered_)
        return;
    if (GasOrder)
        GasOrder->setText(ShortestFloat(PetrolToFill) + "KG");
    // The button raises the gauge even without an order, so whatever it added before the panel
    // opened is dropped here.
    FillImageValue = 0;
    if (GasFilll)
        GasFilll->setText("0.0kg");
    if (FillImage)
        FillImage->setFillAmount(0);
    SetShown(PetrolFillerPannel, true);
    SetFullScreen(true);
    filling_ = true;
}

void GasStationManager_Gas::PetrolbuttonDown() {
    Log::Info("Down");
    PetrolFill = true;
    PlayEffect(&AudioClipsSource_Gas::CarGasFilling);
}

void GasStationManager_Gas::PetrolbuttonUp() {
    Log::Info("up");
    PetrolFill = false;
    StopEffects();
}

void GasStationManager_Gas::Update() {
    // ordered_ and NoPetrol are tested beside customer_ because the reference can be empty while
    // they are still set. A car that was just paid for does not end up here: ServeCar clears all
    // three in the same call that ends its visit.
    if ((ordered_ || NoPetrol || customer_) && !(customer_ && customer_->AwaitsService()))
        AbandonOrder();
    const float dt = Time::deltaTime();
    if (FillImage) {
        const float f = FillImage->fillAmount();
        // The picture closes part of the remaining distance each frame, 6% at 0.02 s, and the
        // clamp keeps a frame longer than a third of a second from overshooting. Completion is
        // judged by FillImageValue, not by this eased picture.
        FillImage->setFillAmount(f + (FillImageValue - f) * std::clamp(3 * dt, 0.0f, 1.0f));
    }
    if (GasFilling) {
        const float g = GasFilling->fillAmount();
        const float target = fill / kDeliverySteps;
        GasFilling->setFillAmount(g + (target - g) * std::clamp(2 * dt, 0.0f, 1.0f));
    }
    if (PetrolFill) {
        // An order of 6 units has its target at 0.6, so it takes about six seconds of holding, and
        // the text then reads about 6.0KG.
        FillImageValue += dt * kGaugePerSecond;
        if (GasFilll)
            GasFilll->setText(Format("{0:0.0}", FillImageValue * 10) + "KG");
    }
    if (filling_ && FillImageValue >= fillValue && !petrolFillingDone) {
        // Lowered at once so that the second before CarGasFillingDone does not schedule it again
        // on every frame.
        filling_ = false;
        PetrolFill = false;
        StopEffects();
        PlayEffect(&AudioClipsSource_Gas::LevelSuccessClip);
        Invoke([this] { CarGasFillingDone(); }, 1);
    }
}

// Nothing has to be paid back, since stock and coins change only in ServeCar once the order is
// filled. The panel is closed only for an accepted order, as a short tank's offer never opened it.
void GasStationManager_Gas::AbandonOrder() {
    if (ordered_) {
        SetShown(PetrolFillerPannel, false);
        SetFullScreen(false);
    }
    customer_ = {};
    ordered_ = false;
    petrolfillingstart = false;
    petrolFillingDone = false;
    filling_ = false;
    PetrolFill = false;
    NoPetrol = false;
}

void GasStationManager_Gas::CarGasFillingDone() {
    if (!ordered_)
        return;
    FillImageValue = 0;
    // Payment is left to ServeCar, which needs the car in the bay and sees this flag on its next
    // trigger step.
    petrolFillingDone = true;
    FlyCoins();
}

void GasStationManager_Gas::FlyCoins() {
    if (!CoinBg)
        return;
    CoinBg->SetActive(true);
    // For 6 units this shows $18, while ServeCar credits 24 coins.
    if (Text* amount = CoinBg->GetComponentInChildren<Text>(true))
        amount->setText("$" + ShortestFloat(kPopUpCoinsPerUnit * PetrolToFill));
    const Vec3 target = Coin ? Coin->position() : CoinBg->transform().position();
    Ref<GameObject> popUp = CoinBg;
    // The callback holds the pop-up and not the manager, and ChangeRp comes before the check, so
    // it is still credited if the pop-up is gone by then.
    Tweens::Move(CoinBg->transform(), target, kCoinFlightSeconds).OnComplete([popUp] {
        ChangeRp(kServedRp);
        if (!popUp)
            return;
        popUp->SetActive(false);
        // Moved back only after it is hidden, ready for the next flight.
        Tweens::MoveLocal(popUp->transform(), {0, 0, 0}, kCoinReturnSeconds);
    });
}

void GasStationManager_Gas::WatchAd() {
    if (!mediationHandler)
        return;
    // The video can outlast this object, so the callback checks the reference before it uses it.
    Ref<GasStationManager_Gas> self = this;
    mediationHandler->ShowRewardedVideo([self] {
        if (self)
            self->Reward();
    });
}

void GasStationManager_Gas::Reward() {
    // The reward equals the largest order, 5 steps of 2 units, so whatever amount the next press
    // draws will fit even if the tank was empty. The order does not resume by itself.
    AddToSavedInt(Keys::Petrol, kRewardPetrol);
    SetTaskLine("Fill The Gas");
    SetShown(RewardVideoPannel, false);
}

// Only records the answer; ServeCar carries out the refusal and its penalty while the car is in
// the bay.
void GasStationManager_Gas::NoThanks() {
    SetCarWaitingBadge(false);
    SetShown(RewardVideoPannel, false);
    // Only the car the offer was made for can be sent away.
    NoPetrol = static_cast<bool>(customer_);
}

void GasStationManager_Gas::ShowDeliveryGauge(bool shown) {
    if (!GasFilling)
        return;
    if (Transform* panel = GasFilling->transform().parent())
        panel->gameObject().SetActive(shown);
}

void GasStationManager_Gas::GasFill() {
    // A second routine beside the first would count the steps twice and
    // credit the order twice.
    if (!delivery_.done())
        return;
    ShowDeliveryGauge(true);
    if (GasFilling)
        GasFilling->setFillAmount(0);
    if (ad)
        ad->setEnabled(true);
    delivery_ = StartRoutine(Filling());
}

Routine GasStationManager_Gas::Filling() {
    fill = 0;
    while (fill < kDeliverySteps) {
        // Counted before the wait, so the gauge's target is full after 7 s and the eased picture
        // has the last half second to catch up.
        fill += 1;
        co_await Wait(kDeliveryStepSeconds);
    }
    GasFillingComplete = true;
    if (ComputerManager_Gas* computer = ComputerManager_Gas::insatnce.get())
        computer->PetrolOrderComplete();
    ShowDeliveryGauge(false);
    SetShown(Pipe, false);
    if (ad)
        ad->setEnabled(false);
}

void GasStationManager_Gas::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag("Car"))
        car = &other.gameObject();
}

void GasStationManager_Gas::OnTriggerStay(Collider& other) {
    if (!other.gameObject().CompareTag("Car"))
        return;
    if (CarManager_Gas* customer = other.gameObject().GetComponentInParent<CarManager_Gas>())
        ServeCar(*customer);
}

void GasStationManager_Gas::ServeCar(CarManager_Gas& customer) {
    // Must come before the customer_ check: payment and refusal both clear customer_, and the
    // driver may get back in after that.
    if (CarGo == &customer) {
        CarGo = {};
        customer.Gasstationstop = false;
    }
    // Only the car the order is for is served, and only while it is in the bay.
    if (&customer != customer_.get())
        return;
    if (petrolfillingstart) {
        customer.BeginService();
        SetShown(customer.TimerBG, false);
        customer.PumpInAnimation();
        TurnFlap(customer, kFlapOpen);
        SetShown(customer.CarPetrolFiller, false);
        SetCarWaitingBadge(false);
        // Lowered so that the nozzle goes in on one physics step and not on each one the car
        // spends here.
        petrolfillingstart = false;
    }
    if (petrolFillingDone) {
        // The amount is held as a float, so it is rounded back to whole units. An order of 6 takes
        // 6 from the stock and brings 24 coins.
        const int units = static_cast<int>(std::lround(PetrolToFill));
        AddToSavedInt(Keys::Petrol, -units);
        ChangeCoins(static_cast<int>(std::lround(kCoinsPerUnit * PetrolToFill)));
        GameStats::Count(GameStats::CarsServed);
        GameStats::Count(GameStats::FuelSold, static_cast<int>(std::lround(PetrolToFill)));
        customer.PumpBackAnim();
        customer.EndVisit(CarManager_Gas::Visit::Served);
        customer_ = {};
        ordered_ = false;
        petrolFillingDone = false;
        SetTaskLine("");
        SetShown(PetrolFillerPannel, false);
        SetFullScreen(false);
        TurnFlap(customer, kFlapShut);
        SetShown(customer.CarPetrolFiller, false);
        SetShown(customer.TimerBG, false);
    }
    if (NoPetrol) {
        NoPetrol = false;
        // A car whose patience already ran out has been sent away and paid
        // its penalty; refusing it again must not charge the player twice.
        if (customer.IsWaiting()) {
            // Reported while customer_ is still set, because UnitsShortFor returns 0 for any other
            // car.
            CustomerLost(LostCustomer::RefusedCar, LossCause::TankShort,
                         "Car refused: " + TankShortBy(UnitsShortFor(customer)));
            // Its countdown would otherwise send it away a second time.
            customer.StopAllRoutines();
            customer.EndVisit(CarManager_Gas::Visit::Refused);
            SetTaskLine("");
            customer.PlayerGetIn();
            SetShown(customer.CarPetrolFiller, false);
            SetShown(customer.TimerBG, false);
            ChangeRp(-kRefusedRp);
            GameStats::Count(GameStats::CarsRefused);
        }
        customer_ = {};
    }
    if (Interction) {
        customer.StopAllRoutines();
        SetShown(customer.TimerBG, false);
        Interction = false;
    }
}

}  // namespace rs
