/*
 * Runs the shop computer's menu and the orders and wall colour behind it. Opening flies the menu
 * buttons in; closing flies them out and hides the menu by a delayed call. An accepted fuel order
 * spawns the truck, after which Update moves the distance bar, and PetrolOrderComplete later
 * credits and charges the quantity that orderPetrol stored. Progress, coins and stock are saved
 * values, so an order that finishes a task writes its flag before it calls the game handler's
 * UpdateTask, which picks the next task from the flags.
 */
#include "frame/ComputerManager_Gas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "decoration/ColorPickerTester.h"
#include "forecourt/ShopItemBuyingManager_Gas.h"
#include "forecourt/WaterModeUnlockHandler_Gas.h"
#include "frame/AudioClipsSource_Gas.h"
#include "frame/GamePlayHandler_Gas.h"
#include "frame/UIHANDLER_Gas.h"
#include "frame/computer_orders.h"
#include "frame/instance_rules.h"
#include "frame/pref_keys.h"
#include "frame/progress.h"
#include "frame/saved_value.h"
#include "frame/scene_objects.h"
#include "guidance/PathHandler_Gas.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace rs {
namespace {

// A paint screen gives the whole view to its camera: the HUD's canvas (the one
// the HUD's behaviour sits on) draws nothing meanwhile. The paint screens have
// a canvas of their own.
void ShowHud(UIHANDLER_Gas& hud, bool shown) {
    if (Canvas* canvas = hud.gameObject().GetComponent<Canvas>())
        canvas->setEnabled(shown);
}

// Both the flight time of the slowest menu button and the delay before the closing menu is hidden;
// sharing one value keeps the panel from vanishing with a button still in flight.
constexpr float kMenuCloseSeconds = 0.7f;
constexpr int kStockOrderRp = 20;
constexpr int kDeliveryRp = 30;

GamePlayHandler_Gas* Game() {
    return GamePlayHandler_Gas::instance.get();
}

void RefreshShopShelf() {
    if (ShopItemBuyingManager_Gas* shop = ShopItemBuyingManager_Gas::insatnace.get())
        shop->ActiveItems();
}

void PlayComputerClip() {
    PlayEffect(&AudioClipsSource_Gas::ComputerClip);
}

// The clamp comes before the cast because converting a float outside 0..255 to a byte is
// undefined: 1.2 becomes 255 and -0.1 becomes 0.
uint8_t ToByte(float channel) {
    // nearbyint rounds an exact half to the even neighbour: 0.5 gives 128.
    return static_cast<uint8_t>(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Pointers to members let Start and ScaleMenuButtons walk the buttons in one loop. No entry may
// take longer than kMenuCloseSeconds, or the menu would be hidden before that button is gone.
const ComputerManager_Gas::MenuButton ComputerManager_Gas::kMenuButtons[6] = {
    {&ComputerManager_Gas::BasketBtn, 0.2f},
    {&ComputerManager_Gas::GasBtn, 0.3f},
    {&ComputerManager_Gas::PaintChangeBtn, 0.4f},
    {&ComputerManager_Gas::BacodeBtn, 0.5f},
    {&ComputerManager_Gas::paintBtn, 0.6f},
    {&ComputerManager_Gas::StockBtn, kMenuCloseSeconds},
};

std::string ColorToHex(Color color) {
    // Room for six digits and the terminating zero. Red 1, green 0.5 and blue 0 give "FF8000".
    char text[7];
    std::snprintf(text, sizeof text, "%02X%02X%02X", ToByte(color.r), ToByte(color.g),
                  ToByte(color.b));
    return text;
}

std::optional<Color> HexToColor(const std::string& hex) {
    // Alpha is never stored: six digits only.
    return hex.size() == 6 ? ColorFromHex(hex) : std::nullopt;
}

void ComputerManager_Gas::Awake() {
    RegisterOverwrite(insatnce, *this);
}

// Shrinks the buttons to nothing so that the first opening has something to grow from, then puts
// the saved wall colour in force, or DefaultColor if none is saved.
void ComputerManager_Gas::Start() {
    for (const MenuButton& entry : kMenuButtons) {
        if (const Ref<GameObject>& button = this->*entry.button)
            Tweens::Scale(button->transform(), 0, 0.1f);
    }
    ShowInsidePaintCoins();
    if (Prefs::HasKey(Keys::SavedColor)) {
        GetSavedColor();
    } else {
        Color = DefaultColor;
        ApplyWallColor(DefaultColor);
    }
}

void ComputerManager_Gas::Update() {
    if (showDistance)
        UpdateDistance();
}

void ComputerManager_Gas::UpdateDistance() {
    if (DistanceImg && DistanceImg->transform().parent())
        DistanceImg->transform().parent()->gameObject().SetActive(true);
    if (!GasTruck || !PetrolTank)
        return;
    const float distance =
        glm::distance(GasTruck->transform().position(), PetrolTank->transform().position());
    // The fill aims at the share of the way covered: 80 at the start and 20 left give 60 / 80 =
    // 0.75. A total of 0 would divide by zero, so the bar is then left alone. The cap of 1 on the
    // step matters for frames longer than half a second.
    if (TotalDistance > 0)
        EaseFill(DistanceImg, (TotalDistance - distance) / TotalDistance,
                 std::clamp(2 * Time::deltaTime(), 0.0f, 1.0f));
    SetText(DistanceText, std::to_string(static_cast<int>(distance)) + "m");
}

void ComputerManager_Gas::ScaleMenuButtons(float to) {
    for (const MenuButton& entry : kMenuButtons) {
        if (const Ref<GameObject>& button = this->*entry.button) {
            // Ends a flight still under way, so that closing during the opening does not leave two
            // tweens pulling one button to different sizes.
            Tweens::Kill(button->transform());
            Tweens::Scale(button->transform(), to, entry.seconds)
                .SetEase(Ease::InOutBack)
                .SetUnscaled(true);
        }
    }
}

void ComputerManager_Gas::computerPannelFun() {
    // A menu reopened while it was still closing must not vanish when that close ends.
    if (ComputerPannel)
        Tweens::Kill(*ComputerPannel);
    SetShown(ComputerPannel, true);
    ScaleMenuButtons(1);
    PlayComputerClip();
}

// Closes the menu and its sub-panels together. OpenPaintScreen and the game handler's UpdateTask
// call it too, so it must also work when the menu is already closed.
void ComputerManager_Gas::computerpannelback() {
    ScaleMenuButtons(0);
    // The menu goes once its slowest button has flown out.
    if (ComputerPannel) {
        // The call is tied to the panel, which is how computerPannelFun can cancel it with a Kill
        // on that panel.
        Tweens::DelayedCall(*ComputerPannel, kMenuCloseSeconds, [this] {
            SetShown(ComputerPannel, false);
        }).SetUnscaled(true);
    }
    SetShown(StockPannel, false);
    SetShown(PetrolPannel, false);
    SetShown(WallPicturePannel, false);
    SetShown(PaintOptionPannel, false);
    if (UIHANDLER_Gas* hud = UIHANDLER_Gas::instance.get())
        hud->ClearWarningOnceRead();
    else if (GamePlayHandler_Gas* game = Game())
        SetText(game->WarningText, "");
    PlayComputerClip();
}

void ComputerManager_Gas::StockPannelFun() {
    SetShown(StockPannel, true);
    PlayComputerClip();
}

void ComputerManager_Gas::Stockpannelback() {
    SetShown(StockPannel, false);
    PlayComputerClip();
}

void ComputerManager_Gas::PetrolPannelFun() {
    SetShown(PetrolPannel, true);
    PlayComputerClip();
}

void ComputerManager_Gas::PetrolPannelBackFun() {
    SetShown(PetrolPannel, false);
    PlayComputerClip();
}

void ComputerManager_Gas::WallPicturePannelFun() {
    SetShown(WallPicturePannel, true);
    PlayComputerClip();
}

void ComputerManager_Gas::WallPicturelBackFun() {
    SetShown(WallPicturePannel, false);
    PlayComputerClip();
}

void ComputerManager_Gas::PaintBtnClick() {
    SetShown(PaintOptionPannel, true);
}

void ComputerManager_Gas::PaintBtnBackClick() {
    SetShown(PaintOptionPannel, false);
}

// Closing the computer menu also plays the clip for this step. Whatever is hidden on the HUD here
// has to be given back in ClosePaintScreen.
void ComputerManager_Gas::OpenPaintScreen(const Ref<GameObject>& screen,
                                          const Ref<GameObject>& camera) {
    wallpaintpannelactive = true;
    computerpannelback();
    if (UIHANDLER_Gas* hud = UIHANDLER_Gas::instance.get()) {
        SetShown(hud->OnScreenControls, false);
        if (hud->NavigationCanvas)
            hud->NavigationCanvas->setEnabled(false);
        ShowHud(*hud, false);
    }
    SetShown(screen, true);
    SetShown(camera, true);
}

// Undoes OpenPaintScreen but leaves the computer menu closed. It plays the clip itself, since
// computerpannelback is not called on this path.
void ComputerManager_Gas::ClosePaintScreen(const Ref<GameObject>& screen,
                                           const Ref<GameObject>& camera) {
    wallpaintpannelactive = false;
    if (UIHANDLER_Gas* hud = UIHANDLER_Gas::instance.get()) {
        SetShown(hud->OnScreenControls, true);
        if (hud->NavigationCanvas)
            hud->NavigationCanvas->setEnabled(true);
        ShowHud(*hud, true);
    }
    SetShown(screen, false);
    SetShown(camera, false);
    PlayComputerClip();
}

void ComputerManager_Gas::PaintPannelFun() {
    OpenPaintScreen(PaintPannel, PaintCamera);
}

void ComputerManager_Gas::PaintPannelBackFun() {
    ClosePaintScreen(PaintPannel, PaintCamera);
}

void ComputerManager_Gas::ShowInsidePaintCoins() {
    SetText(CoinsTextInsidePaint, "$" + std::to_string(SavedInt(Keys::Coins)));
}

void ComputerManager_Gas::InsidePaintPannelFun() {
    // Coins change all through play; the screen shows what is held now.
    ShowInsidePaintCoins();
    OpenPaintScreen(InsidePaintPannel, PaintInsideCamera);
}

void ComputerManager_Gas::InsidePaintPannelBackFun() {
    if (ColorPickerTester* picker = ColorPickerTester::instance.get())
        picker->SetDefaultColor();
    ClosePaintScreen(InsidePaintPannel, PaintInsideCamera);
}

void ComputerManager_Gas::ShowWarning(const std::string& text, bool clearsItself) {
    if (GamePlayHandler_Gas* game = Game())
        SetText(game->WarningText, text);
    if (!clearsItself)
        return;
    if (UIHANDLER_Gas* hud = UIHANDLER_Gas::instance.get())
        hud->WarningTextHide();
}

// After the tutorial order the stock limit is tested before the price. With 8 units an order still
// passes and makes 10; from 9 up it is refused. A balance of exactly 50 is enough and ends at 0.
void ComputerManager_Gas::stockOrder() {
    if (SavedInt(Keys::ThirdTask) == 0) {
        // The first order is the tutorial's: it goes through whatever the balance.
        if (GamePlayHandler_Gas* game = Game())
            game->TaskCompleteImgshow();
        // Sets the stock instead of adding to it, so the tutorial order starts the shop with
        // exactly 2 units whatever was saved before.
        Prefs::SetInt(Keys::ShopStock, kStockUnitsPerOrder);
        // Must be written before the UpdateTask call below: with ThirdTask at 1 and AllTask at 0,
        // that call moves on to the fuel order.
        Prefs::SetInt(Keys::ThirdTask, 1);
        ChangeCoins(-kStockPrice);
        RefreshShopShelf();
        if (GamePlayHandler_Gas* game = Game())
            game->UpdateTask();
        AddToSavedInt(Keys::CurrentStock, 1);
        ChangeRp(kStockOrderRp);
        HideOrderMarker(kStockOrderButton);
    } else if (SavedInt(Keys::ShopStock) > kStockFullAbove) {
        ShowWarning("Your Stock Is Already Full", false);
    } else if (SavedInt(Keys::Coins) >= kStockPrice) {
        ShowWarning("Stock Is Purchase Succesfully", false);
        AddToSavedInt(Keys::ShopStock, kStockUnitsPerOrder);
        ChangeCoins(-kStockPrice);
        RefreshShopShelf();
        AddToSavedInt(Keys::CurrentStock, 1);
        ChangeRp(kStockOrderRp);
    } else {
        ShowWarning("Not Enough Coins", true);
    }
    PlayComputerClip();
}

void ComputerManager_Gas::orderPetrol(int quantity) {
    PetrolQuanitity = quantity;
    // 50 units need 100 coins in hand now, though none are taken until delivery. An order that
    // fills the tank to exactly kTankCapacity passes.
    if (SavedInt(Keys::Coins) < kFuelPricePerUnit * quantity) {
        ShowWarning("Not Enough Coins", true);
    } else if (quantity + SavedInt(Keys::Petrol) > kTankCapacity) {
        ShowWarning("Not Enough Capicty", true);
    } else {
        if (PathHandler_Gas* path = PathHandler_Gas::Instnace.get())
            path->HidePath();
        SetShown(PetrolPannel, false);
        ShowWarning("Gas Truck Is Arrive in 30 to 50 sec", true);
        if (petrolPannelButton)
            petrolPannelButton->setInteractable(false);
        if (Truck) {
            const Vec3 at = TruckSpawnpos ? TruckSpawnpos->position() : Vec3(0);
            const Quat facing = TruckSpawnpos ? TruckSpawnpos->rotation() : Quat(1, 0, 0, 0);
            GasTruck = &Instantiate(Truck, at, facing);
        } else {
            Log::Warning("computer: no fuel truck to send; the order waits for none");
        }
        // The distance at spawning stands for an empty bar in UpdateDistance. With either end
        // missing it is 0, and the bar is not computed.
        TotalDistance = GasTruck && PetrolTank ? glm::distance(GasTruck->transform().position(),
                                                               PetrolTank->transform().position())
                                               : 0;
        HideOrderMarker(kFuelOrderButton);
        showDistance = true;
    }
    PlayComputerClip();
}

void ComputerManager_Gas::PetrolOrderComplete() {
    if (petrolPannelButton)
        petrolPannelButton->setInteractable(true);
    // Read before AllTask is set below, or the first delivery could not be told from later ones.
    const bool firstDelivery = SavedInt(Keys::AllTask) == 0;
    AddToSavedInt(Keys::Petrol, PetrolQuanitity);
    // Paid on delivery: coins spent since the order can take the balance
    // below 0, which the HUD puts back to 0.
    ChangeCoins(-kFuelPricePerUnit * PetrolQuanitity);
    if (firstDelivery) {
        // With the earlier tasks done too, the UpdateTask call below closes the computer menu and
        // returns, so the pole text set before it stays.
        Prefs::SetInt(Keys::AllTask, 1);
        if (WaterModeUnlockHandler_Gas* wash = WaterModeUnlockHandler_Gas::instance.get())
            wash->UnlockTrigeer();
        if (GamePlayHandler_Gas* game = Game()) {
            game->GuideTo(game->PoleHandle);
            SetText(game->TaskText, "<color=yellow>TASK : </color>Turn On GasStation Pole");
            game->ShowMarker(game->PoleHandle, true);
            game->UpdateTask();
            game->TaskCompleteImgshow();
            for (int i = kBasketOrderButton; i <= kFuelOrderButton; ++i)
                game->SetButtonUsable(i, true);
        }
    }
    ChangeRp(kDeliveryRp);
}

// Inside the class the name Color is the field, so the type has to be written rs::Color.
void ComputerManager_Gas::ApplyWallColor(rs::Color color) {
    if (!OrignalMaterial)
        return;
    OrignalMaterial->color = color;
    OrignalMaterial->emission = color;
}

// Color and DefaultColor end up equal on both paths, so choosing starts from the colour on the
// walls. A text such as "FFF" falls back to DefaultColor, and the saved text is left as it is.
void ComputerManager_Gas::GetSavedColor() {
    const std::string saved = SavedText(Keys::SavedColor);
    const std::optional<rs::Color> color = HexToColor(saved);
    if (!color) {
        Log::Warning("computer: the saved wall colour \"" + saved +
                     "\" is not six hexadecimal digits; the walls keep their colour");
        Color = DefaultColor;
        ApplyWallColor(DefaultColor);
        return;
    }
    DefaultColor = *color;
    Color = *color;
    ApplyWallColor(*color);
}

// Stores Color, the one being chosen; DefaultColor is not touched here.
void ComputerManager_Gas::SaveColor() {
    Prefs::SetString(Keys::SavedColor, ColorToHex(Color));
}

}  // namespace rs
