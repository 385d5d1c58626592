/*
 * Leads the player through the opening tasks, then works the pole switch that starts cars and
 * customers. The current step is not stored as such: UpdateTask and OpenTaskText work it out from
 * the saved flags, so a flag must be written before UpdateTask is called. Start restores the scene
 * from the same flags, or plays the opening first, in which case StopAnimation makes the first
 * UpdateTask call. The lever's new state is saved when its turn ends, not when it is tapped.
 */
#include "frame/GamePlayHandler_Gas.h"

#include "forecourt/BarCodeScannerManager_Gas.h"
#include "forecourt/CarSpawnHandler_Gas.h"
#include "forecourt/CustomerSpawnHandler_Gas.h"
#include "forecourt/VendingMachineHandler.h"
#include "frame/AudioClipsSource_Gas.h"
#include "frame/ComputerManager_Gas.h"
#include "frame/SoundManager_Gas.h"
#include "frame/UIHANDLER_Gas.h"
#include "frame/instance_rules.h"
#include "frame/pref_keys.h"
#include "frame/saved_value.h"
#include "frame/scene_objects.h"
#include "guidance/PathHandler_Gas.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/tween.h"
#include "platform/ui/button.h"

namespace rs {
namespace {

constexpr const char* kTaskPrefix = "<color=yellow>TASK : </color>";

std::string TaskLine(const char* task) {
    return std::string(kTaskPrefix) + task;
}

bool Flag(const char* key) {
    return SavedInt(key) != 0;
}

}  // namespace

void GamePlayHandler_Gas::Awake() {
    RegisterOverwrite(instance, *this);
    // The starting coins are given once, and only to an empty balance: a save with 120 coins is
    // left as it is.
    if (SavedInt(Keys::FirstTimeCoin) == 0 && SavedInt(Keys::Coins) <= 0) {
        Prefs::SetInt(Keys::Coins, 500);
        Prefs::SetInt(Keys::FirstTimeCoin, 1);
    }
}

void GamePlayHandler_Gas::Start() {
    if (SoundManager_Gas* sound = SoundManager_Gas::Instance())
        sound->MusicEnabled(false);
    UIHANDLER_Gas* hud = UIHANDLER_Gas::instance.get();
    // Until the chain is done each step opens only the order it asks for, so
    // no task can be done ahead of its turn.
    const bool chainDone = Flag(Keys::AllTask);
    for (int i = 0; i < static_cast<int>(ComputerPannelButtons.size()); ++i)
        SetButtonUsable(i, chainDone);

    // On this path nothing further down in Start runs. StopAnimation shows the player and the
    // controls again and calls UpdateTask, whether the timer or a tap ends the opening.
    if (!Flag(Keys::FirstAnimation)) {
        if (hud && hud->NavigationCanvas)
            hud->NavigationCanvas->setEnabled(false);
        if (hud)
            SetShown(hud->OnScreenControls, false);
        SetShown(StartingAnimation, true);
        SetShown(Player, false);
        // The name is how Update and SkipOpening find and cancel this call, so the text must match
        // theirs exactly.
        Invoke([this] { StopAnimation(); }, kOpeningSeconds, "StopAnimation");
        return;
    }

    if (chainDone) {
        ShowMarker(PoleHandle, true);
        float angle;
        if (SavedInt(Keys::Handle) == 1) {
            if (TaskText)
                TaskText->setText("Customers and Vehicles are Coming To Your GasStation");
            StartArrivals();
            if (VendingMachineHandler::instance)
                VendingMachineHandler::instance->GenetrateCustomer();
            angle = kLeverOnAngle;
        } else {
            // With the chain done UpdateTask returns before it chooses a text, so its effect here
            // is to close the computer menu.
            if (SavedInt(Keys::FirstTimePole) == 0)
                UpdateTask();
            if (TaskText)
                TaskText->setText("Turn On GasStation Pole");
            ShowMarker(PoleHandle, true);
            angle = kLeverOffAngle;
        }
        SetLeverAngle(angle);
        if (VendingMachineHandler::instance) {
            VendingMachineHandler::instance->CheckVendingMachineUnlocking();
        }
    } else {
        UpdateTask();
    }

    // These orders are kept as saved flags, so what they brought has to be shown again at each
    // start.
    if (SavedInt(Keys::BasketOrder) == 1)
        SetShown(BasketButton, true);
    if (SavedInt(Keys::BarCodeOrder) == 1 && BarCodeScannerManager_Gas::instance) {
        SetShown(BarCodeScannerManager_Gas::instance->ShopBarCode, true);
    }
}

void GamePlayHandler_Gas::Update() {
    // The pending call is itself the sign that the opening is playing; once it is gone, Update has
    // nothing to do.
    if (!IsInvoking("StopAnimation"))
        return;
    const Input& input = Engine::Current().input();
    bool tapped = false;
    for (const Touch& touch : input.touches())
        tapped = tapped || touch.phase == TouchPhase::Began;
    if (input.anyKeyDown() || tapped)
        SkipOpening();
}

void GamePlayHandler_Gas::SkipOpening() {
    if (!IsInvoking("StopAnimation"))
        return;
    // Without the cancel the timer would run StopAnimation a second time.
    CancelInvoke("StopAnimation");
    StopAnimation();
}

void GamePlayHandler_Gas::StopAnimation() {
    UIHANDLER_Gas* hud = UIHANDLER_Gas::instance.get();
    if (hud && hud->NavigationCanvas)
        hud->NavigationCanvas->setEnabled(true);
    if (hud)
        SetShown(hud->OnScreenControls, true);
    SetShown(StartingAnimation, false);
    SetShown(Player, true);
    UpdateTask();
    // Written only when the opening ends, so a game closed in the middle of it plays it again at
    // the next start.
    Prefs::SetInt(Keys::FirstAnimation, 1);
}

// The first unset flag decides: FirstTask 1 and SecondTask 0 give the scanner line, whatever the
// later flags hold. The pole line is for a lever not yet turned on for the first time; with
// nothing left to do the text is empty.
std::string GamePlayHandler_Gas::OpenTaskText() const {
    if (!Flag(Keys::FirstTask)) {
        return Flag(Keys::BasketOrder) ? TaskLine("Go and Pick Trash To Clean Your Gas Station")
                                       : TaskLine("Go To Computer and Order Dust Bin");
    }
    if (!Flag(Keys::SecondTask))
        return TaskLine("Go To Computer and Order BarCodeScanner");
    if (!Flag(Keys::ThirdTask))
        return TaskLine("Go To Computer and Order ShopStock");
    if (!Flag(Keys::AllTask))
        return TaskLine("Go To Computer and Order Gas");
    if (SavedInt(Keys::FirstTimePole) == 0 && SavedInt(Keys::Handle) != 1)
        return TaskLine("Turn On GasStation Pole");
    return "";
}

// Brings buttons, markers, path and text in line with the task flags and writes none of those
// flags itself, so it can be repeated for the same step. Two branches return early and leave the
// task text alone.
void GamePlayHandler_Gas::UpdateTask() {
    if (ComputerManager_Gas::insatnce)
        ComputerManager_Gas::insatnce->computerpannelback();

    if (!Flag(Keys::FirstTask)) {
        // The litter of the first task is laid out in full again until the task is done.
        Prefs::SetInt(Keys::Trash, 10);
        SetButtonUsable(0, true);
        Pulse(0);
        if (Flag(Keys::BasketOrder)) {
            if (FirstTask && FirstTask->transform().childCount() > 0) {
                GuideTo(&FirstTask->transform().GetChild(0)->gameObject());
            }
            SetShown(FirstTask, true);
            SetShown(BasketButton, true);
        } else {
            GuideTo(Computer);
            SetShown(BasketButton, false);
        }
    } else if (Flag(Keys::SecondTask)) {
        // k is the button of the order now asked for: 2 for stock, 3 for fuel. Closing k - 2 and k
        // - 1 covers 0 and 1 for stock but 1 and 2 for fuel, which is why the fuel branch closes 0
        // itself.
        int k;
        if (Flag(Keys::ThirdTask)) {
            if (Flag(Keys::AllTask))
                return;  // open for business: the caller's text stays
            GuideTo(Computer);
            SetButtonUsable(0, false);
            k = 3;
        } else {
            GuideTo(Computer);
            k = 2;
        }
        SetButtonUsable(k - 2, false);
        SetButtonUsable(k - 1, false);
        SetButtonUsable(k, true);
        Pulse(k);
    } else {
        SetButtonUsable(0, false);
        SetButtonUsable(1, true);
        if (ComputerPannelButtons.size() > 1) {
            ShowMarker(ComputerPannelButtons[1], true);
            ShowMarker(ComputerPannelButtons[0], false);
        }
        Pulse(1);
        // The scanner is ordered but its task is not finished: path and text stay as they are.
        if (Flag(Keys::BarCodeOrder))
            return;
        GuideTo(Computer);
        SetShown(BarCodeScannerBtn, false);
    }
    if (TaskText)
        TaskText->setText(OpenTaskText());
}

void GamePlayHandler_Gas::pole() {
    // Read at the tap and captured by the callback, so the turn ends in the state it set out for,
    // although Handle is written half a second later.
    bool switchingOff = SavedInt(Keys::Handle) == 1;
    // A tap during the turn reads the old switch state and starts the same turn again.
    if (PoleHandle) {
        Tweens::Rotate(PoleHandle->transform(),
                       {switchingOff ? kLeverOffAngle : kLeverOnAngle, 0, 0}, 0.5f)
            .OnComplete([this, switchingOff] {
                if (switchingOff) {
                    Prefs::SetInt(Keys::Handle, 0);
                    if (TaskText) {
                        TaskText->setText(
                            "New Customers And Vehicles Are Not Coming To Your GasStation");
                    }
                    return;
                }
                Prefs::SetInt(Keys::Handle, 1);
                StartArrivals();
                if (VendingMachineHandler* vending = VendingMachineHandler::instance.get()) {
                    vending->CheckVendingMachineUnlocking();
                    vending->GenetrateCustomer();
                }
                if (TaskText) {
                    TaskText->setText("Now Customers And Vehicles Are Coming To Your GasStation");
                }
                // From here on OpenTaskText no longer asks for the pole, even after it is switched
                // off again.
                Prefs::SetInt(Keys::FirstTimePole, 1);
            });
    }
    PlayEffect(&AudioClipsSource_Gas::SwitchOnOff);
    if (PathHandler_Gas::Instnace)
        PathHandler_Gas::Instnace->HidePath();
}

void GamePlayHandler_Gas::TaskCompleteImgshow() {
    PlayEffect(&AudioClipsSource_Gas::LevelSuccessClip);
    UIHANDLER_Gas* hud = UIHANDLER_Gas::instance.get();
    if (!hud || !hud->TaskCompleteImg)
        return;
    Transform& badge = hud->TaskCompleteImg->transform();
    // A task finished within the 2.5 seconds the badge takes (0.5 + 1.5 + 0.5) ends the first
    // showing instead of running against it.
    Tweens::Kill(badge);
    Tweens::NewSequence(&badge)
        .Append(Tweens::Scale(badge, 1.0f, 0.5f))
        .AppendInterval(1.5f)
        .Append(Tweens::Scale(badge, 0.0f, 0.5f));
}

void GamePlayHandler_Gas::ImageDis() {
    if (!TaskCompleteImg)
        return;
    Ref<GameObject> badge = TaskCompleteImg;
    Tweens::Scale(badge->transform(), 1.0f, 0.2f).OnComplete([badge] { SetShown(badge, false); });
}

void GamePlayHandler_Gas::StartArrivals() {
    if (CarSpawnHandler_Gas* cars = CarSpawnHandler_Gas::instance.get()) {
        cars->StartRoutine(cars->SpawnCars());
    }
    if (CustomerSpawnHandler_Gas* customers = CustomerSpawnHandler_Gas::instance.get()) {
        customers->StartRoutine(customers->SpawnCustomers());
    }
}

// Indexes out of range and empty entries are ignored, so UpdateTask can use fixed indexes even
// when the scene has fewer buttons.
void GamePlayHandler_Gas::SetButtonUsable(int index, bool usable) {
    if (index < 0 || index >= static_cast<int>(ComputerPannelButtons.size()))
        return;
    GameObject* button = ComputerPannelButtons[index].get();
    if (!button)
        return;
    if (Button* widget = button->GetComponent<Button>())
        widget->setInteractable(usable);
}

// The marker is found by position, not by name, so child 0 of the pole handle and of each order
// button has to stay the marker.
void GamePlayHandler_Gas::ShowMarker(const Ref<GameObject>& owner, bool shown) {
    if (!owner || owner->transform().childCount() == 0)
        return;
    owner->transform().GetChild(0)->gameObject().SetActive(shown);
}

void GamePlayHandler_Gas::Pulse(int index) {
    if (index < 0 || index >= static_cast<int>(ComputerPannelButtons.size()))
        return;
    const Ref<GameObject>& button = ComputerPannelButtons[index];
    if (!button || button->transform().childCount() == 0)
        return;
    ShowMarker(button, true);
    Transform& marker = *button->transform().GetChild(0);
    // A refresh restarts the pulse instead of stacking a second one on it.
    Tweens::Kill(marker);
    // A killed pulse can leave the marker anywhere between 0.9 and 1; without the reset the next
    // one would swing from there, over a smaller range.
    marker.setLocalScale({1, 1, 1});
    Tweens::Scale(marker, 0.9f, 0.4f).SetLoops(-1, LoopType::Yoyo);
}

void GamePlayHandler_Gas::GuideTo(const Ref<GameObject>& target) {
    if (target && PathHandler_Gas::Instnace)
        PathHandler_Gas::Instnace->ShowPath(*target);
}

void GamePlayHandler_Gas::SetLeverAngle(float angle) {
    if (PoleHandle)
        PoleHandle->transform().setEulerAngles({angle, 0, 0});
}

}  // namespace rs
