// The action buttons sit in a block of three columns and two rows on the
// right, above the basket and scanner buttons and clear of the crosshair.
// Buttons that can be shown together (the pipe and the fill button, litter
// and a bag) have slots of their own; places far apart share slots, since
// looking away from one object hides its buttons.

#include "scenes/station/action_buttons.h"

#include <functional>

#include "ads/RewardedOffer.h"
#include "forecourt/GasStationManager_Gas.h"
#include "frame/ComputerManager_Gas.h"
#include "frame/GamePlayHandler_Gas.h"
#include "scenes/station/hud_layout.h"
#include "scenes/station/scan_crosshair.h"
#include "scenes/station/ui_kit.h"

namespace rs::station {
namespace {

constexpr float kLabelSize = 28;
constexpr Color kActionFace = Color::FromBytes(34, 120, 200);
constexpr Color kGo = Color::FromBytes(40, 160, 80);
constexpr Color kStop = Color::FromBytes(190, 60, 50);
constexpr Color kPanel = Color::FromBytes(30, 34, 44);

Place Slot(int column, int row) {
    return hud::ButtonSlot(column, row);
}

// Hooks up the press and leaves the button inactive, so it can be neither seen nor pressed until
// the returned object is activated. The object is returned, not the Button, because showing and
// hiding work on the whole object.
Ref<GameObject> ActionButton(Transform& hud, const char* name, Place place, const char* label,
                             std::function<void()> press) {
    Button& button = UiButton(name, &hud, place, kActionFace, label, kLabelSize);
    button.onClick.AddListener(std::move(press));
    button.gameObject().SetActive(false);
    return &button.gameObject();
}

// A child of that name is used only if it also carries an Image; otherwise a new one is made in
// the middle of the screen.
Ref<Image> CrossHairOf(Transform& hud) {
    if (Transform* existing = hud.Find("CrossHair"))
        if (Image* image = existing->gameObject().GetComponent<Image>())
            return image;
    return &UiImage("CrossHair", &hud,
                    {{0.5f, 0.5f}, {0, 0}, PlayerRaycastManager_Gas::kCrossHairSize}, Color::Red());
}

void BuildStockOffer(Transform& hud, PlayerRaycastManager_Gas& hands) {
    GameObject& panel = UiPanel("RewardVideoPannel", &hud, {{0.5f, 0.5f}, {0, 0}, {560, 280}});
    UiImage("StockOfferBackground", &panel.transform(), {{0.5f, 0.5f}, {0, 0}, {560, 280}}, kPanel,
            true);
    UiText("StockOfferMessage", &panel.transform(), {{0.5f, 1}, {0, -70}, {520, 90}},
           "The shop is out of stock.\nWatch a video for 2 items?", 26, Color::White());
    Ref<PlayerRaycastManager_Gas> owner = &hands;
    Button& watch = UiButton("StockWatchAdBtn", &panel.transform(),
                             {{0.5f, 0}, {-130, 60}, {220, 70}}, kGo, "Watch");
    watch.onClick.AddListener([owner] {
        if (owner)
            owner->WatchAd();
    });
    AnswerWhenNoVideo(*watch.gameObject().GetComponentInChildren<Text>(true));
    UiButton("StockNoThanksBtn", &panel.transform(), {{0.5f, 0}, {130, 60}, {220, 70}}, kStop,
             "No thanks")
        .onClick.AddListener([owner] {
            if (owner)
                owner->NoThanks();
        });
    panel.SetActive(false);
    hands.RewardVideoPannel = &panel;
}

}  // namespace

void BuildActionButtons(Transform& hud, PlayerRaycastManager_Gas& hands) {
    hands.CrossHair = CrossHairOf(hud);
    hands.CrossHair->color = Color::Red();
    hands.CrossHair->raycastTarget = false;
    hands.ScanSpirie = ScanCrossHairPicture();

    Ref<PlayerRaycastManager_Gas> owner = &hands;
    auto call = [owner](void (PlayerRaycastManager_Gas::*operation)()) {
        return [owner, operation] {
            if (owner)
                (owner.get()->*operation)();
        };
    };
    using Hands = PlayerRaycastManager_Gas;

    hands.TrashPickBtn =
        ActionButton(hud, "TrashPickBtn", Slot(0, 0), "Pick Up", call(&Hands::TrashPick));
    hands.TrashBagBtn =
        ActionButton(hud, "TrashBagBtn", Slot(1, 0), "Trash Bag", call(&Hands::TrashBagPickcLICK));
    hands.PoleBtn = ActionButton(hud, "PoleBtn", Slot(2, 0), "Switch", [] {
        if (GamePlayHandler_Gas* game = GamePlayHandler_Gas::instance.get())
            game->pole();
    });

    // At the pump and the tank.
    hands.PertolPipeBtn =
        ActionButton(hud, "PertolPipeBtn", Slot(0, 1), "Take Pipe", call(&Hands::PetrolPipepickup));
    hands.PetrolFillBtn = ActionButton(hud, "PetrolFillBtn", Slot(1, 1), "Fill", [] {
        if (GasStationManager_Gas* pump = GasStationManager_Gas::instance.get())
            pump->FillPetroll();
    });
    hands.GasTankTap =
        ActionButton(hud, "GasTankTap", Slot(2, 1), "Open Tap", call(&Hands::RotateTap));

    // At the shop counter.
    hands.ComputerBtn = ActionButton(hud, "ComputerBtn", Slot(0, 1), "Computer", [] {
        if (ComputerManager_Gas* computer = ComputerManager_Gas::insatnce.get())
            computer->computerPannelFun();
    });
    hands.CustomerIntercationBtn = ActionButton(hud, "CustomerIntercationBtn", Slot(1, 1), "Serve",
                                                call(&Hands::CustomerInterction));
    // Low and off the middle: the scan crosshair is wide, and the item under
    // it must stay in sight. The bag's slot is free, as taking the scanner
    // drops any bag carried.
    hands.BarcodeScanBtn =
        ActionButton(hud, "BarcodeScanBtn", Slot(1, 0), "Scan", call(&Hands::ScanItem));

    // At the car wash and the vending row.
    hands.WaterGunBtn =
        ActionButton(hud, "WaterGunBtn", Slot(0, 1), "Water Gun", call(&Hands::waterGunBtnClick));
    hands.VendingBtn =
        ActionButton(hud, "VendingBtn", Slot(1, 1), "Collect", call(&Hands::VendingMachineCollect));

    BuildStockOffer(hud, hands);
}

}  // namespace rs::station
