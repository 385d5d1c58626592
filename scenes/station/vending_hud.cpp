/*
 * Builds the purchase offer once, as a panel of text and two buttons, and leaves it hidden.
 * Control then runs both ways: the buttons call the row's handler, and the handler gets the panel
 * and the unlock button to work with.
 */
#include "scenes/station/vending_hud.h"

#include "scenes/station/ui_kit.h"

namespace rs::station {
namespace {

// Over the HUD (0) and under the office computer (5) and the pause screen.
constexpr int kVendingSortingOrder = 1;
constexpr Color kPanel = Color::FromBytes(24, 30, 40, 235);
constexpr Color kGold = Color::FromBytes(255, 205, 60);
constexpr Color kGo = Color::FromBytes(40, 150, 70);
constexpr Color kStop = Color::FromBytes(170, 50, 45);

}  // namespace

void BuildVendingHud(VendingMachineHandler& row) {
    Transform& canvas = UiCanvas("VendingCanvas", nullptr, kVendingSortingOrder).transform();
    GameObject& panel = UiPanel("UnlockPannel", &canvas, {{0.5f, 0.5f}, {0, 20}, {500, 300}});
    Transform& at = panel.transform();
    // Stops taps, so one that misses the buttons does not pass through the panel.
    UiImage("VendingUnlockBackground", &at, {{0.5f, 0.5f}, {0, 0}, {500, 300}}, kPanel, true);
    UiText("VendingUnlockTitle", &at, {{0.5f, 1}, {0, -36}, {460, 44}}, "VENDING MACHINE", 34,
           kGold);
    UiText("VendingUnlockMessage", &at, {{0.5f, 1}, {0, -100}, {460, 70}},
           "Its customers pay into it.\nUnlock it for these coins:", 24, Color::White());

    // Both listeners keep this Ref and test it at each click, doing nothing if it is empty.
    Ref<VendingMachineHandler> handler = &row;
    // Centred 95 left and 210 wide, it spans -200 to 10; Close spans 50 to 200, leaving a gap of
    // 40.
    Button& unlock = UiButton("UnlockBtn", &at, {{0.5f, 0}, {-95, 55}, {210, 70}}, kGo, "0", 32);
    unlock.onClick.AddListener([handler] {
        if (handler)
            handler->UnlockVendingMachine();
    });
    UiButton("VendingCloseBtn", &at, {{0.5f, 0}, {125, 55}, {150, 70}}, kStop, "Close")
        .onClick.AddListener([handler] {
            if (handler)
                handler->CloseUnlockPannel();
        });
    panel.SetActive(false);

    row.UnlockPannel = &panel;
    row.UnlockBtn = &unlock;
}

}  // namespace rs::station
