#include "forecourt/VendingMachineHandler.h"

#include <algorithm>
#include <string>

#include "forecourt/VendingCustomer_Gas.h"
#include "frame/GamePlayHandler_Gas.h"
#include "frame/UIHANDLER_Gas.h"
#include "frame/instance_rules.h"
#include "frame/pref_keys.h"
#include "frame/progress.h"
#include "frame/saved_value.h"
#include "frame/scene_objects.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/ui/text.h"

namespace rs {
namespace {

// The row's stream: any number other streams do not use.
constexpr std::uint64_t kRowStream = 0x56454e44494e47ULL;

bool Bought(int machine) {
    return SavedInt(KeyWithIndex(Keys::VendingMachineUnlockPrefix, machine)) == 1;
}

void Warn(const char* text) {
    GamePlayHandler_Gas* game = GamePlayHandler_Gas::instance.get();
    if (game)
        SetText(game->WarningText, text);
    if (UIHANDLER_Gas* hud = UIHANDLER_Gas::instance.get())
        hud->WarningTextHide();
}

}  // namespace

void VendingMachineHandler::Awake() {
    RegisterOverwrite(instance, *this);
    random_.Seed(Random::CurrentSeed(), kRowStream);
}

void VendingMachineHandler::Start() {
    CheckVendingMachineUnlocking();
    GenetrateCustomer();
}

// ---- Machines for sale --------------------------------------------------------

void VendingMachineHandler::CheckVendingMachineUnlocking() {
    for (int n = 0; n < static_cast<int>(VendingMachineInfo.size()); ++n) {
        VendingMachine& machine = VendingMachineInfo[n];
        if (machine.Locked && Bought(n))
            machine.Locked = false;
        SetShown(machine.UnlockedPoint, machine.Locked);
        // A machine for sale stands in the scene (so walkers go round it) but is not shown.
        SetShown(machine.VendingMachineModel, !machine.Locked);
    }
}

void VendingMachineHandler::ShowUnlockPannel(int VendingIndex) {
    if (VendingIndex < 0 || VendingIndex >= static_cast<int>(VendingMachineInfo.size())) {
        Log::Warning("VendingMachineHandler: there is no vending machine " +
                     std::to_string(VendingIndex) + " to offer");
        return;
    }
    MachineIndex = VendingIndex;
    if (Text* price =
            UnlockBtn ? UnlockBtn->gameObject().GetComponentInChildren<Text>(true) : nullptr) {
        price->setText(std::to_string(VendingMachineInfo[VendingIndex].Price));
    }
    SetShown(UnlockPannel, true);
}

void VendingMachineHandler::CloseUnlockPannel() {
    SetShown(UnlockPannel, false);
}

void VendingMachineHandler::UnlockVendingMachine() {
    if (MachineIndex < 0 || MachineIndex >= static_cast<int>(VendingMachineInfo.size()))
        return;
    const VendingMachine& machine = VendingMachineInfo[MachineIndex];
    // Bought already (a second tap before the panel closed): nothing more to pay.
    if (!machine.Locked) {
        CloseUnlockPannel();
        return;
    }
    if (SavedInt(Keys::Coins) < machine.Price) {
        Warn("Not Enough Coins");
        return;
    }
    Prefs::SetInt(KeyWithIndex(Keys::VendingMachineUnlockPrefix, MachineIndex), 1);
    ChangeCoins(-machine.Price);
    CheckVendingMachineUnlocking();
    GenetrateCustomer();
    CloseUnlockPannel();
}

// ---- Customers ------------------------------------------------------------------

bool VendingMachineHandler::StationOpen() const {
    return SavedInt(Keys::AllTask) == 1 && SavedInt(Keys::Handle) == 1;
}

void VendingMachineHandler::CheckLimit() {
    Limit = 0;
    for (const VendingMachine& machine : VendingMachineInfo) {
        if (!machine.Locked)
            Limit += static_cast<int>(machine.VendingMachinePoints.size());
    }
}

void VendingMachineHandler::GenetrateCustomer() {
    if (!StationOpen())
        return;
    CheckLimit();
    if (spawnStartedFrame_ == Time::frameCount())
        return;
    spawnStartedFrame_ = Time::frameCount();
    StartRoutine(SpawnCustomers());
}

// Several of these may run at once; the list's length keeps the customers
// within the places there are.
Routine VendingMachineHandler::SpawnCustomers() {
    co_await Wait(kFirstCustomerDelay);
    for (int made = 0; made < Limit; ++made) {
        // Switching the station off stops new arrivals, also those already on their way.
        if (!StationOpen())
            co_return;
        if (static_cast<int>(Customer.size()) < Limit) {
            if (!CreateCustomer())
                co_return;
            co_await Wait(kPlaceDelay);
            CheckNewFreeDestination();
        }
        co_await Wait(kNextCustomerDelay);
    }
    CheckNewFreeDestination();
}

bool VendingMachineHandler::CreateCustomer() {
    if (VendingCustomers.empty() || !SpawnPos) {
        Log::Warning(
            "VendingMachineHandler: no customer models 'VendingCustomers' or no 'SpawnPos' set; "
            "no vending customers come");
        return false;
    }
    const Template& model =
        VendingCustomers[random_.Range(0, static_cast<int>(VendingCustomers.size()))];
    GameObject& made = Instantiate(model, SpawnPos->position(), SpawnPos->rotation());
    auto* customer = made.GetComponent<VendingCustomer_Gas>();
    if (!customer) {
        Log::Warning("VendingMachineHandler: the customer model '" + made.name() +
                     "' has no VendingCustomer_Gas; it is removed");
        Destroy(made);
        return false;
    }
    // Copies share the model's name and a number, so each can be told apart.
    made.setName(made.name() + std::to_string(++created_));
    customer->CustomerNo = static_cast<int>(Customer.size());
    Customer.emplace_back(customer);
    return true;
}

void VendingMachineHandler::CheckNewFreeDestination() {
    StartRoutine(CheckFreeDestination());
}

// One customer a frame, in the list's order. The list may change between
// frames; a customer who has gone is skipped.
Routine VendingMachineHandler::CheckFreeDestination() {
    for (size_t a = 0; a < Customer.size(); ++a) {
        if (VendingCustomer_Gas* customer = Customer[a].get())
            AssignPlace(*customer);
        co_await NextFrame();
    }
}

// The first free place in search order: for each open machine's places in
// turn, place p of every open machine that has one. With machines of one
// size this fills place 0 of every machine, then place 1, and so on.
void VendingMachineHandler::AssignPlace(VendingCustomer_Gas& customer) {
    if (customer.IsPurchasingPoint || customer.DesitnationSet)
        return;
    for (const VendingMachine& searched : VendingMachineInfo) {
        if (searched.Locked)
            continue;
        for (size_t p = 0; p < searched.VendingMachinePoints.size(); ++p) {
            for (int n = 0; n < static_cast<int>(VendingMachineInfo.size()); ++n) {
                VendingMachine& machine = VendingMachineInfo[n];
                if (machine.Locked || p >= machine.VendingMachinePoints.size() ||
                    machine.VendingMachinePoints[p].IsOccupied) {
                    continue;
                }
                customer.SetDestination(n, static_cast<int>(p));
                machine.VendingMachinePoints[p].IsOccupied = true;
                customer.DesitnationSet = true;
                return;
            }
        }
    }
}

void VendingMachineHandler::RemoveCustomerFromList(VendingCustomer_Gas& customer) {
    std::erase_if(Customer, [&customer](const Ref<VendingCustomer_Gas>& entry) {
        return !entry || entry.get() == &customer;
    });
    for (const Ref<VendingCustomer_Gas>& entry : Customer)
        entry->DesitnationSet = false;
    CheckNewFreeDestination();
    GenetrateCustomer();
}

VendingMachineTransform* VendingMachineHandler::Place(int machine, int position) {
    if (machine < 0 || machine >= static_cast<int>(VendingMachineInfo.size()))
        return nullptr;
    std::vector<VendingMachineTransform>& places = VendingMachineInfo[machine].VendingMachinePoints;
    if (position < 0 || position >= static_cast<int>(places.size()))
        return nullptr;
    return &places[position];
}

GameObject* VendingMachineHandler::Model(int machine) const {
    if (machine < 0 || machine >= static_cast<int>(VendingMachineInfo.size()))
        return nullptr;
    return VendingMachineInfo[machine].VendingMachineModel.get();
}

}  // namespace rs
